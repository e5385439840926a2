#pragma once
// The catalogue's data layer as the entries of one catalogue share it. This is
// the part that code outside the catalogue relies on: the definitions of the
// catalogue's metadata fields.

#include "catalogue/data/MetadataFieldDefs.h"

class CDataManager {
public:
    CDataManager() = default;
    CDataManager(const CDataManager&) = delete;
    CDataManager& operator=(const CDataManager&) = delete;
    virtual ~CDataManager() = default;

    const CMetadataFieldDefs& GetMetadataFieldDefs() const noexcept { return m_fieldDefs; }
    // For filling the definitions while the catalogue opens.
    CMetadataFieldDefs& GetMetadataFieldDefs() noexcept { return m_fieldDefs; }

private:
    CMetadataFieldDefs m_fieldDefs;
};
