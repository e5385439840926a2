#include "catalogue/storage/DBTableBase.h"

#include "catalogue/storage/DBConnectionCore.h"
#include "catalogue/storage/DBResult.h"
#include "catalogue/storage/DBTimeColumn.h"
#include "platform/fs/FileTime.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"
#include "platform/xbase/Errors.h"
#include "platform/xbase/KeyEncoder.h"

CDBTableBase::CDBTableBase(CDBConnectionCore& core, DBTableSchema schema) : m_core(core), m_schema(std::move(schema)) {}

CDBTableBase::~CDBTableBase() = default;

std::string CDBTableBase::PathOf(const std::string& name) const { return m_core.GetCatalogPathA() + name + ".dbf"; }

std::string CDBTableBase::GetFileName() const { return PathOf(m_schema.name); }

int CDBTableBase::Open(const std::string& name, int flags) {
    xb::Engine* engine = m_core.GetEngine();
    if (!engine)
        return dbresult::kNoEngine;
    m_table.reset();
    const std::string path = PathOf(name);
    auto table = xb::Table::Try(*engine, [&] { return xb::Table::Open(*engine, path, &m_schema.tags); });
    if (!table)
        return MapEngineCode(engine->errorCode());
    if (const std::string fault = m_schema.Mismatch(table->fields()); !fault.empty()) {
        engine->setError(xb::kErrData, fault);
        return MapEngineCode(xb::kErrData);
    }
    m_table = std::move(table);
    m_table->storeGivenIds(m_keepGivenIds);
    return (flags & kOpenRebuildIndexes) ? Reindex() : dbresult::kDone;
}

int CDBTableBase::Create() {
    if (const int code = CreateEmpty(m_core.GetCatalogPathA() + m_schema.name); code != dbresult::kDone)
        return code;
    return OpenOwn();
}

int CDBTableBase::CreateEmpty(const std::string& path) {
    xb::Engine* engine = m_core.GetEngine();
    if (!engine)
        return dbresult::kNoEngine;
    auto table = xb::Table::Try(*engine, [&] { return xb::Table::Create(*engine, path + ".dbf", m_schema.columns, m_schema.tags); });
    return table ? dbresult::kDone : MapEngineCode(engine->errorCode());
}

int CDBTableBase::Close() {
    if (!m_table)
        return dbresult::kDone;
    int code = m_table->flush();
    m_table.reset();
    return MapEngineCode(code);
}

int CDBTableBase::Flush() { return m_table ? MapEngineCode(m_table->flush(true)) : dbresult::kDone; }

int CDBTableBase::Reindex() { return m_table ? MapEngineCode(m_table->reindex()) : dbresult::kDone; }

int CDBTableBase::Pack() {
    if (!m_table)
        return dbresult::kDone;
    if (const int code = m_table->lockFile(); code != xb::kSuccess)
        return MapEngineCode(code);
    const int code = m_table->pack();
    m_table->unlock();
    return MapEngineCode(code);
}

DWORD CDBTableBase::GetRecordCount() { return m_table ? m_table->recordCount() : 0; }

const xb::TagDef* CDBTableBase::GetTag(const std::string& name) const {
    return m_table ? m_table->tagDef(name) : nullptr;
}

int CDBTableBase::Guard(const std::function<int()>& body) const {
    try {
        return MapEngineCode(body());
    } catch (const xb::Error& e) {
        if (xb::Engine* engine = m_core.GetEngine())
            engine->setError(e.code(), e.what());
        return MapEngineCode(e.code());
    }
}

LONGLONG CDBTableBase::ReadInt64(std::string_view column) const {
    LONGLONG value = 0;
    Guard([&] { value = m_table->int64(column); return xb::kSuccess; });
    return value;
}

BYTE CDBTableBase::ReadFlag(std::string_view column) const {
    const LONGLONG value = ReadInt64(column);
    return value == 1 ? 1 : value == -1 ? 255 : 0;
}

int CDBTableBase::WriteFlag(std::string_view column, BYTE value) {
    return Guard([&] { return m_table->setInt64(column, FlagToColumn(value)); });
}

std::u16string CDBTableBase::ReadText(std::string_view column) const {
    std::string text;
    Guard([&] { text = m_table->text(column); return xb::kSuccess; });
    text.erase(text.find_last_not_of(' ') + 1);
    return text::ToUtf16(text);
}

std::u16string CDBTableBase::ReadLongText(std::string_view column) const {
    std::string text;
    Guard([&] { text = m_table->memo(column); return xb::kSuccess; });
    return text::ToUtf16(text);
}

CDBTimestamp CDBTableBase::ReadTimestamp(std::string_view column) const {
    xb::DateTime value;
    Guard([&] { value = m_table->dateTime(column); return xb::kSuccess; });
    return ToTimestamp(value);
}

int CDBTableBase::MapEngineCode(int code) const { return m_core.MapEngineResult(code); }

std::string CDBTableBase::QuoteText(std::u16string_view text) {
    std::u16string spliced;
    for (const char16_t c : text) {
        if (c == u'"')
            spliced += u"\" + '\"' + \"";
        else
            spliced += c;
    }
    return "\"" + text::ToUtf8(spliced) + "\"";
}

namespace {

SYSTEMTIME BoundTime(const CDBTimestamp& bound, bool noConversion) {
    FILETIME time;
    bound.GetFileTime(time);
    if (!noConversion) {
        FILETIME utc;
        if (::LocalFileTimeToFileTime(&time, &utc))
            time = utc;
    }
    SYSTEMTIME out;
    CDBTimestamp(time).GetSystemTime(out);
    return out;
}

std::string DateTimeCall(const SYSTEMTIME& t) {
    return text::Format("DATETIME( %d, %d, %d, %d, %d, %d, %d)", int(t.wYear), int(t.wMonth), int(t.wDay), int(t.wHour),
                  int(t.wMinute), int(t.wSecond), int(t.wMilliseconds));
}

} // namespace

std::string CDBTableBase::DateTimeRangeText(const std::string& column, const CDBTimestamp& start,
                                            const CDBTimestamp& end, bool noConversion) {
    const bool hasStart = start.GetTicks() != 0;
    const bool hasEnd = end.GetTicks() != 0;
    if (hasStart && hasEnd)
        return "(" + column + " >= " + DateTimeCall(BoundTime(start, noConversion)) + " .AND. " + column +
               " <= " + DateTimeCall(BoundTime(end, noConversion)) + ")";
    if (hasStart)
        return column + " >= " + DateTimeCall(BoundTime(start, noConversion));
    if (hasEnd) {
        SYSTEMTIME lowest{};   // the empty start's time of day
        lowest.wYear = 1000;
        lowest.wMonth = 1;
        lowest.wDay = 1;
        return "(" + column + " > " + DateTimeCall(lowest) + " .AND. " + column + " <= " +
               DateTimeCall(BoundTime(end, noConversion)) + ")";
    }
    return {};
}

int CDBTableBase::CheckIDExists(const char* caller, const char* column, LONGLONG id) {
    if (!m_table)
        return dbresult::kNoTag;
    bool found = false;
    const std::string key = xb::EncodeNumberKey(double(id));
    const int code = m_table->scanTag("ID_ND_TAG", key, key, [&](const xb::IndexEntry&) { found = true; });
    if (code != xb::kSuccess)
        return MapEngineCode(code);
    if (!found)
        m_core.ReportEvent(caller, text::Format("%s %I64d is not in %s", column, id, m_schema.name.c_str()));
    return found ? dbresult::kDone : dbresult::kMissingRow;
}

int CDBTableBase::SeekID(const char* tag, LONGLONG id) {
    if (!m_table)
        return dbresult::kNoTag;
    if (const int code = m_table->selectTag(tag); code != xb::kSuccess)
        return MapEngineCode(code);
    const int code = m_table->seek(std::string_view(text::Format("%I64d", id)));
    return code == xb::kSuccess ? dbresult::kDone : code < 0 ? MapEngineCode(code) : dbresult::kNotFound;
}

int CDBTableBase::RecordExists(LONGLONG id, int& found, bool bySeek) {
    found = 0;
    if (!m_table)
        return dbresult::kNoTag;
    if (const int code = m_table->selectTag("ID_ND_TAG"); code != xb::kSuccess)
        return MapEngineCode(code);
    const int code = bySeek ? m_table->seek(double(id)) : m_table->seek(std::string_view(text::Format("%I64d", id)));
    found = code == xb::kSuccess ? 1 : 0;
    return MapEngineCode(code);
}

int CDBTableBase::ForEachRow(const char* tag, const std::function<int()>& visit) {
    if (!m_table)
        return dbresult::kNoEngine;
    if (const int code = m_table->selectTag(tag); code != xb::kSuccess)
        return MapEngineCode(code);
    for (int code = m_table->top(); !m_table->eof(); code = m_table->skip()) {
        if (code < 0)
            return MapEngineCode(code);
        if (const int visited = visit(); visited != dbresult::kDone)
            return visited;
    }
    return dbresult::kDone;
}

int CDBTableBase::ForEachKeyed(const char* tag, const std::string& key, const std::function<bool()>& visit) {
    if (!m_table)
        return dbresult::kNoEngine;
    return Guard([&] {
        if (const int selected = m_table->selectTag(tag); selected != xb::kSuccess)
            return selected;
        for (int step = m_table->seek(key);; step = m_table->seekNext(key)) {
            if (step != xb::kSuccess)
                return step < 0 ? step : xb::kSuccess;
            if (!visit())
                return xb::kSuccess;
        }
    });
}

int CDBTableBase::DeleteAllRecords() {
    if (!m_table)
        return dbresult::kDone;
    const int marked = ForEachRow("", [&] { return m_table->deleted() ? dbresult::kDone : MapEngineCode(m_table->deleteRecord()); });
    if (marked != dbresult::kDone)
        return marked;
    if (const int code = m_table->flush(); code != xb::kSuccess)
        return MapEngineCode(code);
    return Pack();
}

int CDBTableBase::ChangeRowByID(const char* tag, LONGLONG id, const std::function<int(xb::Table&)>& change) {
    if (const int code = SeekID(tag, id); code != dbresult::kDone)
        return code;
    return Guard([&] {
        if (const int locked = m_table->lockRecord(m_table->recno()); locked != xb::kSuccess)
            return locked;
        const int code = change(*m_table);
        m_table->unlock();
        return code;
    });
}

int CDBTableBase::DeleteByID(LONGLONG id) {
    return ChangeRowByID("ID_ND_TAG", id, [](xb::Table& t) { return t.deleteRecord(); });
}

int CDBTableBase::UndeleteByID(LONGLONG id) {
    return ChangeRowByID("ID_TAG", id, [](xb::Table& t) { return t.recall(); });
}

int CDBTableBase::AppendUnlessFound(const std::function<int()>& find, const std::function<int()>& append) {
    if (!m_table)
        return dbresult::kNoEngine;
    if (const int code = m_table->lockFile(); code != xb::kSuccess)
        return MapEngineCode(code);
    int code = find();
    code = code == dbresult::kDone ? dbresult::kExists : code == dbresult::kNotFound ? append() : code;
    m_table->unlock();
    return code;
}

void CDBTableBase::DisableAutoNumbering(bool disable) {
    m_keepGivenIds = disable;
    if (m_table)
        m_table->storeGivenIds(disable);
}

int CDBTableBase::LockForEdit(LONGLONG id, const CDBTimestamp& stamp) {
    if (const int code = SeekID("ID_ND_TAG", id); code != dbresult::kDone)
        return code;
    return LockCurrent(&stamp);
}

int CDBTableBase::LockCurrent(const CDBTimestamp* stamp) {
    if (const int code = m_table->lockRecord(m_table->recno()); code != xb::kSuccess)
        return MapEngineCode(code);
    // The row may have changed between the seek and the lock: read it again.
    if (const int code = m_table->go(m_table->recno()); code != xb::kSuccess) {
        m_table->unlock();
        return MapEngineCode(code);
    }
    if (stamp && ReadTimestamp("TS") != *stamp) {
        m_table->unlock();
        return dbresult::kStale;
    }
    return dbresult::kDone;
}

int CDBTableBase::CommitEdit(CDBTimestamp& stamp) {
    const int code = m_table->write();
    if (code == xb::kSuccess)
        stamp = ReadTimestamp("TS");
    m_table->unlock();
    return MapEngineCode(code);
}

int CDBTableBase::RewriteCurrent(const CDBTimestamp* stamp, const std::function<int()>& write, CDBTimestamp& newStamp) {
    if (const int code = LockCurrent(stamp); code != dbresult::kDone)
        return code;
    if (const int code = write(); code != dbresult::kDone) {
        m_table->unlock();
        return code;
    }
    return CommitEdit(newStamp);
}
