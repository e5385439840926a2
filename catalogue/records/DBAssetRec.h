#pragma once
// One asset record of the catalogue as query results carry it, identified by
// its 64-bit record identifier. Result collections own records of this class
// and its siblings and delete them through the virtual destructor; the
// record layer adds the asset's fields.

#include "platform/types/WinTypes.h"

class CDBAssetRec {
public:
    explicit CDBAssetRec(LONGLONG recordId = 0) : m_recordId(recordId) {}
    CDBAssetRec(const CDBAssetRec&) = default;
    CDBAssetRec& operator=(const CDBAssetRec&) = default;
    virtual ~CDBAssetRec() = default;

    LONGLONG GetRecordId() const noexcept { return m_recordId; }

private:
    LONGLONG m_recordId;
};
