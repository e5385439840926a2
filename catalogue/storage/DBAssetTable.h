#pragma once
// "Asset": one row per catalogued file or folder entry, with the field-set
// sub-tables that hold the asset's further metadata, kept by field-set table ID.

#include "catalogue/storage/DBSubTableBase.h"
#include "catalogue/storage/DBTableBase.h"

#include <map>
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

    // Walked in field-set table ID order.
    const SubTableMap& GetSubTables() const noexcept { return m_subTables; }
    CDBSubTableBase* GetSubTable(LONGLONG fieldSetTableId) const;

private:
    SubTableMap m_subTables;
};
