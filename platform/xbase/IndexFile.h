#pragma once
// The index file beside a table: a checksummed header page with the generation
// counter, the writer marker, the free page list and the tag directory, then
// the pages of one tree per tag. Pages come through the process-wide page cache, checked against the
// generation that the header holds. A change collects its pages in memory and
// writes them, then the header, once at its end: one header write per change
// instead of one per page.

#include "platform/xbase/BTreeNode.h"
#include "platform/xbase/Field.h"
#include "platform/xbase/File.h"
#include "platform/xbase/KeyEncoder.h"
#include "platform/xbase/LockFile.h"
#include "platform/xbase/MappedView.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace xb {

// Leaf entries stay small enough that a page holds many of them.
constexpr std::size_t kMaxPayloadLength = 240;

struct TagDef {
    std::string name;     // upper case, at most 10 bytes
    std::string expr;
    std::string filter;   // empty: every record
    KeySpec spec;
    bool unique = false;
    // Columns whose stored bytes each leaf entry carries after its record
    // number, so that a walk reads them without reading the rows. Each column's
    // offset is its place within those bytes.
    std::vector<FieldInfo> payload;
    std::uint32_t root = 0;   // 0: the tree is empty

    // Same declaration, whatever the tree holds.
    bool sameDeclaration(const TagDef& o) const;
    std::size_t payloadLength() const noexcept;
    // Null when the payload has no such column.
    const FieldInfo* payloadField(std::string_view column) const;
    PageFormat pageFormat() const noexcept;
};

class IndexFile {
public:
    // Files of an older version are foreign: their owner rebuilds them. Version
    // 2 added payload and the free page list, 3 the shared key beginnings in leaves.
    static constexpr std::uint32_t kFormatVersion = 3;

    // Writes an empty index with these tags into `file`.
    static void Initialise(File& file, const std::vector<TagDef>& tags);

    // Throws kErrIndex when the file is not one of ours or its header is damaged.
    // With a lock wait, the header is read under the tree's read lock, so a
    // commit of another connection is never seen half done.
    explicit IndexFile(File file, int lockWaitMs = -1);

    File& file() noexcept { return file_; }
    const LockFile& locks() const noexcept { return locks_; }
    const std::vector<TagDef>& tags() const noexcept { return tags_; }
    int tagIndex(const std::string& name) const;
    std::uint64_t generation() const noexcept { return generation_; }
    // Moves whenever the trees this connection sees change, by its own changes
    // (also those not yet written) or another connection's.
    std::uint64_t changes() const noexcept { return changes_; }
    bool writerMarked() const noexcept { return writerMarker_; }
    // Set while a connection of a shared open holds index changes back; left
    // set by a crash, it tells the next open that the trees lack rows.
    bool deferredMarked() const noexcept { return deferredMarker_; }
    // Set by a connection that met a damaged page: the next exclusive open rebuilds.
    bool damaged() const noexcept { return damaged_; }

    // Re-reads the header when another connection moved the generation.
    void refresh();
    // Runs a read of the trees without the tree lock, on pages this process
    // holds for the generation the file has now: they are a snapshot no writer
    // changes. False, with `body` cut short, when the generation moved or a page
    // is not at hand; the caller then undoes what `body` did and reads under the lock.
    bool readCached(const std::function<void()>& body);
    std::shared_ptr<const BTreeNode> page(std::uint32_t number, const TagDef& tag);
    // The page as this change will write it; the first call copies it.
    BTreeNode& modify(std::uint32_t number, const TagDef& tag);
    // A newly allocated page, empty.
    BTreeNode& fresh(std::uint32_t number, const TagDef& tag);
    // A page from the free list, or a new one at the end of the file.
    std::uint32_t allocatePage();
    // Puts a page no tree uses any more on the free list.
    void freePage(std::uint32_t number);
    std::uint32_t pageCount() const noexcept { return pageCount_; }
    std::uint32_t freePageCount() const noexcept { return freeCount_; }
    void setRoot(std::size_t tag, std::uint32_t page);

    // Keeps changes in memory across calls until flush() (exclusive use and
    // optimisation); a crash then leaves the writer marker, so the index is rebuilt.
    void setDeferred(bool on) noexcept { deferred_ = on; }
    bool deferred() const noexcept { return deferred_; }
    // Ends a change: written now, or later when deferred.
    void commit();
    // Writes the pages of every pending change, then the header with the next
    // generation. The caller holds the tree's write lock.
    void flush();
    // Forgets unwritten changes and re-reads the header: the index is as the
    // last flush left it.
    void discard();
    // Written with the next flush, when they change anything.
    void setWriterMarker(bool on);
    void setDeferredMarker(bool on);
    // Records on disk that the trees no longer match the table.
    void markDamaged();
    // Re-reads the whole header from disk.
    void reload();

private:
    IndexFile() = default;
    void writeHeader();
    void writeGeneration(std::uint64_t generation);
    std::uint64_t diskGeneration() const noexcept;
    std::shared_ptr<const BTreeNode> node(std::uint32_t number, const PageFormat& format);
    // Throws kErrIndex for a page on the free list, which no tree may use.
    void requireInUse(const BTreeNode& node) const;

    File file_;
    LockFile locks_;
    FileId id_;
    MappedView header_;
    bool cachedOnly_ = false;
    std::uint64_t generation_ = 0;
    std::uint64_t changes_ = 0;
    std::uint32_t pageCount_ = 1;
    std::uint32_t freeHead_ = 0;   // 0: no free page
    std::uint32_t freeCount_ = 0;
    bool writerMarker_ = false;
    bool deferredMarker_ = false;
    bool damaged_ = false;
    bool headerDirty_ = false;
    bool deferred_ = false;
    std::vector<TagDef> tags_;
    struct DirtyPage {
        std::shared_ptr<BTreeNode> node;
        bool trimBlanks;
    };
    std::map<std::uint32_t, DirtyPage> dirty_;
};

} // namespace xb
