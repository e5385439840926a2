#include "app/options/COnlineFileListOptions.h"

#include "core/locks/RefCountPtrLock.h"

namespace {

// A stored count above this is taken for damage.
constexpr std::size_t kMaxColumns = 256;

const OptionField kFields[] = {
    Field(u"OflSortField", 4),
    Field(u"OflSortOrder", 1).Range(0, 1),
    Field(u"OflViewMode", 0).Range(0, 1),
    Field(u"OflShowDataTransferWarning", 1).Range(0, 1),
    Field(u"OflImageHighlighting", 0),
};
static_assert(std::size(kFields) == COnlineFileListOptions::FieldCount);

OptionRecordList ColumnList()
{
    std::vector<OptionRecord> defaults;
    const int columns[][2] = {{4, 1}, {9, 1}, {10, 1}, {47, 3}};
    for (int i = 0; i < 4; ++i)
        defaults.push_back({columns[i][0], columns[i][1], 100, i});
    return OptionRecordList(u"OflColumnCount",
                            {Field(u"OflColumn%02d_Tag", -1), Field(u"OflColumn%02d_Group", -1),
                             Field(u"OflColumn%02d_Width", 0), Field(u"OflColumnOrder_%02d", 0)},
                            kMaxColumns, std::move(defaults));
}

} // namespace

COnlineFileListOptions::COnlineFileListOptions(std::u16string keyPath, RefCountPtr<CFileListOptions> mainList)
    : COptionsTemplate(std::move(keyPath), {std::begin(kFields), std::end(kFields)}), m_mainList(std::move(mainList)),
      m_columns(ColumnList())
{
    KeepRecords(m_columns);
}

bool COnlineFileListOptions::MainSwitch(CFileListOptions::Field field) const
{
    RefCountPtrLock<CFileListOptions> lock(m_mainList);
    return lock->Int(field) != 0;
}

bool COnlineFileListOptions::IsShowGrid() const
{
    return MainSwitch(CFileListOptions::ShowGrid);
}

bool COnlineFileListOptions::IsHighlightSortColumn() const
{
    return MainSwitch(CFileListOptions::HighlightSortColumn);
}

bool COnlineFileListOptions::IsFullRowSelect() const
{
    return MainSwitch(CFileListOptions::FullRowSelect);
}
