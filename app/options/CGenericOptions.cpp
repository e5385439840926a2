#include "app/options/CGenericOptions.h"

namespace {

constexpr std::size_t kMaxRows = 1024;

// The default rows: headings (tag -1) over the fields they gather, as
// {group, tag}; {0, -1} marks a heading.
OptionRecordList RowList()
{
    const int rows[][2] = {{0, -1},   {2, 19},   {2, 21},   {2, 22},   {0, -1},   {1, 4},   {1, 7},   {1, 11},
                           {1, 10},   {1, 9},    {1, 49},   {1, 40},   {0, -1},   {7, 56},  {7, 62},  {8, 87},
                           {8, 88},   {8, 74},   {8, 90},   {8, 93},   {8, 95},   {8, 96},  {8, 123}, {0, -1},
                           {24, 506}, {24, 507}, {24, 502}, {24, 488}, {24, 505}, {24, 494}};
    std::vector<OptionRecord> defaults;
    for (const auto& row : rows)
        defaults.push_back({row[0], row[1] == -1 ? 1 : 0, 0, OptionText(), row[1]});
    return OptionRecordList(u"PropertyPaneInfoCount",
                            {Field(u"Property%02dGroup", 0), Field(u"Property%02dIsTitle", 0),
                             Field(u"Property%02dIsCollapsed", 0), Field(u"Property%02dTitle", OptionText()),
                             Field(u"Property%02dTag", 0)},
                            kMaxRows, std::move(defaults), 1);
}

const OptionField kFields[] = {
    Field(u"LockContext", 1).Kept(),       Field(u"StretchWallpaper", 1),
    Field(u"ShowModeSwitchIcons", 1),      Field(u"ShowShellContextAsDefault", 0),
    Field(u"AutoRotateBrowserWarning", 1), Field(u"AutoRotateViewerWarning", 1),
    Field(u"ColorScheme", 2).Kept(),       Field(u"PropertyPaneHeaderRow1", 1),
    Field(u"PropertyPaneHeaderRow2", 1),   Field(u"PropertyPaneTitle", OptionText()).Kept(),
};
static_assert(std::size(kFields) == CGenericOptions::FieldCount);

} // namespace

CGenericOptions::CGenericOptions(std::u16string keyPath)
    : COptionsTemplate(std::move(keyPath), {std::begin(kFields), std::end(kFields)}), m_rows(RowList())
{
    KeepRecords(m_rows);
}
