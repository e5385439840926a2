#include "app/options/CPropertiesOptions.h"

#include <cstring>

namespace {

constexpr std::size_t kExifGroups = 18;
constexpr std::size_t kIptcGroups = 6;

// Records {group, state 0} for `count` groups from `first` on.
OptionBytes GroupStates(std::int32_t first, std::size_t count)
{
    OptionBytes block(count * sizeof(CPropertiesOptions::GroupState), 0);
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t group = first + std::int32_t(i);
        std::memcpy(block.data() + i * sizeof(CPropertiesOptions::GroupState), &group, sizeof group);
    }
    return block;
}

bool IsExifStates(const OptionBytes& block)
{
    return block.size() == kExifGroups * sizeof(CPropertiesOptions::GroupState);
}

bool IsIptcStates(const OptionBytes& block)
{
    return block.size() == kIptcGroups * sizeof(CPropertiesOptions::GroupState);
}

const OptionField kFields[] = {
    Field(u"DefaultPropertyTab", 0).ResetTo(2),
    Field(u"ExifGroupPropertyStates", GroupStates(6, 18)).Checked(IsExifStates),
    Field(u"IptcGroupPropertyStates", GroupStates(0, 6)).Checked(IsIptcStates),
    Field(u"ExifLabelWidth", 0),
    Field(u"IptcLabelWidth", 0),
    Field(u"CustomLabelWidth", 0),
    Field(u"ExifSummaryLabelWidth", 0),
    Field(u"IptcConflictKeywordsAction", 0),
    Field(u"IptcConflictSuppCatsAction", 0),
    Field(u"IptcConflictKeywordsDontAskAgain", 0),
    Field(u"IptcConflictSuppCatsDontAskAgain", 0),
    Field(u"IptcConflictApplyToAll", 1),
    Field(u"IptcConflictKeywordsReplaceChar", 95).Range(1, 0xFFFF),
    Field(u"IptcConflictSuppCatsReplaceChar", 95).Range(1, 0xFFFF),
};
static_assert(std::size(kFields) == CPropertiesOptions::FieldCount);

} // namespace

CPropertiesOptions::CPropertiesOptions(std::u16string keyPath)
    : COptionsTemplate(std::move(keyPath), {std::begin(kFields), std::end(kFields)})
{
}

std::vector<CPropertiesOptions::GroupState> CPropertiesOptions::GroupStates(Field states) const
{
    const OptionBytes& block = Bytes(states);
    std::vector<GroupState> records(block.size() / sizeof(GroupState));
    std::memcpy(records.data(), block.data(), records.size() * sizeof(GroupState));
    return records;
}
