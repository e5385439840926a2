#pragma once
// "Asset": one row per catalogued file or folder entry, with the field-set
// sub-tables that hold the asset's further metadata, kept by field-set table ID.

#include "catalogue/storage/DBSubTableBase.h"
#include "catalogue/storage/DBTableBase.h"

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

    // The live asset of exactly that name in the folder (a name that differs
    // in case names another file); 1017 when there is none.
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

private:
    SubTableMap m_subTables;
};
