#pragma once
// "Thumb<ID>": the stored thumbnails of one thumbnail definition, one live row per asset.

#include "catalogue/records/DBThumbnailRec.h"
#include "catalogue/storage/DBTableBase.h"

class CDBThumbTable : public CDBTableBase {
public:
    CDBThumbTable(CDBConnectionCore& core, LONGLONG defnId) : CDBTableBase(core, Schema(defnId)), m_defnId(defnId) {}
    // "Thumb%I64d" of the definition's ID.
    static DBTableSchema Schema(LONGLONG defnId);

    LONGLONG GetDefnID() const noexcept { return m_defnId; }

    // Positions on the asset's row: 1039 without the tag, 1017 when it has none.
    int FindByAssetID(LONGLONG assetId);
    // The current row, bytes included.
    void ReadRecord(CDBThumbnailRec& rec) const;
    // Adds the record's row unless the asset has one already (1016); the check
    // and the append hold the table against every other connection, so two
    // programs adding the same thumbnail make one row. The record receives the
    // new THUMB_ID and TS.
    int AddRecord(CDBThumbnailRec& rec);
    // Appends without the check.
    int AppendRecord(CDBThumbnailRec& rec);
    // Rewrites the row of the record's THUMB_ID when its TS is the record's
    // (1031 otherwise); the asset must exist (1057). ASSET_ID stays.
    int EditRecord(CDBThumbnailRec& rec);
    // Rewrites the row of the record's THUMB_ID, or of its asset when that is
    // 0, without comparing stamps; the asset must exist.
    int UpdateRecord(CDBThumbnailRec& rec);
    // Every row of the asset; 1017 when it has none.
    int DeleteByAssetID(LONGLONG assetId);

    // A table of this layout at `path` (without extension; its file name is
    // its alias), created and opened to receive copies of rows.
    int CreateCopyTarget(const std::string& path);
    // The current row with its ID and bytes into the target.
    int CopyRowToTarget();
    int CloseCopyTarget();

private:
    int CheckAsset(const char* caller, LONGLONG assetId);
    // The record's columns but ASSET_ID into the current row.
    int WriteColumns(const CDBThumbnailRec& rec);
    int Append(CDBThumbnailRec& rec);
    // Locks the current row (comparing its TS with `stamp` when given), writes
    // the record's columns and gives the record the row's ID and new TS.
    int Rewrite(CDBThumbnailRec& rec, const CDBTimestamp* stamp);

    LONGLONG m_defnId;
    std::unique_ptr<xb::Table> m_target;
};
