#include "platform/xbase/IndexFile.h"

#include "platform/xbase/Bytes.h"
#include "platform/xbase/Errors.h"
#include "platform/xbase/PageChecksum.h"
#include "platform/xbase/PageCache.h"

#include <algorithm>
#include <cstring>

namespace xb {

namespace {

constexpr char kSignature[4] = {'X', 'B', 'I', 'X'};
constexpr std::uint64_t kGenerationOffset = 12;
constexpr std::size_t kFreeHeadOffset = 28;
constexpr std::size_t kFreeCountOffset = 32;
constexpr std::size_t kDirectoryOffset = 36;
// Unwritten pages a deferred writer may hold before it writes them anyway: a
// batch of appends to a large table touches a page per random key of each
// tag, and each page written early is written again at the end. Pages of long
// keys take some 50 KiB in memory each, so this bounds a batch to about 100 MB.
constexpr std::size_t kDeferredPageLimit = 2048;

// A page a lock-free read needs is not in the cache.
struct PageMissing {};

class Writer {
public:
    explicit Writer(std::vector<char>& page) : page_(page) {}
    void text(const std::string& s) {
        u16(static_cast<std::uint16_t>(s.size()));
        raw(s.data(), s.size());
    }
    void u8(std::uint8_t v) { raw(&v, 1); }
    void u16(std::uint16_t v) { raw(&v, 2); }
    void u32(std::uint32_t v) { raw(&v, 4); }

private:
    void raw(const void* p, std::size_t n) {
        if (at_ + n > page_.size())
            throw Error(kErrIndex, "the tag directory does not fit the index header");
        std::memcpy(&page_[at_], p, n);
        at_ += n;
    }
    std::vector<char>& page_;
    std::size_t at_ = kDirectoryOffset;
};

class Reader {
public:
    explicit Reader(const std::vector<char>& page) : page_(page) {}
    std::string text() {
        const std::uint16_t n = u16();
        std::string s(n, '\0');
        raw(s.data(), n);
        return s;
    }
    std::uint8_t u8() { std::uint8_t v; raw(&v, 1); return v; }
    std::uint16_t u16() { std::uint16_t v; raw(&v, 2); return v; }
    std::uint32_t u32() { std::uint32_t v; raw(&v, 4); return v; }

private:
    void raw(void* p, std::size_t n) {
        if (at_ + n > page_.size())
            throw Error(kErrIndex, "the index header is damaged");
        std::memcpy(p, &page_[at_], n);
        at_ += n;
    }
    const std::vector<char>& page_;
    std::size_t at_ = kDirectoryOffset;
};

void WritePayload(Writer& out, const std::vector<FieldInfo>& payload) {
    out.u8(static_cast<std::uint8_t>(payload.size()));
    for (const FieldInfo& f : payload) {
        out.text(f.name);
        out.u8(static_cast<std::uint8_t>(f.type));
        out.u8(f.length);
    }
}

std::vector<FieldInfo> ReadPayload(Reader& in) {
    std::vector<FieldInfo> payload(in.u8());
    std::uint32_t offset = 0;
    for (FieldInfo& f : payload) {
        f.name = in.text();
        f.type = static_cast<char>(in.u8());
        f.length = in.u8();
        f.offset = offset;
        offset += f.length;
    }
    return payload;
}

} // namespace

bool TagDef::sameDeclaration(const TagDef& o) const {
    const auto sameColumn = [](const FieldInfo& a, const FieldInfo& b) {
        return a.name == b.name && a.type == b.type && a.length == b.length;
    };
    return name == o.name && expr == o.expr && filter == o.filter && spec == o.spec && unique == o.unique &&
           std::equal(payload.begin(), payload.end(), o.payload.begin(), o.payload.end(), sameColumn);
}

std::size_t TagDef::payloadLength() const noexcept {
    return payload.empty() ? 0 : payload.back().offset + payload.back().length;
}

const FieldInfo* TagDef::payloadField(std::string_view column) const {
    for (const FieldInfo& f : payload)
        if (f.name == column)
            return &f;
    return nullptr;
}

PageFormat TagDef::pageFormat() const noexcept {
    return {spec.length, spec.type == KeySpec::Type::Char, payloadLength()};
}

void IndexFile::Initialise(File& file, const std::vector<TagDef>& tags) {
    file.truncate(0);
    IndexFile index;
    index.file_ = std::move(file);
    index.tags_ = tags;
    index.writeHeader();
    file = std::move(index.file_);
}

IndexFile::IndexFile(File file, int lockWaitMs) : file_(std::move(file)), locks_(file_.fd()), id_(file_.id()) {
    if (lockWaitMs < 0) {
        reload();
        header_ = MappedView(file_.fd(), kPageSize);
        return;
    }
    if (locks_.lock(lockslot::kTree, LockKind::Read, lockWaitMs) != kSuccess)
        throw Error(kLocked, "the index \"" + file_.path() + "\" is locked");
    try {
        reload();
    } catch (...) {
        locks_.unlock(lockslot::kTree);
        throw;
    }
    locks_.unlock(lockslot::kTree);
    header_ = MappedView(file_.fd(), kPageSize);
}

int IndexFile::tagIndex(const std::string& name) const {
    for (std::size_t i = 0; i < tags_.size(); ++i)
        if (tags_[i].name == name)
            return static_cast<int>(i);
    return -1;
}

void IndexFile::reload() {
    std::vector<char> page(kPageSize);
    if (file_.readSome(page.data(), page.size(), 0) != page.size() || std::memcmp(&page[4], kSignature, 4) != 0)
        throw Error(kErrIndex, "\"" + file_.path() + "\" is not an index of this engine");
    if (bytes::GetLE<std::uint32_t>(page.data()) != PageChecksum(page.data()))
        throw Error(kErrIndex, "the header of \"" + file_.path() + "\" is damaged");
    if (bytes::GetLE<std::uint32_t>(&page[8]) != kFormatVersion)
        throw Error(kErrIndex, "\"" + file_.path() + "\" is an index of another version");
    Reader in(page);
    std::vector<TagDef> tags(in.u16());
    const std::uint32_t pageCount = bytes::GetLE<std::uint32_t>(&page[20]);
    for (TagDef& t : tags) {
        t.name = in.text();
        t.expr = in.text();
        t.filter = in.text();
        t.spec.type = static_cast<KeySpec::Type>(in.u8());
        t.spec.length = in.u16();
        t.unique = in.u8() != 0;
        t.root = in.u32();
        t.payload = ReadPayload(in);
        if (t.root >= pageCount || t.spec.length == 0 || t.spec.length > kMaxKeyLength ||
            t.payloadLength() > kMaxPayloadLength)
            throw Error(kErrIndex, "the tag directory of \"" + file_.path() + "\" is damaged");
    }
    const std::uint32_t freeHead = bytes::GetLE<std::uint32_t>(&page[kFreeHeadOffset]);
    const std::uint32_t freeCount = bytes::GetLE<std::uint32_t>(&page[kFreeCountOffset]);
    if (freeHead >= pageCount || freeCount >= pageCount || (freeHead == 0) != (freeCount == 0))
        throw Error(kErrIndex, "the free page list of \"" + file_.path() + "\" is damaged");
    // Pages reach the disk before the header that counts them, so a shorter file was cut.
    if (file_.size() < std::uint64_t(pageCount) * kPageSize)
        throw Error(kErrIndex, "\"" + file_.path() + "\" is shorter than its pages");
    // Only a header read whole and sound replaces what this connection knew.
    tags_ = std::move(tags);
    pageCount_ = pageCount;
    freeHead_ = freeHead;
    freeCount_ = freeCount;
    generation_ = bytes::GetLE<std::uint64_t>(&page[kGenerationOffset]);
    writerMarker_ = page[24] != 0;
    damaged_ = page[25] != 0;
    deferredMarker_ = page[26] != 0;
    headerDirty_ = false;
    ++changes_;
}

void IndexFile::writeHeader() {
    std::vector<char> page(kPageSize, 0);
    std::memcpy(&page[4], kSignature, 4);
    bytes::PutLE<std::uint32_t>(&page[8], kFormatVersion);
    bytes::PutLE<std::uint64_t>(&page[kGenerationOffset], generation_);
    bytes::PutLE<std::uint32_t>(&page[20], pageCount_);
    page[24] = writerMarker_ ? 1 : 0;
    page[25] = damaged_ ? 1 : 0;
    page[26] = deferredMarker_ ? 1 : 0;
    bytes::PutLE<std::uint32_t>(&page[kFreeHeadOffset], freeHead_);
    bytes::PutLE<std::uint32_t>(&page[kFreeCountOffset], freeCount_);
    Writer out(page);
    out.u16(static_cast<std::uint16_t>(tags_.size()));
    for (const TagDef& t : tags_) {
        out.text(t.name);
        out.text(t.expr);
        out.text(t.filter);
        out.u8(static_cast<std::uint8_t>(t.spec.type));
        out.u16(t.spec.length);
        out.u8(t.unique ? 1 : 0);
        out.u32(t.root);
        WritePayload(out, t.payload);
    }
    bytes::PutLE<std::uint32_t>(page.data(), PageChecksum(page.data()));
    file_.writeExact(page.data(), page.size(), 0);
}

void IndexFile::writeGeneration(std::uint64_t generation) {
    char buf[8];
    bytes::PutLE(buf, generation);
    file_.writeExact(buf, sizeof buf, kGenerationOffset);
}

std::uint64_t IndexFile::diskGeneration() const noexcept { return header_.loadLE64(kGenerationOffset); }

void IndexFile::refresh() {
    if (diskGeneration() == generation_)
        return;
    if (!dirty_.empty())
        throw Error(kErrIndex, "another connection changed \"" + file_.path() + "\" under unwritten changes");
    reload();
}

bool IndexFile::readCached(const std::function<void()>& body) {
    if (damaged_ || !dirty_.empty() || diskGeneration() != generation_)
        return false;
    cachedOnly_ = true;
    try {
        body();
    } catch (const PageMissing&) {
        cachedOnly_ = false;
        return false;
    } catch (...) {
        cachedOnly_ = false;
        throw;
    }
    cachedOnly_ = false;
    return true;
}

std::shared_ptr<const BTreeNode> IndexFile::page(std::uint32_t number, const TagDef& tag) {
    auto found = node(number, tag.pageFormat());
    requireInUse(*found);
    return found;
}

std::shared_ptr<const BTreeNode> IndexFile::node(std::uint32_t number, const PageFormat& format) {
    if (const auto d = dirty_.find(number); d != dirty_.end())
        return d->second.node;
    auto& cache = PageCache::Instance();
    if (auto cached = cache.find(id_, generation_, number))
        return cached;
    if (cachedOnly_)
        throw PageMissing{};
    if (number == 0 || number >= pageCount_)
        throw Error(kErrIndex, "an index tree of \"" + file_.path() + "\" points outside the file");
    std::vector<char> raw(kPageSize);
    // A page that cannot be read whole, the file cut short or the disk failing,
    // is damage like a bad checksum: the index is rebuilt from the table.
    try {
        file_.readExact(raw.data(), raw.size(), std::uint64_t(number) * kPageSize);
    } catch (const Error& e) {
        throw Error(kErrIndex,
                    "page " + std::to_string(number) + " of \"" + file_.path() + "\" cannot be read: " + e.what());
    }
    // Made writable: a writer may later take it from the cache and change it in place.
    std::shared_ptr<const BTreeNode> decoded = std::make_shared<BTreeNode>(BTreeNode::Decode(raw.data(), format));
    cache.put(id_, generation_, number, decoded);
    return decoded;
}

void IndexFile::requireInUse(const BTreeNode& node) const {
    if (node.free)
        throw Error(kErrIndex, "an index tree of \"" + file_.path() + "\" points at a free page");
}

BTreeNode& IndexFile::modify(std::uint32_t number, const TagDef& tag) {
    if (const auto d = dirty_.find(number); d != dirty_.end())
        return *d->second.node;
    // A cached page that another connection of this process may hold is copied;
    // one that only the cache holds is taken over, saving the copy of every entry.
    std::shared_ptr<BTreeNode> own = PageCache::Instance().take(id_, generation_, number);
    if (own)
        requireInUse(*own);
    else
        own = std::make_shared<BTreeNode>(*page(number, tag));
    dirty_.emplace(number, DirtyPage{own, tag.pageFormat().padBlanks});
    return *own;
}

BTreeNode& IndexFile::fresh(std::uint32_t number, const TagDef& tag) {
    auto node = std::make_shared<BTreeNode>();
    dirty_.insert_or_assign(number, DirtyPage{node, tag.pageFormat().padBlanks});
    return *node;
}

// A freed page is taken again before the file grows. Until the next flush
// writes the header the old trees may still name it, but a flush rewrites it
// inside the window in which the header's checksum is wrong: a crash there is
// seen as damage, never as a tree.
std::uint32_t IndexFile::allocatePage() {
    headerDirty_ = true;
    if (freeHead_ == 0)
        return pageCount_++;
    const std::uint32_t number = freeHead_;
    const auto free = node(number, {});
    if (!free->free)
        throw Error(kErrIndex, "the free page list of \"" + file_.path() + "\" is damaged");
    freeHead_ = free->next;
    --freeCount_;
    return number;
}

void IndexFile::freePage(std::uint32_t number) {
    dirty_.insert_or_assign(number, DirtyPage{std::make_shared<BTreeNode>(BTreeNode::FreePage(freeHead_)), false});
    freeHead_ = number;
    ++freeCount_;
    headerDirty_ = true;
}

void IndexFile::setRoot(std::size_t tag, std::uint32_t page) {
    tags_[tag].root = page;
    headerDirty_ = true;
}

void IndexFile::commit() {
    if (dirty_.empty() && !headerDirty_)
        return;
    ++changes_;
    if (!deferred_ || dirty_.size() > kDeferredPageLimit)
        flush();
}

void IndexFile::flush() {
    if (dirty_.empty() && !headerDirty_)
        return;
    const std::uint64_t next = generation_ + 1;
    // The generation moves first, on its own: until the header is written last
    // its checksum is wrong, so a crash in between is seen as damage by every
    // connection, not taken for a sound tree.
    writeGeneration(next);
    for (const auto& [number, d] : dirty_) {
        const std::vector<char> raw = d.node->encode(d.trimBlanks);
        file_.writeExact(raw.data(), raw.size(), std::uint64_t(number) * kPageSize);
    }
    // The pages this writer holds are current: they move to the new generation with it.
    auto& cache = PageCache::Instance();
    cache.retag(id_, generation_, next);
    generation_ = next;
    writeHeader();
    for (auto& [number, d] : dirty_)
        cache.put(id_, generation_, number, std::move(d.node));
    dirty_.clear();
    headerDirty_ = false;
}

void IndexFile::discard() {
    dirty_.clear();
    reload();
}

// A marker already as wanted is not written again: moving the generation for
// nothing would cost every connection its cached pages, and would break into a
// writer that holds changes back.
void IndexFile::setWriterMarker(bool on) {
    headerDirty_ = headerDirty_ || writerMarker_ != on;
    writerMarker_ = on;
}

void IndexFile::setDeferredMarker(bool on) {
    headerDirty_ = headerDirty_ || deferredMarker_ != on;
    deferredMarker_ = on;
}

void IndexFile::markDamaged() {
    dirty_.clear();
    damaged_ = true;
    headerDirty_ = true;
    flush();
}

} // namespace xb
