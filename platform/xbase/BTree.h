#pragma once
// One tag's tree inside an index file: ordered (key, record number) entries,
// equal keys in record order. The caller holds the tree lock for the call.

#include "platform/xbase/BTreeNode.h"

#include <cstdint>
#include <memory>
#include <string>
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

    // kUnique when the tag is unique and holds the key already; kSuccess otherwise.
    int insert(const std::string& key, std::uint32_t recno);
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
    // Splits the page at path[level] when it no longer fits, growing the parent as needed.
    void splitIfFull(const std::vector<std::uint32_t>& path, std::size_t level);
    // Takes the emptied page at path[level] out of the tree, and its parent too
    // when that empties in turn.
    void unlinkEmpty(const std::vector<std::uint32_t>& path, std::size_t level);
    // A root with one child hands the root over to it, so the tree never keeps a needless level.
    void shortenRoot();

    IndexFile& file_;
    std::size_t tag_;
};

} // namespace xb
