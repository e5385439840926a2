#pragma once
// The file list: sorting and grouping, what it lists, tips, grid and
// selection, thumbnails, toolbars, the view-by filters and the columns of the
// details view. The same group serves raw processing and the burn basket under
// their own sub-keys.

#include "app/options/COptionsTemplate.h"

#include <array>

class CFileListOptions : public COptionsTemplate {
public:
    enum Field : std::size_t {
        HighlightSortColumn,
        SortReverse,
        ShowInfoTips,
        ShowPopupsWithShift,
        AutoHideInfoTips,
        ShowTextInfoTips,
        ShowTipThumbs,
        ShowGrid,
        FullRowSelect,
        FilmStripMode,
        GroupArchives,
        AutoSelectNewFiles,
        AutoRefresh,
        FLStyle,
        UseAnimations,
        ClickToRename,
        UseEmbeddedThumbnails,
        GenerateHighQualityThumb,
        UseSmartCompare,
        ShowFilelistToolbar,
        ShowFilelistBottomToolbar,
        HighlightStyle,
        RememberFolderSort,
        ViewByRating,
        ViewByCategory,
        ViewByCategoryID,
        ViewByCollection,
        ViewByCollectionID,
        ColumnAutoWidth,
        ShowAllFiles,
        ShowImageFiles,
        ShowMediaFiles,
        ShowArchiveFiles,
        ShowFolders,
        ShowHiddenFiles,
        ShowThmFiles,
        ShowXmpFiles,
        ShowOrphanFiles,
        GroupByID,
        GroupReverse,
        GroupingFieldTag,
        ImportExifMetadata,
        DBDateMode,
        AlwaysExcludeRemovableDrives,
        AlwaysExcludeCDDrives,
        EmbedPendingForTagged,
        SortFieldTag,
        UserSortFieldTag,
        FieldCount
    };

    explicit CFileListOptions(std::u16string keyPath);
    // Values of one details-view column, kept in the sub-key "Columns" but for
    // the second width, kept in "TPColumns"; widths in screen pixels.
    enum ColumnValue : std::size_t { ColumnTag, ColumnGroup, ColumnWidth, ColumnSort, ColumnSecondWidth };
    // Values of one caption item of the tiles, thumbnails and info tips.
    enum ItemValue : std::size_t { ItemCount, ItemTag, ItemGroup };
    enum ItemView : std::size_t { Tiles, Thumbs, InfoTips };

    const std::vector<OptionRecord>& Columns() const { return m_columns.Records(); }
    void SetColumns(std::vector<OptionRecord> columns) { m_columns.SetRecords(std::move(columns)); }
    // Columns of these {tag, group} fields, sorted in their order, each 100
    // 96-DPI units wide.
    void SetColumnFields(const std::vector<std::pair<int, int>>& fields);
    // The position of the column showing the sort field, or -1.
    int GetSortColumnIndex(int sortFieldTag) const;

    const std::vector<OptionRecord>& CaptionItems(ItemView view) const { return m_items[view].Records(); }
    void SetCaptionItems(ItemView view, std::vector<OptionRecord> items) { m_items[view].SetRecords(std::move(items)); }

private:
    OptionRecordList m_columns;
    std::array<OptionRecordList, 3> m_items;
};
