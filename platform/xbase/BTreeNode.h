#pragma once
// One page of an index tree in memory, and its checksummed form on disk. Leaves
// hold (key, record number, payload); inner pages add the child page whose
// entries are all at or above that key. Character keys lose their trailing
// blanks on disk. A page given back to the file is kept as a free page that
// links to the next one.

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

    static std::size_t EntryBytes(const IndexEntry& e, bool leaf, bool trimBlanks);
    std::size_t encodedSize(bool trimBlanks) const;
    void recount(bool trimBlanks) { encodedBytes = encodedSize(trimBlanks); }
    // Throws when the entries do not fit one page.
    std::vector<char> encode(bool trimBlanks) const;
    // Throws kErrIndex when the page's checksum or layout is wrong.
    static BTreeNode Decode(const char* page, const PageFormat& format);
    static BTreeNode FreePage(std::uint32_t next);
};

} // namespace xb
