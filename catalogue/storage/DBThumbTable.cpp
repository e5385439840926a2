#include "catalogue/storage/DBThumbTable.h"

#include "catalogue/storage/DBConnectionCore.h"
#include "catalogue/storage/DBResult.h"
#include "catalogue/storage/DBTableManager.h"
#include "platform/text/Format.h"
#include "platform/xbase/Errors.h"

#include <string_view>

DBTableSchema CDBThumbTable::Schema(LONGLONG defnId) {
    using namespace dbschema;
    std::vector<xb::TagInfo> tags = IdTags("THUMB_ID");
    tags.push_back({"AID_ND_TAG", "ASSET_ID", kLive, false});
    return {text::Format("Thumb%I64d", defnId),
            {AutoId("THUMB_ID"), Id("ASSET_ID"), Int("CRC"), Int("WIDTH"), Int("HEIGHT"), Int("QUALITY"),
             Int("CLR_TRFM"), Flag("IS_EMBED"), Int("SIZE"), Binary("THUMBNAIL"), Stamp()},
            std::move(tags)};
}

int CDBThumbTable::FindByAssetID(LONGLONG assetId) {
    xb::Table* t = GetData();
    if (!t)
        return dbresult::kNoTag;
    if (const int code = t->selectTag("AID_ND_TAG"); code != xb::kSuccess)
        return MapEngineCode(code);
    const int code = t->seek(std::string_view(text::Format("%I64d", assetId)));
    return code == xb::kSuccess ? dbresult::kDone : code < 0 ? MapEngineCode(code) : dbresult::kNotFound;
}

void CDBThumbTable::ReadRecord(CDBThumbnailRec& rec) const {
    rec.m_ThumbID = ReadInt64("THUMB_ID");
    rec.m_DefnID = m_defnId;
    rec.m_AssetID = ReadInt64("ASSET_ID");
    rec.m_TS = ReadTimestamp("TS");
    rec.m_Width = int(ReadInt64("WIDTH"));
    rec.m_Height = int(ReadInt64("HEIGHT"));
    rec.m_Quality = int(ReadInt64("QUALITY"));
    rec.m_CRC = int(ReadInt64("CRC"));
    rec.m_ClrTrfm = int(ReadInt64("CLR_TRFM"));
    rec.m_IsEmbed = ReadFlag("IS_EMBED");
    std::string bytes;
    Guard([&] { bytes = GetData()->memo("THUMBNAIL"); return xb::kSuccess; });
    rec.SetData(reinterpret_cast<const BYTE*>(bytes.data()), int(bytes.size()));
}

int CDBThumbTable::WriteColumns(const CDBThumbnailRec& rec) {
    xb::Table* t = GetData();
    const int code = Guard([&] {
        const std::string_view bytes(reinterpret_cast<const char*>(rec.GetData()), std::size_t(rec.GetSize()));
        for (const int code : {t->setInt64("CRC", rec.m_CRC), t->setInt64("WIDTH", rec.m_Width),
                               t->setInt64("HEIGHT", rec.m_Height), t->setInt64("QUALITY", rec.m_Quality),
                               t->setInt64("CLR_TRFM", rec.m_ClrTrfm), t->setInt64("SIZE", rec.GetSize()),
                               t->setMemo("THUMBNAIL", bytes)})
            if (code != xb::kSuccess)
                return code;
        return xb::kSuccess;
    });
    return code == dbresult::kDone ? WriteFlag("IS_EMBED", rec.m_IsEmbed) : code;
}

int CDBThumbTable::Append(CDBThumbnailRec& rec) {
    xb::Table* t = GetData();
    int code = Guard([&] {
        const int started = t->appendStart();
        return started == xb::kSuccess ? t->setInt64("ASSET_ID", rec.m_AssetID) : started;
    });
    if (code == dbresult::kDone)
        code = WriteColumns(rec);
    if (code == dbresult::kDone)
        code = Guard([&] { return t->append(); });
    if (code == dbresult::kDone) {
        rec.m_ThumbID = ReadInt64("THUMB_ID");
        rec.m_TS = ReadTimestamp("TS");
        rec.m_DefnID = m_defnId;
    }
    return code;
}

int CDBThumbTable::AppendRecord(CDBThumbnailRec& rec) {
    return GetData() ? Append(rec) : dbresult::kNoEngine;
}

int CDBThumbTable::AddRecord(CDBThumbnailRec& rec) {
    return AppendUnlessFound([&] { return FindByAssetID(rec.m_AssetID); }, [&] { return Append(rec); });
}

int CDBThumbTable::CheckAsset(const char* caller, LONGLONG assetId) {
    CDBTableManager* tables = Core().GetTableManager();
    CDBAssetTable* assets = tables ? tables->GetAssetTable() : nullptr;
    return assets ? assets->CheckIDExists(caller, "ASSET_ID", assetId) : dbresult::kMissingRow;
}

int CDBThumbTable::Rewrite(CDBThumbnailRec& rec, const CDBTimestamp* stamp) {
    return RewriteCurrent(stamp, [&] {
        rec.m_ThumbID = ReadInt64("THUMB_ID");
        return WriteColumns(rec);
    }, rec.m_TS);
}

int CDBThumbTable::EditRecord(CDBThumbnailRec& rec) {
    if (const int code = SeekID("ID_ND_TAG", rec.m_ThumbID); code != dbresult::kDone)
        return code;
    if (const int code = CheckAsset("CDBThumbTable::EditRecord", rec.m_AssetID); code != dbresult::kDone)
        return code;
    const CDBTimestamp stamp = rec.m_TS;
    return Rewrite(rec, &stamp);
}

int CDBThumbTable::UpdateRecord(CDBThumbnailRec& rec) {
    const int found = rec.m_ThumbID != 0 ? SeekID("ID_ND_TAG", rec.m_ThumbID) : FindByAssetID(rec.m_AssetID);
    if (found != dbresult::kDone)
        return found;
    if (const int code = CheckAsset("CDBThumbTable::UpdateRecord", rec.m_AssetID); code != dbresult::kDone)
        return code;
    return Rewrite(rec, nullptr);
}

int CDBThumbTable::DeleteByAssetID(LONGLONG assetId) {
    int deleted = 0;
    for (int code = FindByAssetID(assetId); code != dbresult::kNotFound; code = FindByAssetID(assetId)) {
        if (code != dbresult::kDone)
            return code;
        if (const int removed = DeleteByID(ReadInt64("THUMB_ID")); removed != dbresult::kDone)
            return removed;
        ++deleted;
    }
    return deleted ? dbresult::kDone : dbresult::kNotFound;
}

int CDBThumbTable::CreateCopyTarget(const std::string& path) {
    xb::Engine* engine = Core().GetEngine();
    if (!engine)
        return dbresult::kNoEngine;
    m_target = xb::Table::Try(*engine, [&] {
        return xb::Table::Create(*engine, path + ".dbf", GetSchema().columns, GetSchema().tags);
    });
    if (!m_target)
        return MapEngineCode(engine->errorCode());
    m_target->storeGivenIds(true);
    return dbresult::kDone;
}

int CDBThumbTable::CopyRowToTarget() {
    xb::Table* from = GetData();
    if (!from || !m_target)
        return dbresult::kNoEngine;
    return Guard([&] {
        if (const int code = m_target->appendStart(); code != xb::kSuccess)
            return code;
        for (const xb::FieldInfo& column : GetSchema().columns) {
            if (column.autoStamp())
                continue;
            const int code = column.isMemo() ? m_target->setMemo(column.name, from->memo(column.name))
                                             : m_target->setNumber(column.name, from->number(column.name));
            if (code != xb::kSuccess)
                return code;
        }
        return m_target->append();
    });
}

int CDBThumbTable::CloseCopyTarget() {
    if (!m_target)
        return dbresult::kDone;
    const int code = m_target->flush(true);
    m_target.reset();
    return MapEngineCode(code);
}
