#pragma once
// The index file beside a table: a checksummed header page with the generation
// counter, the writer marker and the tag directory, then the pages of one tree
// per tag. Pages come through the process-wide page cache, checked against the
// generation that the header holds.

#include "platform/xbase/BTreeNode.h"
#include "platform/xbase/File.h"
#include "platform/xbase/KeyEncoder.h"
#include "platform/xbase/LockFile.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace xb {

struct TagDef {
    std::string name;     // upper case, at most 10 bytes
    std::string expr;
    std::string filter;   // empty: every record
    KeySpec spec;
    bool unique = false;
    std::uint32_t root = 0;   // 0: the tree is empty

    // Same declaration, whatever the tree holds.
    bool sameDeclaration(const TagDef& o) const {
        return name == o.name && expr == o.expr && filter == o.filter && spec == o.spec && unique == o.unique;
    }
};

class IndexFile {
public:
    // Writes an empty index with these tags into `file`.
    static void Initialise(File& file, const std::vector<TagDef>& tags);

    // Throws kErrIndex when the file is not one of ours or its header is damaged.
    explicit IndexFile(File file);

    File& file() noexcept { return file_; }
    const LockFile& locks() const noexcept { return locks_; }
    std::vector<TagDef>& tags() noexcept { return tags_; }
    int tagIndex(const std::string& name) const;
    std::uint64_t generation() const noexcept { return generation_; }
    bool writerMarked() const noexcept { return writerMarker_; }

    // Re-reads the header when another connection moved the generation.
    void refresh();
    std::shared_ptr<const BTreeNode> page(std::uint32_t number, const TagDef& tag);
    void putPage(std::uint32_t number, std::shared_ptr<const BTreeNode> node, const TagDef& tag);
    std::uint32_t allocatePage();
    // Ends a change: the generation moves on and the header is written.
    void commit();
    // Written with the next commit.
    void setWriterMarker(bool on);
    // Re-reads the whole header from disk.
    void reload();

private:
    IndexFile() = default;
    void writeHeader();

    File file_;
    LockFile locks_;
    FileId id_;
    std::uint64_t generation_ = 0;
    std::uint32_t pageCount_ = 1;
    bool writerMarker_ = false;
    std::vector<TagDef> tags_;
};

} // namespace xb
