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

    // Replaces the tree with `sorted` entries, built bottom-up.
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
    std::uint32_t buildLevel(std::vector<IndexEntry> entries, bool leaf);

    IndexFile& file_;
    std::size_t tag_;
};

} // namespace xb
