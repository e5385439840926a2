#pragma once
// The file list of Online mode: its sort, view, columns and notices; the
// grid, sort-column highlight and full-row selection come from the main file
// list, which it keeps a handle of.

#include "app/options/CFileListOptions.h"
#include "app/options/COptionsTemplate.h"
#include "core/locks/RefCountPtr.h"

class COnlineFileListOptions : public COptionsTemplate {
public:
    enum Field : std::size_t {
        OflSortField,
        OflSortOrder,
        OflViewMode,
        OflShowDataTransferWarning,
        OflImageHighlighting,
        FieldCount
    };
    // Values of one column record, and its place in the column order.
    enum ColumnValue : std::size_t { Tag, Group, Width, Order };

    COnlineFileListOptions(std::u16string keyPath, RefCountPtr<CFileListOptions> mainList);

    bool IsShowGrid() const;
    bool IsHighlightSortColumn() const;
    bool IsFullRowSelect() const;

    const std::vector<OptionRecord>& Columns() const { return m_columns.Records(); }
    void SetColumns(std::vector<OptionRecord> columns) { m_columns.SetRecords(std::move(columns)); }

private:
    bool MainSwitch(CFileListOptions::Field field) const;

    RefCountPtr<CFileListOptions> m_mainList;
    OptionRecordList m_columns;
};
