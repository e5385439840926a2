#include "platform/xbase/Table.h"

#include "platform/xbase/Errors.h"
#include "platform/xbase/FieldCodec.h"
#include "platform/xbase/FileSwap.h"
#include "platform/xbase/PageCache.h"
#include "platform/xbase/RelationSort.h"
#include "platform/xbase/TempFolder.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <unistd.h>
#include <utility>

namespace xb {

namespace {

std::string Sibling(const std::string& path, const char* extension) {
    const auto dot = path.find_last_of('.');
    const auto slash = path.find_last_of('/');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? path.substr(0, dot) : path) + extension;
}

std::string AliasOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    name = name.substr(0, name.find('.'));
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

File::Access AccessFor(OpenMode mode) {
    return mode == OpenMode::ReadOnly ? File::Access::ReadOnly : File::Access::ReadWrite;
}

bool StartsWith(const std::string& key, const std::string& prefix) { return key.compare(0, prefix.size(), prefix) == 0; }

// The bulk build sorts rows of (key, record number); a tag's payload rides
// along as further 32-bit words of each row.
std::size_t SortWords(const TagDef& tag) { return 1 + (tag.payloadLength() + 3) / 4; }

void AddToSort(RelationSort& sort, IndexEntry entry, std::uint32_t recno, std::vector<std::uint32_t>& row) {
    std::fill(row.begin(), row.end(), 0);
    row[0] = recno;
    std::memcpy(row.data() + 1, entry.payload.data(), entry.payload.size());
    sort.add(std::move(entry.key), row.data());
}

// Equal keys come in record order, so on a unique tag the first record with a key keeps it.
void BuildTree(Tag& tag, RelationSort& sorted) {
    BTree::Builder builder(tag.tree());
    const bool unique = tag.def().unique;
    const std::size_t payloadLength = tag.def().payloadLength();
    std::optional<std::string> previous;
    sorted.drain([&](const std::string& key, const std::uint32_t* row) {
        if (unique && previous == key)
            return;
        builder.add({key, row[0], 0, std::string(reinterpret_cast<const char*>(row + 1), payloadLength)});
        if (unique)
            previous = key;
    });
    builder.finish();
}

// Gives a lock slot back at the end of the scope, when it was taken.
struct SlotRelease {
    const LockFile& locks;
    std::uint64_t slot;
    bool taken;
    ~SlotRelease() {
        if (taken)
            locks.unlock(slot);
    }
};

} // namespace

Table::Table(Engine& engine, OpenMode mode, DbfFile dbf, std::string path)
    : engine_(engine), mode_(mode), path_(std::move(path)), alias_(path_.empty() ? "TEMP" : AliasOf(path_)),
      dbf_(std::make_unique<DbfFile>(std::move(dbf))) {
    record_.assign(dbf_->header().recordLength, ' ');
    for (const FieldInfo& f : fields())
        codec::SetBlank(f, record_.data());
    original_ = record_;
}

Table::~Table() {
    try {
        commitPending();
        endOptimization();
    } catch (...) {
        // A close cannot report; the last acknowledged write is on disk.
    }
    releaseWriter();
}

std::unique_ptr<Table> Table::Try(Engine& engine, const std::function<std::unique_ptr<Table>()>& make) {
    try {
        engine.clearError();
        return make();
    } catch (const Error& e) {
        engine.setError(e.code(), e.what());
    }
    return nullptr;
}

std::unique_ptr<Table> Table::Create(Engine& engine, const std::string& path, std::vector<FieldInfo> fields,
                                     const std::vector<TagInfo>& tags) {
    const DbfHeader header = DbfHeader::ForFields(std::move(fields));
    DbfFile::Create(path, header);
    if (header.hasMemo()) {
        File memo = File::Create(Sibling(path, ".fpt"));
        MemoFile::Initialise(memo);
    }
    return Open(engine, path, &tags);
}

std::unique_ptr<Table> Table::CreateTemp(Engine& engine, std::vector<FieldInfo> fields,
                                         const std::vector<TagInfo>& tags) {
    const std::string folder = PrivateTempFolder();
    const DbfHeader header = DbfHeader::ForFields(std::move(fields));
    File file = File::CreateAnonymous(folder);
    DbfFile::Initialise(file, header);
    LockFile(file.fd()).tryLock(lockslot::kOpen, LockKind::Write);
    std::unique_ptr<Table> t(new Table(engine, OpenMode::Exclusive, DbfFile(std::move(file)), ""));
    if (header.hasMemo()) {
        File memo = File::CreateAnonymous(folder);
        MemoFile::Initialise(memo);
        t->memo_ = std::make_unique<MemoFile>(std::move(memo));
    }
    t->rebuild(t->declare(tags));
    t->index_->setDeferred(true);   // no other connection ever reads it
    return t;
}

std::unique_ptr<Table> Table::Open(Engine& engine, const std::string& path, const std::vector<TagInfo>* declared) {
    const OpenMode mode = engine.mode;
    FinishSwap(path + ".swap");
    File file = File::Open(path, AccessFor(mode));
    if (!LockFile(file.fd()).tryLock(lockslot::kOpen, mode == OpenMode::Exclusive ? LockKind::Write : LockKind::Read))
        throw Error(kErrBusy, "\"" + path + "\" is in use by another connection");
    std::unique_ptr<Table> t(new Table(engine, mode, DbfFile(std::move(file)), path));
    if (declared)
        t->declared_ = *declared;
    t->openMemo();
    t->openIndex(declared);
    return t;
}

void Table::openMemo() {
    if (dbf_->header().hasMemo())
        memo_ = std::make_unique<MemoFile>(File::Open(Sibling(path_, ".fpt"), AccessFor(mode_)));
}

std::vector<TagDef> Table::declare(const std::vector<TagInfo>& tags) {
    std::vector<TagDef> defs;
    for (const TagInfo& info : tags)
        defs.push_back(Tag::Declare(info, *this, fields()));   // evaluated on the blank record
    return defs;
}

void Table::openIndex(const std::vector<TagInfo>* declared) {
    const std::string cdx = Sibling(path_, ".cdx");
    std::vector<TagDef> wanted = declared ? declare(*declared) : std::vector<TagDef>{};
    bool rebuildNeeded = false;
    try {
        index_ = std::make_unique<IndexFile>(File::Open(cdx, AccessFor(mode_)), treeLockWait());
        const auto& have = index_->tags();
        rebuildNeeded = (declared && (have.size() != wanted.size() ||
                                      !std::equal(have.begin(), have.end(), wanted.begin(),
                                                  [](const TagDef& a, const TagDef& b) { return a.sameDeclaration(b); }))) ||
                        index_->damaged() ||
                        (index_->writerMarked() && !index_->locks().heldElsewhere(lockslot::kWriter, LockKind::Write)) ||
                        (index_->deferredMarked() && !index_->locks().heldElsewhere(lockslot::kDeferred, LockKind::Write));
        if (!declared)
            wanted = have;
    } catch (const Error& e) {
        if (e.code() == kLocked)
            throw;
        index_.reset();
        if (!declared && PathId(cdx) == FileId{})
            return;   // a table without an index
        if (!declared)
            throw;
        rebuildNeeded = true;
    }
    if (rebuildNeeded) {
        if (!engine_.autoRebuild || mode_ == OpenMode::ReadOnly || !takeExclusiveForRebuild())
            throw Error(kErrIndex, "the index of \"" + path_ + "\" must be rebuilt under an exclusive open");
        rebuild(wanted);
        if (mode_ != OpenMode::Exclusive)
            dbf_->locks().tryLock(lockslot::kOpen, LockKind::Read);
    }
    bindTags("");
    if (mode_ != OpenMode::ReadOnly)
        markWriter();
}

// Marks the index as being written, so a crash of this connection is seen by the
// next open; the mark is on disk before any change this connection defers.
void Table::markWriter() {
    index_->locks().tryLock(lockslot::kWriter, LockKind::Read);
    writer_ = true;
    index_->setDeferred(mode_ == OpenMode::Exclusive);
    withTreeLock(LockKind::Write, [&] {
        index_->setWriterMarker(true);
        index_->flush();
        return kSuccess;
    });
}

int Table::treeLockWait() const { return mode_ == OpenMode::Exclusive ? -1 : engine_.lockWaitMs; }

bool Table::takeExclusiveForRebuild() {
    return mode_ == OpenMode::Exclusive || dbf_->locks().tryLock(lockslot::kOpen, LockKind::Write);
}

void Table::bindTags(const std::string& selected) {
    tags_.clear();
    selected_ = nullptr;
    if (!index_)
        return;
    for (std::size_t i = 0; i < index_->tags().size(); ++i) {
        tags_.push_back(std::make_unique<Tag>(*index_, i, *this, fields()));
        if (tags_.back()->def().name == selected)
            selected_ = tags_.back().get();
    }
}

// Builds a new index beside the old one and puts it in place in one step; the
// caller holds the table exclusively.
void Table::rebuild(const std::vector<TagDef>& defs) {
    const std::string selected = selected_ ? selected_->def().name : "";
    buildIndex(defs);
    if (!path_.empty()) {
        const std::string cdx = Sibling(path_, ".cdx");
        ReplaceFile(index_->file(), cdx + ".new", cdx);
        reopenIndex(selected);
    }
    load(0);
}

void Table::reopenIndex(const std::string& selected) {
    index_ = std::make_unique<IndexFile>(File::Open(Sibling(path_, ".cdx"), AccessFor(mode_)));
    bindTags(selected);
}

// Builds the index from the table's rows in a new file: beside the table with
// ".new" added, or without a name for a temporary table.
void Table::buildIndex(const std::vector<TagDef>& defs) {
    const std::string fresh = Sibling(path_, ".cdx") + ".new";
    const std::string selected = selected_ ? selected_->def().name : "";
    tags_.clear();
    selected_ = nullptr;
    if (index_)
        PageCache::Instance().dropFile(index_->file().id());
    File file;
    if (path_.empty()) {
        file = File::CreateAnonymous(PrivateTempFolder());
    } else {
        ::unlink(fresh.c_str());   // a leftover of an interrupted rebuild of this table
        file = File::Create(fresh);
    }
    std::vector<TagDef> empty = defs;
    for (TagDef& d : empty)
        d.root = 0;
    IndexFile::Initialise(file, empty);
    index_ = std::make_unique<IndexFile>(std::move(file));
    bindTags(selected);
    const std::size_t perTag = engine_.indexBuildMemoryKeys / std::max<std::size_t>(tags_.size(), 1);
    std::vector<RelationSort> sorts;
    std::vector<std::vector<std::uint32_t>> rows;
    sorts.reserve(tags_.size());
    for (const auto& tag : tags_) {
        sorts.emplace_back(SortWords(tag->def()), perTag);
        rows.emplace_back(SortWords(tag->def()));
    }
    const std::uint32_t count = dbf_->refreshCount();
    for (std::uint32_t r = 1; r <= count; ++r) {
        load(r);
        for (std::size_t i = 0; i < tags_.size(); ++i)
            if (auto entry = tags_[i]->entry(record_.data()))
                AddToSort(sorts[i], std::move(*entry), r, rows[i]);
    }
    for (std::size_t i = 0; i < tags_.size(); ++i)
        BuildTree(*tags_[i], sorts[i]);
    index_->flush();
    index_->file().syncData();
}

void Table::releaseWriter() noexcept {
    if (!writer_ || !index_)
        return;
    writer_ = false;
    try {
        index_->locks().unlock(lockslot::kWriter);
        withTreeLock(LockKind::Write, [&] {
            if (!index_->locks().heldElsewhere(lockslot::kWriter, LockKind::Write))
                index_->setWriterMarker(false);
            index_->flush();
            return kSuccess;
        });
    } catch (...) {
        // The marker stays: the next open rebuilds, which is safe.
    }
}

// A damaged index is rebuilt at once when no other connection has the table
// open; otherwise the engine's flag asks the owner to rebuild at the next connect.
void Table::rebuildIfDamaged() noexcept {
    try {
        if (!index_ || !index_->damaged() || !engine_.autoRebuild || mode_ == OpenMode::ReadOnly ||
            !takeExclusiveForRebuild())
            return;
        const std::vector<TagDef> defs = index_->tags();
        writer_ = false;
        rebuild(defs);
        if (mode_ != OpenMode::Exclusive)
            dbf_->locks().tryLock(lockslot::kOpen, LockKind::Read);
        markWriter();
        engine_.rebuildIndexes = false;
    } catch (...) {
        // The rebuild is left to the next exclusive open.
    }
}

int Table::guard(const std::function<int()>& body) {
    try {
        const int code = body();
        if (code == kLocked)
            engine_.setError(kLocked, "\"" + alias_ + "\": a lock could not be had in time");
        return code;
    } catch (const Error& e) {
        engine_.setError(e.code(), e.what());
        if (e.code() == kErrIndex)
            rebuildIfDamaged();
        return e.code();
    } catch (const std::exception& e) {
        engine_.setError(kErrInternal, e.what());
        return kErrInternal;
    }
}

int Table::withTreeLock(LockKind kind, const std::function<int()>& body) {
    if (!index_)
        return body();
    const bool locking = mode_ != OpenMode::Exclusive;
    if (locking && replaced())
        reopen();
    if (locking && index_->locks().lock(lockslot::kTree, kind, engine_.lockWaitMs) != kSuccess)
        return kLocked;
    const SlotRelease release{index_->locks(), lockslot::kTree, locking};
    try {
        if (locking)
            index_->refresh();
        if (index_->damaged())
            throw Error(kErrIndex, "the index of \"" + alias_ + "\" is damaged and must be rebuilt");
        const int code = body();
        if (kind == LockKind::Write)
            index_->commit();
        return code;
    } catch (const Error& e) {
        // A change that failed half way, or a damaged page, leaves trees that no
        // longer match the table: every connection must learn it, and the next
        // exclusive open rebuilds.
        if (kind == LockKind::Write || e.code() == kErrIndex)
            markDamaged(kind, locking);
        throw;
    }
}

int Table::readTree(const std::function<int()>& body, bool continuesWalk) {
    if (!index_ || mode_ == OpenMode::Exclusive || (!continuesWalk && replaced()))
        return withTreeLock(LockKind::Read, body);
    const BTree::Cursor cursor = cursor_;
    const std::uint64_t cursorChanges = cursorChanges_;
    int code = kSuccess;
    try {
        if (index_->readCached([&] { code = body(); }))
            return code;
    } catch (const Error&) {
        // Told again under the lock, where damage is dealt with.
    }
    cursor_ = cursor;
    cursorChanges_ = cursorChanges;
    return withTreeLock(LockKind::Read, body);
}

void Table::markDamaged(LockKind held, bool locking) noexcept {
    engine_.rebuildIndexes = true;
    if (index_->damaged())
        return;
    try {
        if (locking && held == LockKind::Read &&
            index_->locks().lock(lockslot::kTree, LockKind::Write, engine_.lockWaitMs) != kSuccess)
            return;
        index_->markDamaged();
    } catch (...) {
        // The failure being reported already says the index is unusable.
    }
}

bool Table::replaced() const { return !path_.empty() && PathId(path_) != dbf_->file().id(); }

// Another program put a new file in place (a restore, a pack by a tool that does
// not honour our locks) while this connection held the old one: continue on the
// file the path names now, from no current record.
void Table::reopen() {
    const std::string selected = selected_ ? selected_->def().name : "";
    writer_ = false;   // the old index is no longer the table's; its locks go with its descriptor
    tags_.clear();
    selected_ = nullptr;
    cursor_ = {};
    if (index_)
        PageCache::Instance().dropFile(index_->file().id());
    index_.reset();
    memo_.reset();
    recordLocks_.clear();
    fileLocked_ = false;
    File file = File::Open(path_, AccessFor(mode_));
    if (!LockFile(file.fd()).tryLock(lockslot::kOpen, LockKind::Read))
        throw Error(kErrBusy, "\"" + path_ + "\" is in use by another connection");
    dbf_ = std::make_unique<DbfFile>(std::move(file));
    record_.assign(dbf_->header().recordLength, ' ');
    changed_ = appending_ = false;
    openMemo();
    openIndex(declared_ ? &*declared_ : nullptr);
    bindTags(selected);
    load(0);
}

std::uint32_t Table::recordCount() { return mode_ == OpenMode::Exclusive ? dbf_->count() : dbf_->refreshCount(); }

// ---- navigation

int Table::load(std::uint32_t recno) {
    if (recno == 0 || recno > dbf_->count()) {
        recno_ = 0;
        eof_ = true;
        for (const FieldInfo& f : fields())
            codec::SetBlank(f, record_.data());
        record_[0] = ' ';
        original_ = record_;
        return kEof;
    }
    dbf_->read(recno, record_.data());
    ++recordReads_;
    original_ = record_;
    recno_ = recno;
    eof_ = bof_ = false;
    return kSuccess;
}

int Table::loadCursor() {
    cursorChanges_ = index_ ? index_->changes() : 0;
    if (!cursor_.valid)
        return load(0);
    if (cursor_.entry.recno > dbf_->count())
        dbf_->refreshCount();
    return load(cursor_.entry.recno);
}

int Table::selectTag(const std::string& name) {
    return guard([&] {
        commitPending();
        if (name.empty()) {
            selected_ = nullptr;
            return kSuccess;
        }
        selected_ = findTag(name);
        return selected_ ? kSuccess : kNoTag;
    });
}

std::string_view Table::currentPayload() const noexcept {
    if (!selected_ || !cursor_.valid || cursor_.entry.recno != recno_)
        return {};
    return cursor_.entry.payload;
}

Tag* Table::findTag(const std::string& name) const {
    for (const auto& t : tags_)
        if (t->def().name.size() == name.size() &&
            std::equal(name.begin(), name.end(), t->def().name.begin(),
                       [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; }))
            return t.get();
    return nullptr;
}

const TagDef* Table::tagDef(const std::string& name) const {
    const Tag* tag = findTag(name);
    return tag ? &tag->def() : nullptr;
}

const std::vector<TagDef>& Table::tagDefs() const noexcept {
    static const std::vector<TagDef> none;
    return index_ ? index_->tags() : none;
}

int Table::top() {
    return guard([&] {
        commitPending();
        bof_ = false;
        if (!selected_)
            return load(recordCount() ? 1 : 0);
        const int code = readTree([&] {
            cursor_ = selected_->tree().first();
            return loadCursor();
        });
        return code;
    });
}

int Table::bottom() {
    return guard([&] {
        commitPending();
        if (!selected_)
            return load(recordCount());
        return readTree([&] {
            cursor_ = selected_->tree().last();
            return loadCursor();
        });
    });
}

int Table::go(std::uint32_t recno) {
    return guard([&] {
        commitPending();
        if (recno > dbf_->count())
            recordCount();
        const int code = load(recno);
        if (code != kSuccess || !selected_)
            return code;
        return readTree([&] {
            const auto key = selected_->entryKey();
            cursor_ = key ? selected_->tree().seek(*key, recno) : BTree::Cursor{};
            cursorChanges_ = index_->changes();
            return kSuccess;
        });
    });
}

int Table::skip(long count) {
    return guard([&] {
        commitPending();
        if (!selected_) {
            const std::int64_t target = std::int64_t(eof_ && count < 0 ? recordCount() + 1 : recno_) + count;
            if (target < 1) {
                load(recordCount() ? 1 : 0);
                bof_ = true;
                return kBof;
            }
            if (target > recordCount())
                return load(0);
            return load(static_cast<std::uint32_t>(target));
        }
        return readTree([&] {
            BTree& tree = selected_->tree();
            long steps = count;   // the read may run twice
            if (eof_ && steps < 0) {
                cursor_ = tree.last();
                ++steps;
            } else if (cursor_.valid && cursorChanges_ != index_->changes()) {
                // Another writer changed the tree: find our place again by key and record.
                const IndexEntry was = cursor_.entry;
                cursor_ = tree.seek(was.key, was.recno);
                if (cursor_.valid && (cursor_.entry.key != was.key || cursor_.entry.recno != was.recno) && steps > 0)
                    --steps;   // our entry went away; the next one is already a step ahead
            }
            for (; steps > 0 && cursor_.valid; --steps)
                tree.next(cursor_);
            for (; steps < 0 && cursor_.valid; ++steps) {
                const BTree::Cursor here = cursor_;
                if (!tree.prev(cursor_)) {
                    cursor_ = here;
                    loadCursor();
                    bof_ = true;
                    return kBof;
                }
            }
            return loadCursor();
        }, true);
    });
}

int Table::seek(std::string_view text) {
    return guard([&] {
        commitPending();
        return selected_ ? seekEncoded(selected_->seekKey(text), Match::First) : kNoTag;
    });
}

int Table::seek(double value) {
    if (selected_ && selected_->def().spec.type == KeySpec::Type::Number)
        return seek(std::string_view(std::to_string(value)));
    return guard([] { return kErrExpr; });
}

int Table::seekNext(std::string_view text) {
    return guard([&] {
        commitPending();
        return selected_ ? seekEncoded(selected_->seekKey(text), Match::Next) : kNoTag;
    });
}

int Table::seekMatch(const ExprValue& value, Match which) {
    return guard([&] {
        commitPending();
        return selected_ ? seekEncoded(selected_->valueKey(value), which) : kNoTag;
    });
}

int Table::seekEncoded(const std::string& key, Match which) {
    return readTree([&] {
        BTree& tree = selected_->tree();
        if (which == Match::First) {
            cursor_ = tree.seek(key);
        } else if (which == Match::Last) {
            // Past every key with this prefix, then one back.
            std::string beyond = key;
            beyond.resize(std::max<std::size_t>(key.size(), selected_->def().spec.length), '\xff');
            cursor_ = tree.seek(beyond, UINT32_MAX);
            if (!cursor_.valid)
                cursor_ = tree.last();
            else if (!tree.prev(cursor_))
                cursor_ = {};
        } else {
            if (cursorChanges_ != index_->changes() && cursor_.valid)
                cursor_ = tree.seek(cursor_.entry.key, cursor_.entry.recno);
            if (!(which == Match::Next ? tree.next(cursor_) : tree.prev(cursor_)))
                cursor_ = {};
        }
        const int code = loadCursor();
        if (code != kSuccess)
            return which == Match::Previous ? kBof : code;
        return StartsWith(cursor_.entry.key, key) ? kSuccess : kAfter;
    }, which == Match::Next || which == Match::Previous);
}

int Table::scanTag(const std::string& name, const std::string& low, const std::string& high,
                   const std::function<void(const IndexEntry&)>& visit) {
    return guard([&] {
        Tag* tag = findTag(name);
        if (!tag)
            return kNoTag;
        return withTreeLock(LockKind::Read, [&] {
            BTree& tree = tag->tree();
            for (BTree::Cursor c = low.empty() ? tree.first() : tree.seek(low); c.valid; tree.next(c)) {
                if (!high.empty() && c.entry.key.compare(0, high.size(), high) > 0)
                    break;
                visit(c.entry);
            }
            return kSuccess;
        });
    });
}

int Table::orderByTag(std::vector<std::uint32_t>& recnos) {
    return guard([&] {
        commitPending();
        if (!selected_) {
            std::sort(recnos.begin(), recnos.end());
            return kSuccess;
        }
        std::vector<std::pair<std::string, std::uint32_t>> keyed;
        keyed.reserve(recnos.size());
        for (const std::uint32_t r : recnos)
            if (load(r) == kSuccess)
                if (auto key = selected_->entryKey())
                    keyed.emplace_back(std::move(*key), r);
        load(0);
        std::sort(keyed.begin(), keyed.end());
        recnos.clear();
        for (const auto& k : keyed)
            recnos.push_back(k.second);
        return kSuccess;
    });
}

// ---- fields

int Table::fieldIndex(std::string_view name) const { return dbf_->header().fieldIndex(std::string(name)); }

const FieldInfo& Table::field(std::string_view name) const {
    const int i = fieldIndex(name);
    if (i < 0)
        throw Error(kErrField, "\"" + alias_ + "\" has no column \"" + std::string(name) + "\"");
    return fields()[static_cast<std::size_t>(i)];
}

ExprValue Table::fieldValue(int index) const {
    const FieldInfo& f = fields()[static_cast<std::size_t>(index)];
    const char* rec = record_.data();
    switch (f.type) {
    case 'C': return ExprValue::Char(codec::GetText(f, rec));
    case 'I': return ExprValue::Integer(codec::GetInt64(f, rec));
    case 'T': case '7': case 'D': return ExprValue::DateTimeMs(codec::GetDateTime(f, rec).totalMs());
    case 'L': return ExprValue::Logical(codec::GetLogical(f, rec));
    case 'M': case 'X': return ExprValue::Char(memoText(f));
    default: return ExprValue::Real(codec::GetNumber(f, rec));
    }
}

template <typename T>
T Table::reported(const std::function<T()>& read) const noexcept {
    try {
        return read();
    } catch (const Error& e) {
        engine_.setError(e.code(), e.what());
    } catch (const std::exception& e) {
        engine_.setError(kErrInternal, e.what());
    }
    return T{};
}

std::string Table::text(std::string_view name) const noexcept {
    return reported<std::string>([&] { return codec::GetText(field(name), record_.data()); });
}

std::int64_t Table::int64(std::string_view name) const noexcept {
    return reported<std::int64_t>([&] { return codec::GetInt64(field(name), record_.data()); });
}

double Table::number(std::string_view name) const noexcept {
    return reported<double>([&] { return codec::GetNumber(field(name), record_.data()); });
}

DateTime Table::dateTime(std::string_view name) const noexcept {
    return reported<DateTime>([&] { return codec::GetDateTime(field(name), record_.data()); });
}

std::string Table::memo(std::string_view name) const noexcept {
    return reported<std::string>([&] { return memoText(field(name)); });
}

std::string Table::memoText(const FieldInfo& f) const {
    const std::uint32_t block = codec::GetMemoBlock(f, record_.data());
    return memo_ ? memo_->read(block) : std::string();
}

char* Table::editable(std::string_view name, const FieldInfo*& info) {
    if (mode_ == OpenMode::ReadOnly)
        throw Error(kErrReadOnly, "\"" + alias_ + "\" is open read-only");
    if (recno_ == 0 && !appending_)
        throw Error(kEof, "\"" + alias_ + "\" has no current record");
    info = &field(name);
    changed_ = true;
    return record_.data();
}

int Table::setText(std::string_view name, std::string_view value) {
    return guard([&] {
        const FieldInfo* f;
        char* rec = editable(name, f);
        codec::SetText(*f, rec, value);
        return kSuccess;
    });
}

int Table::setInt64(std::string_view name, std::int64_t value) {
    return guard([&] {
        const FieldInfo* f;
        char* rec = editable(name, f);
        codec::SetInt64(*f, rec, value);
        return kSuccess;
    });
}

int Table::setNumber(std::string_view name, double value) {
    return guard([&] {
        const FieldInfo* f;
        char* rec = editable(name, f);
        codec::SetNumber(*f, rec, value);
        return kSuccess;
    });
}

int Table::setDateTime(std::string_view name, DateTime value) {
    return guard([&] {
        const FieldInfo* f;
        char* rec = editable(name, f);
        codec::SetDateTime(*f, rec, value);
        return kSuccess;
    });
}

int Table::setMemo(std::string_view name, std::string_view value) {
    return guard([&] {
        const FieldInfo* f;
        char* rec = editable(name, f);
        if (!memo_)
            throw Error(kErrMemo, "\"" + alias_ + "\" has no memo file");
        const auto type = f->type == 'X' ? MemoFile::kBinary : MemoFile::kText;
        codec::SetMemoBlock(*f, rec, memo_->write(type, value, engine_.lockWaitMs));
        return kSuccess;
    });
}

int Table::copyRaw(std::string_view to, const Table& from, std::string_view name) {
    return guard([&] {
        const FieldInfo& source = from.field(name);
        const FieldInfo* f;
        char* rec = editable(to, f);
        if (f->length != source.length || !f->isDateTime() || !source.isDateTime())
            throw Error(kErrField, "columns " + f->name + " and " + source.name + " do not share a layout");
        std::copy_n(from.record_.data() + source.offset, source.length, rec + f->offset);
        return kSuccess;
    });
}

// ---- writes

int Table::requireWritable() {
    if (mode_ == OpenMode::ReadOnly)
        throw Error(kErrReadOnly, "\"" + alias_ + "\" is open read-only");
    return kSuccess;
}

int Table::commitPending() { return changed_ || appending_ ? (appending_ ? append() : write()) : kSuccess; }

std::vector<std::optional<IndexEntry>> Table::currentEntries() {
    std::vector<std::optional<IndexEntry>> entries;
    for (const auto& t : tags_)
        entries.push_back(t->entry(record_.data()));
    return entries;
}

int Table::checkUnique(const std::vector<std::optional<IndexEntry>>& before, std::uint32_t own) {
    const auto after = currentEntries();
    for (std::size_t i = 0; i < tags_.size(); ++i) {
        if (!tags_[i]->def().unique || !after[i] || (before[i] && after[i]->key == before[i]->key))
            continue;
        const BTree::Cursor c = tags_[i]->tree().seek(after[i]->key);
        if (c.valid && c.entry.key == after[i]->key && c.entry.recno != own)
            return kUnique;
    }
    return kSuccess;
}

// An entry whose key stays is written again when its payload moved.
void Table::updateTags(const std::vector<std::optional<IndexEntry>>& before, std::uint32_t recno) {
    const auto after = currentEntries();
    for (std::size_t i = 0; i < tags_.size(); ++i) {
        const bool sameKey = before[i] && after[i] && before[i]->key == after[i]->key;
        if (sameKey && before[i]->payload == after[i]->payload)
            continue;
        if (before[i] && !sameKey)
            tags_[i]->tree().erase(before[i]->key, recno);
        // The check ran under this lock: a refusal now means the tree no longer matches the rows.
        if (after[i] && tags_[i]->tree().insert(after[i]->key, recno, after[i]->payload) == kUnique)
            throw Error(kErrIndex,
                        "tag " + tags_[i]->def().name + " of \"" + alias_ + "\" holds a key it was checked not to hold");
    }
}

int Table::appendStart() {
    return guard([&] {
        requireWritable();
        commitPending();
        for (const FieldInfo& f : fields())
            codec::SetBlank(f, record_.data());
        record_[0] = ' ';
        appending_ = true;
        changed_ = true;
        return kSuccess;
    });
}

int Table::append() {
    return guard([&] {
        requireWritable();
        if (!appending_)
            appendStart();
        bool heldFile = false;
        if (const int code = holdFileForAppend(heldFile); code != kSuccess)
            return code;
        const SlotRelease releaseFile{dbf_->locks(), lockslot::kFile, heldFile};
        return writeWithTags(std::vector<std::optional<IndexEntry>>(tags_.size()), 0, [&](std::uint32_t& recno) {
            return underAppendLock([&] { recno = dbf_->append(record_.data(), !storeGivenIds_); });
        });
    });
}

int Table::writeWithTags(const std::vector<std::optional<IndexEntry>>& before, std::uint32_t own,
                         const std::function<int(std::uint32_t&)>& writeRow) {
    std::exception_ptr rowFailure;
    const int code = withTreeLock(LockKind::Write, [&] {
        if (const int unique = checkUnique(before, own); unique != kSuccess)
            return unique;
        std::uint32_t recno = own;
        try {
            if (const int written = writeRow(recno); written != kSuccess)
                return written;
        } catch (...) {
            rowFailure = std::current_exception();
            return kSuccess;
        }
        appending_ = changed_ = false;
        recno_ = recno;
        eof_ = bof_ = false;
        original_ = record_;
        updateTags(before, recno);
        return kSuccess;
    });
    if (rowFailure)
        std::rethrow_exception(rowFailure);
    return code;
}

int Table::underAppendLock(const std::function<void()>& body) {
    const bool locking = mode_ != OpenMode::Exclusive;
    if (locking && dbf_->locks().lock(lockslot::kAppend, LockKind::Write, engine_.lockWaitMs) != kSuccess)
        return kLocked;
    const SlotRelease release{dbf_->locks(), lockslot::kAppend, locking};
    body();
    return kSuccess;
}

int Table::lockForWrite(std::uint32_t recno, bool& tookLock) {
    tookLock = false;
    if (mode_ == OpenMode::Exclusive || fileLocked_ ||
        std::find(recordLocks_.begin(), recordLocks_.end(), recno) != recordLocks_.end())
        return kSuccess;
    const int code = lockRecord(recno);
    tookLock = code == kSuccess;
    return code;
}

int Table::holdFileForAppend(bool& tookLock) {
    tookLock = false;
    if (mode_ == OpenMode::Exclusive || fileLocked_ || !recordLocks_.empty())
        return kSuccess;
    if (dbf_->locks().lock(lockslot::kFile, LockKind::Read, engine_.lockWaitMs) != kSuccess)
        return kLocked;
    tookLock = true;
    return kSuccess;
}

int Table::write() {
    return guard([&] {
        if (appending_)
            return append();
        if (!changed_)
            return kSuccess;
        requireWritable();
        if (recno_ == 0)
            return kEof;
        bool tookLock = false;
        if (const int code = lockForWrite(recno_, tookLock); code != kSuccess)
            return code;
        struct Unlock {
            Table& t;
            bool on;
            ~Unlock() {
                if (on)
                    t.unlock();
            }
        } unlockAfter{*this, tookLock};
        std::swap(record_, original_);
        const auto before = currentEntries();
        std::swap(record_, original_);
        const bool stamped =
            std::any_of(fields().begin(), fields().end(), [](const FieldInfo& f) { return f.autoStamp(); });
        return writeWithTags(before, recno_, [&](std::uint32_t&) {
            if (stamped)
                if (const int code = underAppendLock([&] { dbf_->stampRecord(record_.data()); }); code != kSuccess)
                    return code;
            dbf_->write(recno_, record_.data());
            return kSuccess;
        });
    });
}

int Table::deleteRecord() {
    return guard([&] {
        requireWritable();
        if (recno_ == 0)
            return kEof;
        record_[0] = '*';
        changed_ = true;
        return write();
    });
}

int Table::recall() {
    return guard([&] {
        requireWritable();
        if (recno_ == 0)
            return kEof;
        record_[0] = ' ';
        changed_ = true;
        return write();
    });
}

// ---- locks

int Table::lockRecord(std::uint32_t recno) {
    return guard([&] {
        requireWritable();
        if (mode_ == OpenMode::Exclusive || fileLocked_)
            return kSuccess;
        const LockFile& locks = dbf_->locks();
        if (recordLocks_.empty() && locks.lock(lockslot::kFile, LockKind::Read, engine_.lockWaitMs) != kSuccess)
            return kLocked;
        if (locks.lock(lockslot::Record(recno), LockKind::Write, engine_.lockWaitMs) != kSuccess) {
            if (recordLocks_.empty())
                locks.unlock(lockslot::kFile);
            return kLocked;
        }
        recordLocks_.push_back(recno);
        return kSuccess;
    });
}

int Table::lockFile() {
    return guard([&] {
        requireWritable();
        if (mode_ == OpenMode::Exclusive || fileLocked_)
            return kSuccess;
        if (dbf_->locks().lock(lockslot::kFile, LockKind::Write, engine_.lockWaitMs) != kSuccess)
            return kLocked;
        fileLocked_ = true;
        return kSuccess;
    });
}

int Table::unlock() {
    return guard([&] {
        const LockFile& locks = dbf_->locks();
        for (std::uint32_t r : recordLocks_)
            locks.unlock(lockslot::Record(r));
        if (!recordLocks_.empty() || fileLocked_)
            locks.unlock(lockslot::kFile);
        recordLocks_.clear();
        fileLocked_ = false;
        return kSuccess;
    });
}

int Table::startOptimization(bool lockFile) {
    return guard([&] {
        requireWritable();
        if (mode_ == OpenMode::Exclusive || optimizing_)
            return kSuccess;
        commitPending();
        if (lockFile) {
            const bool lockedBefore = fileLocked_;
            if (const int code = this->lockFile(); code != kSuccess)
                return code;
            optimizationLocked_ = !lockedBefore;   // a lock the caller took stays the caller's
            deferIndex(true);
        }
        optimizing_ = true;
        return kSuccess;
    });
}

// Holding index changes back is marked on disk before the first one is held,
// so that a crash is seen by the next open even while other connections keep
// the table open (their writer marks would hide it).
void Table::deferIndex(bool on) {
    if (!index_)
        return;
    if (on && !index_->locks().tryLock(lockslot::kDeferred, LockKind::Write))
        return;   // another connection holds changes back: ours are written as they come
    withTreeLock(LockKind::Write, [&] {
        index_->setDeferredMarker(on);
        index_->flush();
        return kSuccess;
    });
    index_->setDeferred(on);
    if (!on)
        index_->locks().unlock(lockslot::kDeferred);
}

int Table::endOptimization() {
    return guard([&] {
        if (!optimizing_)
            return kSuccess;
        commitPending();
        // Rows and memos reach the disk before the index that points at them.
        dbf_->file().syncData();
        if (memo_)
            memo_->file().syncData();
        if (index_ && index_->deferred()) {
            deferIndex(false);
            index_->file().syncData();
        }
        optimizing_ = false;
        if (std::exchange(optimizationLocked_, false) && fileLocked_) {
            dbf_->locks().unlock(lockslot::kFile);
            fileLocked_ = false;
        }
        return kSuccess;
    });
}

int Table::StartOptimization(const std::vector<Table*>& tables, bool lockFiles) {
    for (std::size_t i = 0; i < tables.size(); ++i) {
        if (const int code = tables[i]->startOptimization(lockFiles); code != kSuccess) {
            for (std::size_t k = 0; k < i; ++k)
                tables[k]->endOptimization();
            return code;
        }
    }
    return kSuccess;
}

int Table::reindex() {
    return guard([&] {
        rewriteExclusively([&](const std::vector<TagDef>& defs) {
            if (index_)
                rebuild(defs);
        });
        return kSuccess;
    });
}

void Table::rewriteExclusively(const std::function<void(const std::vector<TagDef>&)>& body) {
    requireWritable();
    commitPending();
    if (!takeExclusiveForRebuild())
        throw Error(kLocked, "\"" + alias_ + "\" is open in another connection");
    const std::vector<TagDef> defs = index_ ? index_->tags() : std::vector<TagDef>{};
    // The old index keeps its writer marker: a crash before the new one is in
    // place is then seen as a crash, and the next open rebuilds.
    writer_ = false;
    try {
        body(defs);
    } catch (...) {
        shareAgain();
        throw;
    }
    shareAgain();
    load(0);
}

// Back to the open mode after a rewrite, and to writing the index again.
void Table::shareAgain() {
    if (mode_ != OpenMode::Exclusive)
        dbf_->locks().tryLock(lockslot::kOpen, LockKind::Read);
    if (index_)
        markWriter();
}

int Table::pack() {
    return guard([&] {
        if (path_.empty())
            throw Error(kErrWrite, "a temporary table is not packed");
        rewriteExclusively([&](const std::vector<TagDef>& defs) {
            rewriteFiles(DbfHeader::Read(dbf_->file()), true, [&] { return defs; });
        });
        return kSuccess;
    });
}

int Table::compactMemo() {
    return guard([&] {
        if (path_.empty())
            throw Error(kErrWrite, "a temporary table is not compacted");
        if (!memo_)
            return kSuccess;
        rewriteExclusively([&](const std::vector<TagDef>& defs) {
            rewriteFiles(DbfHeader::Read(dbf_->file()), false, [&] { return defs; });
        });
        return kSuccess;
    });
}

int Table::restructure(std::vector<FieldInfo> fields, const std::vector<TagInfo>& tags) {
    return guard([&] {
        if (path_.empty())
            throw Error(kErrWrite, "a temporary table is not restructured");
        const DbfHeader old = DbfHeader::Read(dbf_->file());
        DbfHeader layout = DbfHeader::ForFields(std::move(fields));
        // Numbering and stamps go on from where they were, so no ID is given twice.
        layout.lastStamp = old.lastStamp;
        for (std::size_t i = 0; i < layout.fields.size(); ++i)
            if (const int was = old.fieldIndex(layout.fields[i].name); was >= 0)
                layout.nextIds[i] = old.nextIds[static_cast<std::size_t>(was)];
        rewriteExclusively([&](const std::vector<TagDef>&) {
            rewriteFiles(layout, false, [&] { return declare(tags); });
        });
        declared_ = tags;
        return kSuccess;
    });
}

// Sizes the record buffers for the table's current layout, on no record.
void Table::useLayout() {
    record_.assign(dbf_->header().recordLength, ' ');
    load(0);
}

void Table::copyRow(const DbfHeader& from, const char* row, const DbfHeader& to, char* out, MemoFile* memoOut) {
    const bool sameLayout = from.recordLength == to.recordLength && from.fields.size() == to.fields.size();
    out[0] = row[0];
    for (const FieldInfo& f : to.fields) {
        const int was = sameLayout ? static_cast<int>(&f - to.fields.data()) : from.fieldIndex(f.name);
        const FieldInfo* source = was >= 0 ? &from.fields[static_cast<std::size_t>(was)] : nullptr;
        if (!source || source->type != f.type || source->length != f.length) {
            codec::SetBlank(f, out);
            continue;
        }
        std::copy_n(row + source->offset, f.length, out + f.offset);
        if (f.isMemo() && memoOut && memo_) {
            MemoFile::Type type;
            const std::string data = memo_->read(codec::GetMemoBlock(*source, row), &type);
            codec::SetMemoBlock(f, out, memoOut->write(type, data, engine_.lockWaitMs));
        }
    }
}

void Table::rewriteFiles(const DbfHeader& layout, bool dropDeleted,
                         const std::function<std::vector<TagDef>()>& tagsFor) {
    const std::string freshDbf = path_ + ".new";
    const std::string fpt = Sibling(path_, ".fpt");
    const std::string freshFpt = fpt + ".new";
    const std::string cdx = Sibling(path_, ".cdx");
    ::unlink(freshDbf.c_str());
    ::unlink(freshFpt.c_str());
    const DbfHeader old = DbfHeader::Read(dbf_->file());
    DbfHeader header = layout;
    header.recordCount = 0;
    auto fresh = std::make_unique<DbfFile>(DbfFile::Create(freshDbf, header));
    fresh->locks().tryLock(lockslot::kOpen, LockKind::Write);   // ours before it has the table's name
    std::unique_ptr<MemoFile> freshMemo;
    if (header.hasMemo()) {
        File file = File::Create(freshFpt);
        MemoFile::Initialise(file);
        freshMemo = std::make_unique<MemoFile>(std::move(file));
    }
    std::vector<char> row(old.recordLength), out(header.recordLength);
    for (std::uint32_t r = 1; r <= old.recordCount; ++r) {
        dbf_->read(r, row.data());
        if (dropDeleted && row[0] == '*')
            continue;
        copyRow(old, row.data(), header, out.data(), freshMemo.get());
        fresh->appendRaw(out.data());
    }
    fresh->file().syncData();
    FileMoves moves;
    if (freshMemo) {
        freshMemo->file().syncData();
        moves.emplace_back(freshFpt, fpt);
    }
    // The old files stay open, and locked, until the new ones have their names;
    // until then a failure puts them back.
    std::unique_ptr<DbfFile> oldDbf = std::exchange(dbf_, std::move(fresh));
    std::unique_ptr<MemoFile> oldMemo = std::exchange(memo_, std::move(freshMemo));
    const std::string selected = selected_ ? selected_->def().name : "";
    bool indexed = false;
    try {
        useLayout();
        const std::vector<TagDef> defs = tagsFor();
        indexed = !defs.empty();
        if (indexed) {
            buildIndex(defs);
            moves.emplace_back(cdx + ".new", cdx);
        }
        moves.emplace_back(freshDbf, path_);
        SwapFiles(path_ + ".swap", moves);
    } catch (...) {
        dbf_ = std::move(oldDbf);
        memo_ = std::move(oldMemo);
        useLayout();
        index_.reset();
        if (PathId(cdx) != FileId{})
            reopenIndex(selected);
        // Once the journal is down the swap belongs to whoever opens the table
        // next, and the new files are its sources.
        if (PathId(path_ + ".swap") == FileId{})
            for (const std::string& leftover : {freshDbf, freshFpt, cdx + ".new"})
                ::unlink(leftover.c_str());
        throw;
    }
    dbf_->file().renamed(path_);
    if (memo_)
        memo_->file().renamed(fpt);
    else if (oldMemo)
        ::unlink(fpt.c_str());   // no memo column is left to need it
    if (indexed) {
        reopenIndex(selected);
        return;
    }
    // No tags are left: an old index would only be rebuilt into a wrong one.
    index_.reset();
    bindTags("");
    ::unlink(cdx.c_str());
}

int Table::zap() {
    return guard([&] {
        rewriteExclusively([&](const std::vector<TagDef>& defs) {
            dbf_->clear();
            if (memo_)
                MemoFile::Initialise(memo_->file());
            if (index_)
                rebuild(defs);
        });
        return kSuccess;
    });
}

int Table::flush(bool toDisk) {
    return guard([&] {
        commitPending();
        if (index_ && index_->deferred())
            withTreeLock(LockKind::Write, [&] {
                index_->flush();
                return kSuccess;
            });
        if (toDisk && mode_ != OpenMode::ReadOnly) {
            dbf_->file().syncData();
            if (memo_)
                memo_->file().syncData();
            if (index_)
                index_->file().syncData();
        }
        return kSuccess;
    });
}

std::vector<std::pair<std::string, std::vector<IndexEntry>>> Table::tagContents() {
    std::vector<std::pair<std::string, std::vector<IndexEntry>>> out;
    for (auto& t : tags_)
        withTreeLock(LockKind::Read, [&] {
            out.emplace_back(t->def().name, t->tree().all());
            return kSuccess;
        });
    return out;
}

const RowSource* Table::source(std::string_view alias) const {
    if (alias.empty())
        return this;
    std::string upper(alias);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper == alias_ ? this : nullptr;
}

} // namespace xb
