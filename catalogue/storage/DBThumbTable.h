#pragma once
// "Thumb<ID>": the stored thumbnails of one thumbnail definition, one row per asset.

#include "catalogue/storage/DBTableBase.h"

class CDBThumbTable : public CDBTableBase {
public:
    CDBThumbTable(CDBConnectionCore& core, LONGLONG defnId) : CDBTableBase(core, Schema(defnId)), m_defnId(defnId) {}
    // "Thumb%I64d" of the definition's ID.
    static DBTableSchema Schema(LONGLONG defnId);

    LONGLONG GetDefnID() const noexcept { return m_defnId; }

private:
    LONGLONG m_defnId;
};
