#include "catalogue/storage/DBAssetTable.h"

#include "catalogue/storage/DBAssetColumns.h"
#include "catalogue/storage/DBConnectionCore.h"
#include "catalogue/storage/DBResult.h"
#include "catalogue/storage/DBTableManager.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"
#include "platform/xbase/CaseFold.h"
#include "platform/xbase/Errors.h"

namespace {

// The field-set tables beside the asset table itself (field-set table ID 0).
struct SubTableName {
    LONGLONG id;
    const char* name;
};
constexpr SubTableName kSubTables[] = {
    {1, "AssetExif"}, {2, "ExifImage"}, {3, "ExifGPS"}, {4, "AssetMedia"}, {5, "AssetIPTC"},
};

// Date columns walked by the date look-ups, each with a tag of its own name.
constexpr const char* kIndexedDates[] = {"EXIFDATE", "QELDATE", "FTMODIFIED", "FTCREATED", "RECCREDATE"};

} // namespace

CDBAssetTable::CDBAssetTable(CDBConnectionCore& core) : CDBTableBase(core, Schema()) {
    for (const SubTableName& sub : kSubTables)
        m_subTables.emplace(sub.id, std::make_unique<CDBSubTableBase>(core, sub.id, sub.name));
}

DBTableSchema CDBAssetTable::Schema() {
    using namespace dbschema;
    DBTableSchema s{"Asset",
                    {AutoId("ASSET_ID"),  Id("FILE_TP_ID"),    Id("FOLDER_ID"),     Id("IMAGE_TYPE"),
                     Text("NAME", 254),   Int("CRC"),          Int("SORT_ORDER"),   Id("SIZE"),
                     Int("WIDTH"),        Int("HEIGHT"),       Int("BPP"),          Int("NUM_PAGES"),
                     Int("ATTRS"),        Int("RATING"),       Time("FTMODIFIED"),  Time("FTCREATED"),
                     Time("FTACCESSED"),  Time("QELDATE"),     Time("EXIFDATE"),    Time("LMTSCNCMPL"),
                     Time("RECCREDATE"),  Time("RAWDATE"),     Time("QELDBLMT"),    Flag("ISREADONLY"),
                     Flag("ISHIDDEN"),    Flag("HASASAUDIO"),  Flag("HASEMCPROF"),  Flag("HASEXIFSCN"),
                     Flag("TAGGED"),      Flag("RPPUSED"),     Flag("ISTHMBROT"),   Flag("QELDBUPOFF"),
                     Flag("HASQELDBSC"),  Flag("QELONLINE"),   Flag("IMGEDITED"),   Flag("DEVELOPED"),
                     Flag("GEOLUNDONE"),  Flag("ISORPHAN"),    Flag("RSVDBOOL1"),   Flag("RSVDBOOL2"),
                     Flag("RSVDBOOL3"),   Int("RSVDINT1"),     Int("RSVDINT2"),     Int("RSVDINT3"),
                     Id("MDDIRTY"),       Memo("CAPTION"),     Memo("NOTES"),       Text("AUTHOR", 254),
                     Text("LABEL", 128),  Memo("RPP"),         Memo("SNAPSHOTS"),   Memo("RSVDMEMO1"),
                     Stamp()},
                    IdTags("ASSET_ID")};
    s.tags.insert(s.tags.end(),
                  {
                      {"NAME_TAG", "LEFT(UPPER(NAME), 240)", "", false},
                      {"FN_TAG", "STRZERO(FOLDER_ID,17)+LEFT(UPPER(NAME),223)", "", false},
                      {"F_ID_TAG", "FOLDER_ID", "", false},
                      {"FTYPID_TAG", "FILE_TP_ID", "", false},
                      {"TAGGEDTAG", "TAGGED", "TAGGED > 0 .AND. .NOT. DELETED()", false},
                      {"ONLINE_TAG", "QELONLINE", "QELONLINE = 0", false},
                      {"DBUPOFFTAG", "QELDBUPOFF", "", false},
                  });
    for (const char* date : kIndexedDates)
        s.tags.push_back({date, date, "", false});
    return s;
}

CDBSubTableBase* CDBAssetTable::GetSubTable(LONGLONG fieldSetTableId) const {
    const auto found = m_subTables.find(fieldSetTableId);
    return found == m_subTables.end() ? nullptr : found->second.get();
}

int CDBAssetTable::Open(const std::string& name, int flags) {
    int code = CDBTableBase::Open(name, flags);
    for (auto it = m_subTables.begin(); code == dbresult::kDone && it != m_subTables.end(); ++it)
        code = it->second->OpenOwn(flags);
    return code;
}

int CDBAssetTable::Close() {
    int code = CDBTableBase::Close();
    for (auto& [id, sub] : m_subTables)
        if (const int closed = sub->Close(); code == dbresult::kDone)
            code = closed;
    return code;
}

int CDBAssetTable::CreateWithSubTables() {
    // The sub-tables first: opening the asset table opens them.
    int code = dbresult::kDone;
    for (auto it = m_subTables.begin(); code == dbresult::kDone && it != m_subTables.end(); ++it)
        code = it->second->Create();
    return code == dbresult::kDone ? Create() : code;
}

namespace {

// The key of "FN_TAG" for a folder and a name: the folder as 17 digits and the
// upper-cased name cut or blank-padded to the rest of the key.
std::string FolderNameKey(LONGLONG folderId, const std::string& nameUtf8) {
    constexpr std::size_t kNameBytes = 223;
    std::string name = xb::UpperUtf8(nameUtf8).substr(0, kNameBytes);
    name.resize(kNameBytes, ' ');
    return text::Format("%017I64d", folderId) + name;
}

} // namespace

int CDBAssetTable::FindIDByName(LONGLONG folderId, std::u16string_view name, LONGLONG& id) {
    xb::Table* t = GetData();
    // The column keeps no trailing blanks: a name that has them is sought as
    // stored, so that adding it again is refused instead of making a twin row.
    std::string wanted = text::ToUtf8(name);
    wanted.erase(wanted.find_last_not_of(' ') + 1);
    bool found = false;
    // Names that differ only in case share the key: the exact one is the asset.
    const int code = ForEachKeyed("FN_TAG", FolderNameKey(folderId, wanted), [&] {
        std::string stored = t->text("NAME");
        stored.erase(stored.find_last_not_of(' ') + 1);
        found = !t->deleted() && stored == wanted;
        if (found)
            id = t->int64("ASSET_ID");
        return !found;
    });
    return code != dbresult::kDone ? code : found ? dbresult::kDone : dbresult::kNotFound;
}

int CDBAssetTable::CountInFolder(LONGLONG folderId, LONGLONG& count) {
    count = 0;
    return ForEachKeyed("F_ID_TAG", text::Format("%I64d", folderId), [&] {
        count += GetData()->deleted() ? 0 : 1;
        return true;
    });
}

int CDBAssetTable::SetAssetFolder(LONGLONG assetId, LONGLONG folderId) {
    return ChangeRowByID("ID_ND_TAG", assetId, [&](xb::Table& t) {
        const int code = t.setInt64("FOLDER_ID", folderId);
        return code == xb::kSuccess ? t.write() : code;
    });
}

int CDBAssetTable::HasFieldSetRow(LONGLONG assetId, LONGLONG fieldSetTableId) {
    CDBSubTableBase* sub = GetSubTable(fieldSetTableId);
    int found = 0;
    if (sub && sub->IsOpen())
        sub->RecordExists(assetId, found, false);
    return found;
}

int CDBAssetTable::DeleteRecordByID(LONGLONG id, DWORD notify) {
    for (auto& [fsTableId, sub] : m_subTables)
        if (const int code = sub->DeleteByID(id); code != dbresult::kDone && code != dbresult::kNotFound)
            return code;
    if (const int code = DeleteByID(id); code != dbresult::kDone)
        return code;
    if (CDBTableManager* tables = Core().GetTableManager())
        tables->FireUpdateNotification(kAllChanges, notify);
    return dbresult::kDone;
}

namespace {

// The columns that say which file a row is.
constexpr ULONGLONG kIdentityMask =
    AssetField::Bit(AssetField::FileTypeId) | AssetField::Bit(AssetField::FolderId) | AssetField::Bit(AssetField::Name);

constexpr LONGLONG kFolderEntryType = 1;

} // namespace

void CDBAssetTable::ReadIdentity(CDBAssetRec& rec) const {
    rec.assetId = LONG(ReadInt64("ASSET_ID"));
    rec.ts = ReadTimestamp("TS");
}

int CDBAssetTable::ReadByID(LONGLONG id, ULONGLONG mask, CDBAssetRec& rec, bool seek) {
    if (!GetData())
        return dbresult::kNoEngine;
    if (seek)
        if (const int code = SeekID("ID_ND_TAG", id); code != dbresult::kDone)
            return code;
    ReadIdentity(rec);
    // Only what was read counts as loaded: the join counts and the folder path
    // come from other tables.
    mask &= dbasset::ColumnMask();
    dbasset::ReadColumns(*this, mask, rec);
    rec.validMask |= mask;
    return dbresult::kDone;
}

int CDBAssetTable::Append(CDBAssetRec& rec) {
    xb::Table* t = GetData();
    const ULONGLONG mask = (rec.validMask | kIdentityMask) & dbasset::ColumnMask();
    const int code = Guard([&] {
        int step = t->appendStart();
        if (step == xb::kSuccess)
            step = dbasset::WriteColumns(*this, mask, rec);
        return step == xb::kSuccess ? t->append() : step;
    });
    if (code != dbresult::kDone)
        return code;
    ReadIdentity(rec);
    rec.validMask |= mask;
    rec.changedMask = 0;
    return code;
}

int CDBAssetTable::AddRecord(CDBAssetRec& rec) {
    LONGLONG existing = 0;
    const int code = AppendUnlessFound([&] { return FindIDByName(rec.folderId, rec.name.AsView(), existing); },
                                       [&] { return Append(rec); });
    if (code == dbresult::kExists)
        Core().ReportEvent("Duplicate Asset Name Check",
                           text::Format("%s is asset %I64d of folder %d", text::ToUtf8(rec.name.AsView()).c_str(), existing,
                                        int(rec.folderId)));
    if (code == dbresult::kDone)
        if (CDBTableManager* tables = Core().GetTableManager())
            tables->FireUpdateNotification(kAssetChanges, 1);
    return code;
}

int CDBAssetTable::Rewrite(CDBAssetRec& rec, const CDBTimestamp* stamp) {
    const int code = RewriteCurrent(stamp, [&] {
        rec.assetId = LONG(ReadInt64("ASSET_ID"));
        return Guard([&] { return dbasset::WriteColumns(*this, rec.changedMask & dbasset::ColumnMask(), rec); });
    }, rec.ts);
    if (code == dbresult::kDone)
        rec.changedMask = 0;
    return code;
}

int CDBAssetTable::EditRecord(CDBAssetRec& rec) {
    if (const int code = SeekID("ID_ND_TAG", rec.assetId); code != dbresult::kDone)
        return code;
    const CDBTimestamp stamp = rec.ts;
    return Rewrite(rec, &stamp);
}

int CDBAssetTable::UpdateRecord(CDBAssetRec& rec) {
    LONGLONG id = 0;
    const int found = rec.assetId != 0 ? SeekID("ID_ND_TAG", rec.assetId)
                                       : FindIDByName(rec.folderId, rec.name.AsView(), id);
    return found == dbresult::kDone ? Rewrite(rec, nullptr) : found;
}

int CDBAssetTable::GetFolderAssets(LONGLONG folderId, bool withFolderEntries, CollectionClass<CDBAssetRec>& assets) {
    xb::Table* t = GetData();
    // "FN_TAG" keys start with the folder: its rows lie together in name order.
    return ForEachKeyed("FN_TAG", text::Format("%017I64d", folderId), [&] {
        if (t->deleted() || (!withFolderEntries && t->int64("FILE_TP_ID") == kFolderEntryType))
            return true;
        auto rec = std::make_unique<CDBAssetRec>(t->int64("ASSET_ID"));
        ReadByID(0, dbasset::ColumnMask(), *rec, false);
        if (assets.Add(rec->GetRecordId(), rec.get()))
            rec.release();
        return true;
    });
}
