#include "platform/xbase/BTreeNode.h"

#include "platform/xbase/Bytes.h"
#include "platform/xbase/Errors.h"
#include "platform/xbase/PageChecksum.h"

#include <algorithm>

namespace xb {

namespace {

constexpr std::size_t kHead = BTreeNode::kHeadSize;
constexpr char kLeaf = 1;
constexpr char kInner = 2;
constexpr char kFree = 3;

constexpr std::size_t kPrefetchAhead = 8;

// Character keys are mostly padding, and pages are encoded on every change:
// blanks and shared bytes are counted a word at a time.
constexpr std::uint64_t kEightBlanks = 0x2020202020202020;

std::size_t StoredLength(const std::string& key, bool trim) {
    if (!trim)
        return key.size();
    std::size_t n = key.size();
    while (n >= 8 && bytes::GetLE<std::uint64_t>(key.data() + n - 8) == kEightBlanks)
        n -= 8;
    while (n > 0 && key[n - 1] == ' ')
        --n;
    return n;
}

std::size_t SharedLength(const char* a, const char* b, std::size_t upTo) {
    std::size_t n = 0;
    for (; n + 8 <= upTo; n += 8) {
        const std::uint64_t differ = bytes::GetLE<std::uint64_t>(a + n) ^ bytes::GetLE<std::uint64_t>(b + n);
        if (differ != 0)
            return n + static_cast<std::size_t>(__builtin_ctzll(differ)) / 8;   // little-endian: first byte lowest
    }
    while (n < upTo && a[n] == b[n])
        ++n;
    return n;
}

// An entry as stored: on leaves its first `shared` key bytes are those of the
// key before it, whose stored length is `storedBefore`, and `own` bytes follow.
struct StoredForm {
    std::size_t shared = 0;
    std::size_t own = 0;
    std::size_t bytes = 0;   // the whole entry's
};

StoredForm Store(const IndexEntry* before, std::size_t storedBefore, const IndexEntry& e, bool leaf, bool trim) {
    const std::size_t stored = StoredLength(e.key, trim);
    if (!leaf)
        return {0, stored, 1 + stored + 4 + 4};
    const std::size_t shared =
        before ? SharedLength(e.key.data(), before->key.data(), std::min(stored, storedBefore)) : 0;
    return {shared, stored - shared, 2 + (stored - shared) + 4 + e.payload.size()};
}

[[noreturn]] void Damaged() { throw Error(kErrIndex, "an index page is damaged"); }

} // namespace

std::size_t BTreeNode::EntryBytes(const IndexEntry* before, const IndexEntry& e, bool leaf, bool trimBlanks) {
    return Store(before, before ? StoredLength(before->key, trimBlanks) : 0, e, leaf, trimBlanks).bytes;
}

std::size_t BTreeNode::entryBytes(std::size_t i, bool trimBlanks) const {
    return EntryBytes(i > 0 ? &entries[i - 1] : nullptr, entries[i], leaf, trimBlanks);
}

void BTreeNode::insertEntry(std::size_t at, IndexEntry e, bool trimBlanks) {
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at), std::move(e));
    const bool followed = at + 1 < entries.size();
    if (followed)
        encodedBytes -= EntryBytes(at > 0 ? &entries[at - 1] : nullptr, entries[at + 1], leaf, trimBlanks);
    encodedBytes += entryBytes(at, trimBlanks);
    if (followed)
        encodedBytes += entryBytes(at + 1, trimBlanks);
}

void BTreeNode::eraseEntry(std::size_t at, bool trimBlanks) {
    encodedBytes -= entryBytes(at, trimBlanks);
    if (at + 1 < entries.size()) {
        encodedBytes -= entryBytes(at + 1, trimBlanks);
        encodedBytes += EntryBytes(at > 0 ? &entries[at - 1] : nullptr, entries[at + 1], leaf, trimBlanks);
    }
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
}

std::size_t BTreeNode::joinedBytes(const BTreeNode& right, bool trimBlanks) const {
    if (entries.empty() || right.entries.empty())
        return encodedBytes + right.encodedBytes - kHead;
    return encodedBytes + right.encodedBytes - kHead - right.entryBytes(0, trimBlanks) +
           EntryBytes(&entries.back(), right.entries.front(), leaf, trimBlanks);
}

std::size_t BTreeNode::splitPoint(bool trimBlanks) const {
    const std::size_t half = (encodedBytes - kHead) / 2;
    std::size_t before = 0;
    for (std::size_t at = 1; at + 1 < entries.size(); ++at) {
        before += entryBytes(at - 1, trimBlanks);
        if (before >= half)
            return at;
    }
    return entries.size() - 1;
}

std::size_t BTreeNode::encodedSize(bool trimBlanks) const {
    std::size_t size = kHead;
    std::size_t storedBefore = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const StoredForm f = Store(i > 0 ? &entries[i - 1] : nullptr, storedBefore, entries[i], leaf, trimBlanks);
        size += f.bytes;
        storedBefore = f.shared + f.own;
    }
    return size;
}

std::vector<char> BTreeNode::encode(bool trimBlanks) const {
    std::vector<char> page(kPageSize, 0);
    page[4] = free ? kFree : leaf ? kLeaf : kInner;
    bytes::PutLE<std::uint16_t>(&page[5], static_cast<std::uint16_t>(entries.size()));
    bytes::PutLE<std::uint32_t>(&page[7], next);
    bytes::PutLE<std::uint32_t>(&page[11], prev);
    char* p = &page[kHead];
    const char* end = page.data() + kPageSize;
    std::size_t storedBefore = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Each key lies in memory of its own: fetching those a few entries ahead
        // keeps the walk from waiting on every one of them.
        if (i + kPrefetchAhead < entries.size())
            __builtin_prefetch(entries[i + kPrefetchAhead].key.data());
        const IndexEntry& e = entries[i];
        const StoredForm f = Store(i > 0 ? &entries[i - 1] : nullptr, storedBefore, e, leaf, trimBlanks);
        if (f.bytes > static_cast<std::size_t>(end - p))
            throw Error(kErrInternal, "index page overflow");
        storedBefore = f.shared + f.own;
        if (leaf)
            *p++ = static_cast<char>(f.shared);
        *p++ = static_cast<char>(f.own);
        p = std::copy(e.key.data() + f.shared, e.key.data() + storedBefore, p);
        bytes::PutLE<std::uint32_t>(p, e.recno);
        p += 4;
        if (leaf) {
            p = std::copy(e.payload.begin(), e.payload.end(), p);
        } else {
            bytes::PutLE<std::uint32_t>(p, e.child);
            p += 4;
        }
    }
    bytes::PutLE<std::uint32_t>(page.data(), PageChecksum(page.data()));
    return page;
}

BTreeNode BTreeNode::FreePage(std::uint32_t next) {
    BTreeNode node;
    node.free = true;
    node.next = next;
    return node;
}

BTreeNode BTreeNode::Decode(const char* page, const PageFormat& format) {
    if (bytes::GetLE<std::uint32_t>(page) != PageChecksum(page) || page[4] < kLeaf || page[4] > kFree)
        Damaged();
    BTreeNode node;
    node.leaf = page[4] != kInner;
    node.free = page[4] == kFree;
    const std::uint16_t count = bytes::GetLE<std::uint16_t>(page + 5);
    node.next = bytes::GetLE<std::uint32_t>(page + 7);
    node.prev = bytes::GetLE<std::uint32_t>(page + 11);
    if (node.free && count != 0)
        Damaged();
    node.entries.resize(count);
    const char* p = page + kHead;
    const char* end = page + kPageSize;
    const std::size_t tail = node.leaf ? 4 + format.payloadLength : 8;
    std::size_t storedBefore = 0;   // of the leaf key before, which the next one may share
    for (std::size_t i = 0; i < count; ++i) {
        IndexEntry& e = node.entries[i];
        if (end - p < (node.leaf ? 2 : 1))
            Damaged();
        const std::size_t shared = node.leaf ? static_cast<unsigned char>(*p++) : 0;
        const std::size_t n = static_cast<unsigned char>(*p++);
        if (shared > storedBefore || shared + n > format.keyLength || p + n + tail > end)
            Damaged();
        if (shared > 0)
            e.key.assign(node.entries[i - 1].key, 0, shared);
        e.key.append(p, n);
        storedBefore = shared + n;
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
