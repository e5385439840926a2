#include "catalogue/groups/GroupHeading.h"

bool GroupHeading::IsKeyedField(int fieldId) noexcept
{
    return fieldId == 8 || fieldId == 47 || fieldId == 83;
}

int GroupHeading::CompareValue(const GroupHeading& other) const
{
    if (IsKeyedField(fieldId))
        return key < other.key ? -1 : (key > other.key ? 1 : 0);
    if (fieldId == kKeywordField)
        return title.AsView().compare(other.title.AsView());
    return title.CompareNoCase(other.title);
}

bool GroupHeading::IsBefore(const GroupHeading& other) const
{
    if (category != other.category)
        return category < other.category;
    const int order = CompareValue(other);
    return descending ? order > 0 : order < 0;
}

// Keyword groups are told apart with case, as they are ordered: were "Sky" and
// "sky" equal but ordered apart, the binary search would find one from the
// other only in one filing order, and the groups would depend on it.
bool GroupHeading::IsEqual(const GroupHeading& other) const
{
    return category == other.category && CompareValue(other) == 0;
}
