#include "app/options/CFileListOptions.h"

#include "app/options/ScreenScaling.h"

namespace {

constexpr char16_t kColumnsKey[] = u"Columns";
constexpr char16_t kSecondWidthsKey[] = u"TPColumns";

constexpr std::size_t kMaxColumns = 256;
constexpr std::size_t kMaxItems = 64;

OptionRecordList ColumnList()
{
    const auto width = [](const WCHAR* key) {
        return Field(u"Column%02dWidth", 0).OnScreen(OptionField::Screen::X).In(key);
    };
    OptionRecordList columns(u"ColCount",
                             {Field(u"Column%02dTag", -1).In(kColumnsKey),
                              Field(u"Column%02dGroup", -1).In(kColumnsKey), width(kColumnsKey),
                              Field(u"Sort%02d", 0).In(kColumnsKey), width(kSecondWidthsKey)},
                             kMaxColumns);
    columns.CountIn(kColumnsKey);
    return columns;
}

OptionRecordList ItemList(const WCHAR* countName, const WCHAR* count, const WCHAR* tag, const WCHAR* group)
{
    return OptionRecordList(countName, {Field(count, 1), Field(tag, 0), Field(group, 0)}, kMaxItems);
}

const OptionField kFields[] = {
    Field(u"HighlightSortColumn", 1),
    Field(u"SortReverse", 0).Kept(),
    Field(u"ShowInfoTips", 0),
    Field(u"ShowPopupsWithShift", 0),
    Field(u"AutoHideInfoTips", 0),
    Field(u"ShowTextInfoTips", 0),
    Field(u"ShowTipThumbs", 0),
    Field(u"ShowGrid", 0),
    Field(u"FullRowSelect", 1),
    Field(u"FilmStripMode", 0).Kept(),
    Field(u"GroupArchives", 0),
    Field(u"AutoSelectNewFiles", 1),
    Field(u"AutoRefresh", 1).ResetTo(0),
    Field(u"FLStyle", 0).Kept(),
    Field(u"UseAnimations", 1),
    Field(u"ClickToRename", 1),
    Field(u"UseEmbeddedThumbnails", 1),
    Field(u"GenerateHighQualityThumb", 1),
    Field(u"UseSmartCompare", 1),
    Field(u"ShowFilelistToolbar", 1).Kept(),
    Field(u"ShowFilelistBottomToolbar", 1).Kept(),
    Field(u"HighlightStyle", 2),
    Field(u"RememberFolderSort", 1),
    Field(u"ViewByRating", -1).Kept(),
    Field(u"ViewByCategory", -1).Kept(),
    Field(u"ViewByCategoryID", -1).Kept(),
    Field(u"ViewByCollection", -1).Kept(),
    Field(u"ViewByCollectionID", -1).Kept(),
    Field(u"ColumnAutoWidth", 0),
    Field(u"ShowAllFiles", 1),
    Field(u"ShowImageFiles", 1),
    Field(u"ShowMediaFiles", 1),
    Field(u"ShowArchiveFiles", 1),
    Field(u"ShowFolders", 1),
    Field(u"ShowHiddenFiles", 0),
    Field(u"ShowThmFiles", 0),
    Field(u"ShowXmpFiles", 0),
    Field(u"ShowOrphanFiles", 1),
    Field(u"GroupByID", 0).Kept(),
    Field(u"GroupReverse", 0).Kept(),
    Field(u"GroupingFieldTag", -1).Kept(),
    Field(u"ImportExifMetadata", 1),
    Field(u"DBDateMode", 1),
    Field(u"AlwaysExcludeRemovableDrives", 1),
    Field(u"AlwaysExcludeCDDrives", 1),
    Field(u"EmbedPendingForTagged", 0),
    Field(u"SortFieldTag", 0).Kept().In(kColumnsKey),
    // -1: the user has chosen no sort field of their own.
    Field(u"UserSortFieldTag", -1).Kept().In(kColumnsKey),
};
static_assert(std::size(kFields) == CFileListOptions::FieldCount);

} // namespace

CFileListOptions::CFileListOptions(std::u16string keyPath)
    : COptionsTemplate(std::move(keyPath), {std::begin(kFields), std::end(kFields)}), m_columns(ColumnList()),
      m_items{ItemList(u"TilesModeItemCount", u"Tiles%02dCount", u"Tiles%02dTag", u"Tiles%02dGroup"),
              ItemList(u"ThumbsModeItemCount", u"Thumbs%02dCount", u"Thumbs%02dTag", u"Thumbs%02dGroup"),
              ItemList(u"InfoTipsModeItemCount", u"InfoTips%02dCount", u"InfoTips%02dTag", u"InfoTips%02dGroup")}
{
    KeepRecords(m_columns);
    for (OptionRecordList& items : m_items)
        KeepRecords(items);
}

void CFileListOptions::SetColumnFields(const std::vector<std::pair<int, int>>& fields)
{
    const int width = screenscale::ScaleX(100);
    std::vector<OptionRecord> columns;
    for (const auto& [tag, group] : fields)
        columns.push_back({tag, group, width, int(columns.size()), width});
    SetColumns(std::move(columns));
}

int CFileListOptions::GetSortColumnIndex(int sortFieldTag) const
{
    const std::vector<OptionRecord>& columns = m_columns.Records();
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (std::get<int>(columns[i][ColumnTag]) == sortFieldTag)
            return int(i);
    return -1;
}
