#pragma once
// The base of every catalogue table: one table file of the catalogue folder as
// its description declares it, opened on the connection's engine. Operations
// return catalogue codes; an engine failure is mapped through the connection
// core, which keeps the engine's number and text.

#include "catalogue/records/DBTimestamp.h"
#include "catalogue/storage/DBTableSchema.h"
#include "platform/types/WinTypes.h"
#include "platform/xbase/Table.h"

#include <memory>
#include <string>
#include <string_view>

class CDBConnectionCore;

class CDBTableBase {
public:
    // Open flags.
    static constexpr int kOpenRebuildIndexes = 0x1;

    CDBTableBase(CDBConnectionCore& core, DBTableSchema schema);
    virtual ~CDBTableBase();
    CDBTableBase(const CDBTableBase&) = delete;
    CDBTableBase& operator=(const CDBTableBase&) = delete;

    const DBTableSchema& GetSchema() const noexcept { return m_schema; }
    const std::string& GetName() const noexcept { return m_schema.name; }

    // Files. `name` is a table file name in the catalogue folder, without extension.
    virtual int Open(const std::string& name, int flags);
    int OpenOwn(int flags = 0) { return Open(m_schema.name, flags); }
    // New files of the description in the catalogue folder, opened; fails when they exist.
    int Create();
    // An empty table of the description at `path` (without extension), left closed.
    int CreateEmpty(const std::string& path);
    virtual int Close();
    int Flush();
    int Reindex();
    int Pack();

    // The engine's table for code that works on rows directly; null when closed.
    xb::Table* GetData() const noexcept { return m_table.get(); }
    bool IsOpen() const noexcept { return m_table != nullptr; }
    // The data file with folder and extension.
    std::string GetFileName() const;
    // Rows in the file, deleted ones included.
    DWORD GetRecordCount();
    const xb::TagDef* GetTag(const std::string& name) const;

    // Columns of the current row.
    LONGLONG ReadInt64(std::string_view column) const;
    // 1 stays 1, -1 reads 255, anything else 0.
    BYTE ReadFlag(std::string_view column) const;
    std::u16string ReadText(std::string_view column) const;
    std::u16string ReadLongText(std::string_view column) const;
    CDBTimestamp ReadTimestamp(std::string_view column) const;
    // 255 is stored as -1.
    int WriteFlag(std::string_view column, BYTE value);
    static LONGLONG FlagToColumn(BYTE value) noexcept { return value == 255 ? -1 : value; }

    // 50 → 1027, 20 → 1025, 80 → 1039, negative codes through the core (1015
    // with the engine's number and text kept), everything else → 1013.
    int MapEngineCode(int code) const;

    // A wide text as an expression literal: each double quote spliced out as
    // `" + '"' + "`, then UTF-8 in double quotes.
    static std::string QuoteText(std::u16string_view text);
    // A filter on a date-time column between two bounds (empty: no bound),
    // converted from local time to UTC unless `noConversion` is set.
    static std::string DateTimeRangeText(const std::string& column, const CDBTimestamp& start,
                                         const CDBTimestamp& end, bool noConversion);

    // 1013 when a live row has the ID, 1057 when none has, 1039 without the tag.
    // The table's position does not move. `caller` and `column` name the check in the log.
    int CheckIDExists(const char* caller, const char* column, LONGLONG id);
    // `found` 1 when a live row has the ID; 1013 also when none has. With
    // `bySeek` the ID is sought as a number, else as its "%I64d" text.
    int RecordExists(LONGLONG id, int& found, bool bySeek);
    int DeleteAllRecords();
    virtual int DeleteByID(LONGLONG id);
    virtual int DeleteRecordByID(LONGLONG id) { return DeleteByID(id); }
    int UndeleteByID(LONGLONG id);
    // Appends then store the ID a record brings instead of numbering it.
    void DisableAutoNumbering(bool disable = true);

protected:
    CDBConnectionCore& Core() const noexcept { return m_core; }
    // Positions on the row of `id` under `tag`; 1017 when there is none.
    int SeekID(const char* tag, LONGLONG id);
    // The row of `id` under `tag` found, locked, changed by `change` (an engine
    // code) and unlocked.
    int ChangeRowByID(const char* tag, LONGLONG id, const std::function<int(xb::Table&)>& change);
    // Visits every row in the order of `tag` (empty: record order) that the
    // tag's filter lets through; `visit` gives a catalogue code, and any but
    // 1013 ends the walk with it.
    int ForEachRow(const char* tag, const std::function<int()>& visit);
    // Visits the rows whose key under `tag` starts with `key`, in the tag's
    // order, deleted ones included, until `visit` gives false.
    int ForEachKeyed(const char* tag, const std::string& key, const std::function<bool()>& visit);
    // The edit protocol, first half: the live row of `id` found and locked, its
    // TS compared with `stamp` (1031 when they differ, the lock released).
    int LockForEdit(LONGLONG id, const CDBTimestamp& stamp);
    // The current row locked and read again; with `stamp`, its TS compared as above.
    int LockCurrent(const CDBTimestamp* stamp);
    // Second half: the changes written, the new TS read into `stamp`, the lock released.
    int CommitEdit(CDBTimestamp& stamp);
    // Both halves on the current row: locked (its TS compared with `stamp`
    // when given), changed by `write` (a catalogue code; on failure the lock is
    // released and nothing written), then written with its new TS in `newStamp`.
    int RewriteCurrent(const CDBTimestamp* stamp, const std::function<int()>& write, CDBTimestamp& newStamp);
    // Rows that must be unique (a thumbnail per asset, a name per folder): the
    // look-up `find` (1013 found, 1017 not) and then `append` run while the
    // table is locked against every other connection, so that two programs
    // adding the same row make one. 1016 when `find` found it.
    int AppendUnlessFound(const std::function<int()>& find, const std::function<int()>& append);
    // Runs a row access whose engine call may fail by throwing; its code, mapped.
    int Guard(const std::function<int()>& body) const;

private:
    std::string PathOf(const std::string& name) const;

    CDBConnectionCore& m_core;
    DBTableSchema m_schema;
    std::unique_ptr<xb::Table> m_table;
    bool m_keepGivenIds = false;
};
