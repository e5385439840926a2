#pragma once
// "Asset": one row per catalogued file or folder entry, with the field-set
// sub-tables that hold the asset's further metadata, kept by field-set table ID.

#include "catalogue/records/DBAssetRec.h"
#include "catalogue/storage/DBSubTableBase.h"
#include "catalogue/storage/DBTableBase.h"
#include "core/containers/CollectionClass.h"

#include <map>
#include <string_view>
#include <memory>

class CDBAssetTable : public CDBTableBase {
public:
    using SubTableMap = std::map<LONGLONG, std::unique_ptr<CDBSubTableBase>>;

    explicit CDBAssetTable(CDBConnectionCore& core);
    static DBTableSchema Schema();

    // The asset table with its sub-tables.
    int Open(const std::string& name, int flags) override;
    int Close() override;
    int CreateWithSubTables();

    // The asset `id` (sought under "ID_ND_TAG" when `seek`, else the current
    // row): its ID, TS and the columns that `mask` selects into the record,
    // whose loaded mask gains those columns. 1017 when there is no such asset.
    int ReadByID(LONGLONG id, ULONGLONG mask, CDBAssetRec& rec, bool seek = true);
    // A new asset with the columns of the record's loaded mask (folder, file
    // type and name always) unless its folder has an asset of that name
    // (1016). The check and the append hold the table against every other
    // connection, so two programs adding the same file make one asset. The
    // record receives the new ID and TS.
    int AddRecord(CDBAssetRec& rec);
    // Writes the changed columns of the record to its asset when the row's TS
    // is still the record's (1031 otherwise, nothing written); the record
    // receives the new TS and its changed mask is cleared.
    int EditRecord(CDBAssetRec& rec);
    // As EditRecord without comparing stamps; a record without an ID names its
    // asset by folder and name.
    int UpdateRecord(CDBAssetRec& rec);
    // The live assets of the folder in name order, every column read; folder
    // entries only `withFolderEntries`.
    int GetFolderAssets(LONGLONG folderId, bool withFolderEntries, CollectionClass<CDBAssetRec>& assets);

    // The live asset of exactly that name in the folder (a name that differs
    // in case names another file; trailing blanks, which the column does not
    // keep, are not part of it); 1017 when there is none.
    int FindIDByName(LONGLONG folderId, std::u16string_view name, LONGLONG& id);
    // Live rows of the folder, folder entries included.
    int CountInFolder(LONGLONG folderId, LONGLONG& count);
    int SetAssetFolder(LONGLONG assetId, LONGLONG folderId);
    // 1 when the sub-table of that field-set table has a live row for the asset, else 0.
    int HasFieldSetRow(LONGLONG assetId, LONGLONG fieldSetTableId);
    // The asset's sub-table rows and its own row; then the update notification
    // of every kind with `notify` as its delivery flag.
    int DeleteRecordByID(LONGLONG id, DWORD notify);
    int DeleteRecordByID(LONGLONG id) override { return DeleteRecordByID(id, 1); }

    // Walked in field-set table ID order.
    const SubTableMap& GetSubTables() const noexcept { return m_subTables; }
    CDBSubTableBase* GetSubTable(LONGLONG fieldSetTableId) const;

    // Every kind of change, as deletions raise it.
    static constexpr DWORD kAllChanges = 4095;
    // Assets were added.
    static constexpr DWORD kAssetChanges = 0x1;

private:
    int Append(CDBAssetRec& rec);
    // Locks the current row (comparing its TS with `stamp` when given) and
    // writes the record's changed columns.
    int Rewrite(CDBAssetRec& rec, const CDBTimestamp* stamp);
    // The current row's ID and TS into the record.
    void ReadIdentity(CDBAssetRec& rec) const;

    SubTableMap m_subTables;
};
