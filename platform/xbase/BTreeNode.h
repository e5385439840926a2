#pragma once
// One page of an index tree in memory, and its checksummed form on disk. Leaves
// hold (key, record number, payload); inner pages add the child page whose
// entries are all at or above that key. Character keys lose their trailing
// blanks on disk. A leaf entry stores only what its key adds to the key before
// it, the page's first entry whole, so every page decodes on its own; runs of
// file names and folder paths that share long beginnings then take a few bytes
// each. Inner pages keep whole keys: they are about one page in several hundred,
// so compressing them would hardly shrink a file, and a separator rewritten in
// place then changes no other entry's size. A page given back to the file is
// kept as a free page that links to the next one.

#include <cstdint>
#include <string>
#include <vector>

namespace xb {

constexpr std::size_t kPageSize = 8192;

struct IndexEntry {
    std::string key;
    std::uint32_t recno = 0;
    std::uint32_t child = 0;   // inner pages only
    std::string payload = {};   // leaves only: the stored bytes of the tag's payload columns
};

// Entries order by key, and equal keys by record number.
inline int CompareEntry(const std::string& key, std::uint32_t recno, const IndexEntry& e) {
    const int c = key.compare(e.key);
    if (c != 0)
        return c < 0 ? -1 : 1;
    return recno < e.recno ? -1 : recno > e.recno ? 1 : 0;
}

// What decoding a tag's page needs to know of the tag.
struct PageFormat {
    std::size_t keyLength = 0;
    bool padBlanks = false;
    std::size_t payloadLength = 0;
};

struct BTreeNode {
    static constexpr std::size_t kHeadSize = 15;   // crc, kind, count, next, prev

    bool leaf = true;
    bool free = false;        // on the free list: no entries, `next` links on
    std::uint32_t next = 0;   // leaves: neighbours in key order, 0 at the ends
    std::uint32_t prev = 0;
    std::vector<IndexEntry> entries;
    // The encoded size, kept by whoever changes the entries: whether a page
    // still fits is asked on every insert, and counting long blank-padded keys
    // each time would cost more than the insert.
    std::size_t encodedBytes = kHeadSize;

    // The bytes `e` takes on a page right after `before` (null: first on its page).
    static std::size_t EntryBytes(const IndexEntry* before, const IndexEntry& e, bool leaf, bool trimBlanks);
    // The bytes entry `i` of this page takes where it stands.
    std::size_t entryBytes(std::size_t i, bool trimBlanks) const;
    // Insert and erase that keep `encodedBytes`: a leaf entry's neighbour after
    // it changes size with it.
    void insertEntry(std::size_t at, IndexEntry e, bool trimBlanks);
    void eraseEntry(std::size_t at, bool trimBlanks);
    // The encoded size of this page with the entries of `right` behind its own.
    std::size_t joinedBytes(const BTreeNode& right, bool trimBlanks) const;
    // Where a page that no longer fits splits so that both halves hold about as
    // many bytes: entries vary in size too much for half the count to do.
    std::size_t splitPoint(bool trimBlanks) const;

    std::size_t encodedSize(bool trimBlanks) const;
    void recount(bool trimBlanks) { encodedBytes = encodedSize(trimBlanks); }
    // Throws when the entries do not fit one page.
    std::vector<char> encode(bool trimBlanks) const;
    // Throws kErrIndex when the page's checksum or layout is wrong.
    static BTreeNode Decode(const char* page, const PageFormat& format);
    static BTreeNode FreePage(std::uint32_t next);
};

} // namespace xb
