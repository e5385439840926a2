#include "catalogue/storage/DBAssetTable.h"

#include "catalogue/storage/DBResult.h"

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
