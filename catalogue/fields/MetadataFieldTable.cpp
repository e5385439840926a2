#include "catalogue/fields/MetadataFieldTable.h"

#include <algorithm>

MetadataFieldTable::MetadataFieldTable(const MetadataFieldGroupDefn* definition, int groupId,
                                       std::span<const MetadataFieldDef* const> fields, DWORD mask)
{
    if (definition != nullptr) {
        for (const int index : definition->fieldIndexes) {
            if (index < 0 || static_cast<std::size_t>(index) >= fields.size())
                continue;
            const MetadataFieldDef* field = fields[static_cast<std::size_t>(index)];
            if (field != nullptr && (mask == 0 || (field->flags & mask) != 0))
                Append(field);
        }
        m_groupId = groupId;
        m_groupName = definition->name;
    }
    SetOwner(false);
}

const MetadataFieldDef* MetadataFieldTable::FindByTagID(int tagId) const
{
    const auto found = std::find_if(begin(), end(), [tagId](const MetadataFieldDef* f) { return f->GetTagID() == tagId; });
    return found != end() ? *found : nullptr;
}

const MetadataFieldDef* MetadataFieldTable::FindByKey(LONGLONG key) const
{
    const auto found = std::find_if(begin(), end(), [key](const MetadataFieldDef* f) { return f->key == key; });
    return found != end() ? *found : nullptr;
}
