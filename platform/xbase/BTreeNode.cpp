#include "platform/xbase/BTreeNode.h"

#include "platform/xbase/Bytes.h"
#include "platform/xbase/Errors.h"

#include <zlib.h>

namespace xb {

namespace {

constexpr std::size_t kHead = BTreeNode::kHeadSize;
constexpr char kLeaf = 1;
constexpr char kInner = 2;
constexpr char kFree = 3;

std::size_t StoredLength(const std::string& key, bool trim) {
    if (!trim)
        return key.size();
    const auto last = key.find_last_not_of(' ');
    return last == std::string::npos ? 0 : last + 1;
}

std::uint32_t Checksum(const char* page) {
    return static_cast<std::uint32_t>(
        ::crc32(0, reinterpret_cast<const Bytef*>(page + 4), static_cast<uInt>(kPageSize - 4)));
}

} // namespace

std::size_t BTreeNode::EntryBytes(const IndexEntry& e, bool leaf, bool trimBlanks) {
    return 1 + StoredLength(e.key, trimBlanks) + 4 + (leaf ? e.payload.size() : 4);
}

std::size_t BTreeNode::encodedSize(bool trimBlanks) const {
    std::size_t size = kHead;
    for (const auto& e : entries)
        size += EntryBytes(e, leaf, trimBlanks);
    return size;
}

std::vector<char> BTreeNode::encode(bool trimBlanks) const {
    if (encodedSize(trimBlanks) > kPageSize)
        throw Error(kErrInternal, "index page overflow");
    std::vector<char> page(kPageSize, 0);
    page[4] = free ? kFree : leaf ? kLeaf : kInner;
    bytes::PutLE<std::uint16_t>(&page[5], static_cast<std::uint16_t>(entries.size()));
    bytes::PutLE<std::uint32_t>(&page[7], next);
    bytes::PutLE<std::uint32_t>(&page[11], prev);
    char* p = &page[kHead];
    for (const auto& e : entries) {
        const std::size_t n = StoredLength(e.key, trimBlanks);
        *p++ = static_cast<char>(n);
        std::copy(e.key.data(), e.key.data() + n, p);
        p += n;
        bytes::PutLE<std::uint32_t>(p, e.recno);
        p += 4;
        if (leaf) {
            std::copy(e.payload.begin(), e.payload.end(), p);
            p += e.payload.size();
        } else {
            bytes::PutLE<std::uint32_t>(p, e.child);
            p += 4;
        }
    }
    bytes::PutLE<std::uint32_t>(page.data(), Checksum(page.data()));
    return page;
}

BTreeNode BTreeNode::FreePage(std::uint32_t next) {
    BTreeNode node;
    node.free = true;
    node.next = next;
    return node;
}

BTreeNode BTreeNode::Decode(const char* page, const PageFormat& format) {
    if (bytes::GetLE<std::uint32_t>(page) != Checksum(page) || page[4] < kLeaf || page[4] > kFree)
        throw Error(kErrIndex, "an index page is damaged");
    BTreeNode node;
    node.leaf = page[4] != kInner;
    node.free = page[4] == kFree;
    const std::uint16_t count = bytes::GetLE<std::uint16_t>(page + 5);
    node.next = bytes::GetLE<std::uint32_t>(page + 7);
    node.prev = bytes::GetLE<std::uint32_t>(page + 11);
    if (node.free && count != 0)
        throw Error(kErrIndex, "an index page is damaged");
    node.entries.resize(count);
    const char* p = page + kHead;
    const char* end = page + kPageSize;
    const std::size_t tail = node.leaf ? 4 + format.payloadLength : 8;
    for (auto& e : node.entries) {
        const std::size_t n = static_cast<unsigned char>(*p++);
        if (n > format.keyLength || p + n + tail > end)
            throw Error(kErrIndex, "an index page is damaged");
        e.key.assign(p, n);
        if (format.padBlanks)
            e.key.resize(format.keyLength, ' ');
        p += n;
        e.recno = bytes::GetLE<std::uint32_t>(p);
        p += 4;
        if (node.leaf) {
            e.payload.assign(p, format.payloadLength);
            p += format.payloadLength;
        } else {
            e.child = bytes::GetLE<std::uint32_t>(p);
            p += 4;
        }
    }
    node.encodedBytes = static_cast<std::size_t>(p - page);
    return node;
}

} // namespace xb
