#pragma once
// One tag's tree inside an index file: ordered (key, record number) entries
// with the tag's payload, equal keys in record order. A page a delete leaves
// under a third full is joined with a sibling, so deletes give pages back to
// the file's free list. The caller holds the tree lock for the call.

#include "platform/xbase/BTreeNode.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace xb {

class IndexFile;
struct TagDef;

class BTree {
public:
    struct Cursor {
        std::uint32_t page = 0;
        std::size_t index = 0;
        IndexEntry entry;
        bool valid = false;
    };

    BTree(IndexFile& file, std::size_t tag);

    // kUnique when the tag is unique and holds the key already; kSuccess
    // otherwise. An entry already there takes the payload given.
    int insert(const std::string& key, std::uint32_t recno, const std::string& payload = {});
    bool erase(const std::string& key, std::uint32_t recno);

    Cursor first();
    Cursor last();
    // The first entry at or after (key, recno).
    Cursor seek(const std::string& key, std::uint32_t recno = 0);
    bool next(Cursor& c);
    bool prev(Cursor& c);

    // Replaces the tree with one built bottom-up from entries handed over in
    // order, on finish(). Full pages go out to the file as the build goes, so
    // memory holds the levels above the leaves, not the leaves themselves.
    class Builder {
    public:
        explicit Builder(BTree& tree) : Builder(tree, true) {}
        void add(IndexEntry entry);
        void finish();

    private:
        Builder(BTree& tree, bool leaf);
        // Hands the page being filled to the file; `next`: the page after it.
        void store(std::uint32_t next);
        // A last page of a level left short takes entries from the page before it.
        void evenWithPrevious();
        // Stores what is left and builds the levels above; the root page, 0 when empty.
        std::uint32_t close();

        BTree& tree_;
        bool leaf_;
        BTreeNode current_;
        std::uint32_t page_ = 0;       // the page being filled; 0 before the first entry
        std::uint32_t previous_ = 0;   // the page stored last
        bool full_ = false;
        std::size_t stored_ = 0;
        std::vector<IndexEntry> above_;   // each stored page's first entry
    };

    void build(const std::vector<IndexEntry>& sorted);
    std::vector<IndexEntry> all();

private:
    const TagDef& tag() const;
    std::shared_ptr<const BTreeNode> load(std::uint32_t page);
    BTreeNode& modify(std::uint32_t page);
    bool trimBlanks() const;
    Cursor at(std::uint32_t page, std::size_t index);
    // Pages from the root down to the leaf where (key, recno) belongs.
    std::vector<std::uint32_t> pathTo(const std::string& key, std::uint32_t recno);
    // Where (key, recno) stands or belongs on a leaf, and whether it is there.
    // Holds no pointer to the page after it, so that a change of the page can
    // take it over from the page cache instead of copying it.
    std::pair<std::size_t, bool> find(std::uint32_t leaf, const std::string& key, std::uint32_t recno);
    // Splits the page at path[level] when it no longer fits, growing the parent as needed.
    void splitIfFull(const std::vector<std::uint32_t>& path, std::size_t level);
    // After a delete below path[level]: while that page is under the fill
    // threshold it is joined with a sibling, and the parent is seen to in turn.
    void rebalance(const std::vector<std::uint32_t>& path, std::size_t level);
    // Joins the child at `slot` of `parentPage` with a neighbour: merged into
    // one page when both fit well, else entries move over until they are even.
    // The merged page, or nothing when entries moved instead.
    std::optional<std::uint32_t> join(std::uint32_t parentPage, std::size_t slot);
    void merge(BTreeNode& parent, std::size_t right);
    void even(BTreeNode& parent, std::size_t right);
    // Takes the child at `slot` out of `parent`, out of the leaf chain and into the free list.
    void dropChild(BTreeNode& parent, std::size_t slot);
    // A root with one child hands the root over to it, and an empty root goes,
    // so the tree never keeps a needless level.
    void shortenRoot();

    IndexFile& file_;
    std::size_t tag_;
};

} // namespace xb
