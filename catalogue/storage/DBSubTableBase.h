#pragma once
// A field-set sub-table of the asset table: the values of one group of metadata
// fields, one row per asset keyed by ASSET_ID. Its columns beyond the key are
// those of the field-set fields kept in it.

#include "catalogue/storage/DBTableBase.h"

class CDBSubTableBase : public CDBTableBase {
public:
    CDBSubTableBase(CDBConnectionCore& core, LONGLONG fieldSetTableId, const std::string& name)
        : CDBTableBase(core, Schema(name)), m_fieldSetTableId(fieldSetTableId) {}
    static DBTableSchema Schema(const std::string& name);

    LONGLONG GetFieldSetTableID() const noexcept { return m_fieldSetTableId; }

private:
    LONGLONG m_fieldSetTableId;
};
