#pragma once
// One open table with its index and memo files, as the catalogue's table
// classes use it: navigation in record or tag order, seeks, field access,
// appends and edits that keep every tag current, deletion marks and locks.
// Public calls return engine codes and leave a failure's text in the engine.

#include "platform/xbase/DateTime.h"
#include "platform/xbase/DbfFile.h"
#include "platform/xbase/Engine.h"
#include "platform/xbase/ExprScope.h"
#include "platform/xbase/IndexFile.h"
#include "platform/xbase/MemoFile.h"
#include "platform/xbase/Tag.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xb {

class Table : public RowSource, public ExprScope {
public:
    // Creates the files (failing when the table exists) and opens them in the engine's mode.
    static std::unique_ptr<Table> Create(Engine& engine, const std::string& path, std::vector<FieldInfo> fields,
                                         const std::vector<TagInfo>& tags);
    // `declared`: the tags the owner expects; an index that lacks them, or is
    // missing, foreign or damaged, is rebuilt when the open is exclusive (or can
    // become so for the rebuild), else the open fails with kErrIndex.
    static std::unique_ptr<Table> Open(Engine& engine, const std::string& path,
                                       const std::vector<TagInfo>* declared = nullptr);
    // A table without a name in the engine's private folder, gone when closed.
    static std::unique_ptr<Table> CreateTemp(Engine& engine, std::vector<FieldInfo> fields,
                                             const std::vector<TagInfo>& tags);
    ~Table() override;
    // Null and the code in the engine when an open or create fails.
    static std::unique_ptr<Table> Try(Engine& engine, const std::function<std::unique_ptr<Table>()>& make);

    // Metadata
    Engine& engine() const noexcept { return engine_; }
    const std::string& alias() const noexcept { return alias_; }
    const std::vector<TagDef>& tagDefs() const noexcept;
    const TagDef* tagDef(const std::string& name) const;   // null when there is no such tag
    bool readOnly() const noexcept { return mode_ == OpenMode::ReadOnly; }
    const std::vector<FieldInfo>& fields() const noexcept { return dbf_->header().fields; }
    std::uint32_t recordCount();

    // Navigation in the selected order; 0, kEof, kBof, kAfter or a failure.
    int selectTag(const std::string& name);   // empty: record order
    int top();
    int bottom();
    int go(std::uint32_t recno);
    int skip(long count = 1);
    // Character tags: the text is a prefix; numeric tags: the text of a number.
    int seek(std::string_view key);
    int seek(double key);
    // The next entry after the current one when its key still equals `key`.
    int seekNext(std::string_view key);
    // Relations follow a parent row by the value of an expression: the first or
    // last entry whose key matches it (a prefix for character tags), or the next
    // or previous one; kAfter, kEof or kBof when no such entry is there.
    enum class Match { First, Last, Next, Previous };
    int seekMatch(const ExprValue& value, Match which);
    // Visits a tag's entries from `low` (empty: the first) while their keys, cut
    // to the length of `high`, are not above it (empty: to the last). Reads no
    // rows: what a visit needs beyond the key comes from the tag's payload.
    int scanTag(const std::string& name, const std::string& low, const std::string& high,
                const std::function<void(const IndexEntry&)>& visit);
    // Puts record numbers in the selected tag's order (record order without a
    // tag), leaving out those the tag's filter leaves out. Moves off the current record.
    int orderByTag(std::vector<std::uint32_t>& recnos);
    // The payload of the selected tag's current entry as the walk reached it
    // (see EntryPayload), empty without a selected tag or a current entry.
    std::string_view currentPayload() const noexcept;
    // Rows this connection has read from the table file.
    std::uint64_t recordReads() const noexcept { return recordReads_; }
    bool eof() const noexcept { return eof_; }
    bool bof() const noexcept { return bof_; }
    std::uint32_t recno() const override { return recno_; }
    bool deleted() const override { return recno_ != 0 && record_[0] == '*'; }

    // Fields of the current record. The getters never throw: a column that is
    // missing or holds no such value, or a damaged memo, gives the empty value
    // and leaves the code and its text in the engine (clear it first to tell an
    // empty value from a failure).
    int fieldIndex(std::string_view name) const override;
    ExprValue fieldValue(int index) const override;
    std::string text(std::string_view field) const noexcept;
    std::int64_t int64(std::string_view field) const noexcept;
    double number(std::string_view field) const noexcept;
    DateTime dateTime(std::string_view field) const noexcept;
    std::string memo(std::string_view field) const noexcept;
    int setText(std::string_view field, std::string_view value);
    int setInt64(std::string_view field, std::int64_t value);
    int setNumber(std::string_view field, double value);
    int setDateTime(std::string_view field, DateTime value);
    int setMemo(std::string_view field, std::string_view value);
    // Copies the stored bytes of a date-time column to another ('7' and 'T' alike).
    int copyRaw(std::string_view to, const Table& from, std::string_view field);

    // Writes
    int appendStart();                 // a blank record to fill
    // Both return kUnique, storing nothing, when a unique tag holds one of the
    // row's keys for another record; the row stays to be changed and tried again.
    int append();                      // adds it; IDs and stamps are read back after
    int write();                       // the current record's changes
    int deleteRecord();
    int recall();
    void storeGivenIds(bool on) noexcept { storeGivenIds_ = on; }

    // Locks held across calls until unlock().
    int lockRecord(std::uint32_t recno);
    int lockFile();
    int unlock();

    // Bulk writing on a shared open: with `lockFile` the table is locked for the
    // run (other connections' writes wait for the lock wait, then fail with
    // kLocked) and index changes are held back until endOptimization(). Without
    // the lock others may change the trees, so changes are written as they come.
    int startOptimization(bool lockFile);
    // Writes what was held back, puts every file of the table on the disk and
    // releases the lock the optimisation took.
    int endOptimization();
    bool optimizing() const noexcept { return optimizing_; }
    // Starts the optimisation of every table or of none: a table that cannot be
    // locked in time ends those already started, and its code is returned.
    static int StartOptimization(const std::vector<Table*>& tables, bool lockFiles);

    int reindex();
    // Removes the rows marked deleted and their memos for good. Needs the table
    // to itself; the files are replaced in one step, so a failure or a crash
    // leaves either the old table or the packed one.
    int pack();
    // Rewrites the memo file with only the memos that rows still point to,
    // deleted rows included; the files are replaced in one step, as by pack.
    int compactMemo();
    // Gives the table new columns and tags: columns kept by name (same type and
    // length) keep their values, new ones start blank, dropped ones go. New
    // files are written and then put in place together; a failure on the way
    // leaves the table as it was.
    int restructure(std::vector<FieldInfo> fields, const std::vector<TagInfo>& tags);
    // Removes every row.
    int zap();
    // Writes index changes held back by exclusive use; with `toDisk`, also waits
    // until every file of the table is on the disk.
    int flush(bool toDisk = false);
    // Every tag's entries, for comparing with a rebuild.
    std::vector<std::pair<std::string, std::vector<IndexEntry>>> tagContents();

    // ExprScope
    const RowSource* source(std::string_view alias) const override;
    const Calculations* calculations() const override { return &engine_.calculations(); }

private:
    Table(Engine& engine, OpenMode mode, DbfFile dbf, std::string path);

    int guard(const std::function<int()>& body);
    Tag* findTag(const std::string& name) const;
    int seekEncoded(const std::string& key, Match which);
    const FieldInfo& field(std::string_view name) const;
    // The value `read` gives, or the empty value with the failure left in the engine.
    template <typename T>
    T reported(const std::function<T()>& read) const noexcept;
    std::string memoText(const FieldInfo& f) const;
    char* editable(std::string_view name, const FieldInfo*& info);
    void openIndex(const std::vector<TagInfo>* declared);
    void openMemo();
    void bindTags(const std::string& selected);
    void rebuild(const std::vector<TagDef>& defs);
    std::vector<TagDef> declare(const std::vector<TagInfo>& tags);
    bool takeExclusiveForRebuild();
    void markWriter();
    void releaseWriter() noexcept;
    int treeLockWait() const;
    void markDamaged(LockKind held, bool locking) noexcept;
    void rebuildIfDamaged() noexcept;
    bool replaced() const;
    void reopen();
    // Copies the rows (without the deleted ones with `dropDeleted`) into new
    // files of `layout`, with their memos and an index of the tags `tagsFor`
    // declares on the new layout, and puts the new files in place together.
    void rewriteFiles(const DbfHeader& layout, bool dropDeleted, const std::function<std::vector<TagDef>()>& tagsFor);
    void copyRow(const DbfHeader& from, const char* row, const DbfHeader& to, char* out, MemoFile* memoOut);
    void useLayout();
    void shareAgain();
    void buildIndex(const std::vector<TagDef>& defs);
    void reopenIndex(const std::string& selected);
    // The table to itself for a rebuild or rewrite, then back to the open mode.
    void rewriteExclusively(const std::function<void(const std::vector<TagDef>&)>& body);

    int load(std::uint32_t recno);
    int loadCursor();
    int commitPending();
    void writeRecord();
    void updateTags(const std::vector<std::optional<IndexEntry>>& before, std::uint32_t recno);
    std::vector<std::optional<IndexEntry>> currentEntries();
    // kUnique when a unique tag holds a key of the current row for another
    // record than `own` (0 for a row being appended).
    int checkUnique(const std::vector<std::optional<IndexEntry>>& before, std::uint32_t own);
    // Checks the unique tags, writes the row with `writeRow` (which gives the
    // record number of an appended one) and brings the tags in step, all under
    // one write lock of the trees, so no other connection adds a key between
    // the check and the entry. A failure of the row's own write leaves the
    // trees untouched and is not taken for damage.
    int writeWithTags(const std::vector<std::optional<IndexEntry>>& before, std::uint32_t own,
                      const std::function<int(std::uint32_t&)>& writeRow);
    // Runs `body` under the table file's append lock: record count, ID and stamp counters.
    int underAppendLock(const std::function<void()>& body);
    int withTreeLock(LockKind kind, const std::function<int()>& body);
    // A read of the trees that may run again from the start: first on the
    // pages at hand without the tree lock, then, when that cannot finish, under
    // it. A step of a walk already under way stays on the files it began on even
    // when another program has put new ones in their place since; the next
    // positioning call moves to the new files.
    int readTree(const std::function<int()>& body, bool continuesWalk = false);
    int requireWritable();
    int lockForWrite(std::uint32_t recno, bool& tookLock);
    // Keeps a whole-file lock of another connection out while this one appends.
    int holdFileForAppend(bool& tookLock);
    void deferIndex(bool on);

    Engine& engine_;
    OpenMode mode_;
    std::string path_;
    std::string alias_;
    std::unique_ptr<DbfFile> dbf_;
    std::unique_ptr<IndexFile> index_;
    std::unique_ptr<MemoFile> memo_;
    std::vector<std::unique_ptr<Tag>> tags_;
    Tag* selected_ = nullptr;
    BTree::Cursor cursor_;
    std::uint64_t cursorChanges_ = 0;
    std::optional<std::vector<TagInfo>> declared_;
    bool writer_ = false;

    std::vector<char> record_;
    std::vector<char> original_;
    std::uint32_t recno_ = 0;
    std::uint64_t recordReads_ = 0;
    bool changed_ = false;
    bool appending_ = false;
    bool eof_ = true;
    bool bof_ = true;
    bool storeGivenIds_ = false;
    std::vector<std::uint32_t> recordLocks_;
    bool fileLocked_ = false;
    bool optimizing_ = false;
    bool optimizationLocked_ = false;
};

} // namespace xb
