#include "catalogue/data/MetadataFieldDefs.h"

bool CMetadataFieldDefs::Add(const MetadataFieldDef& field)
{
    return m_fields.emplace(field.number, field).second;
}

const MetadataFieldDef* CMetadataFieldDefs::Find(int number) const
{
    const auto found = m_fields.find(number);
    return found != m_fields.end() ? &found->second : nullptr;
}
