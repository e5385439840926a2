#pragma once
// Settings shared by every mode: the context lock, wallpaper, mode-switch
// icons, context menus, auto-rotation warnings, the colour scheme and the
// properties pane's header rows.

#include "app/options/COptionsTemplate.h"

class CGenericOptions : public COptionsTemplate {
public:
    enum Field : std::size_t {
        LockContext,
        StretchWallpaper,
        ShowModeSwitchIcons,
        ShowShellContextAsDefault,
        AutoRotateBrowserWarning,
        AutoRotateViewerWarning,
        ColorScheme,
        PropertyPaneHeaderRow1,
        PropertyPaneHeaderRow2,
        PropertyPaneTitle,
        FieldCount
    };

    explicit CGenericOptions(std::u16string keyPath);
    // Values of one properties-pane row.
    enum RowValue : std::size_t { RowGroup, RowIsTitle, RowIsCollapsed, RowTitle, RowTag };

    const std::vector<OptionRecord>& PropertyRows() const { return m_rows.Records(); }
    void SetPropertyRows(std::vector<OptionRecord> rows) { m_rows.SetRecords(std::move(rows)); }

private:
    OptionRecordList m_rows;
};
