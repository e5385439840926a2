#pragma once
// The category tree: easy selection, matching, confirmations, icons and
// buttons, expanded branches, the prompts for unsorted files, and the block in
// which the tree keeps its commonly used categories.

#include "app/options/COptionsTemplate.h"

class CCategoryTreeOptions : public COptionsTemplate {
public:
    enum Field : std::size_t {
        ShowCategoryTreeEasySelect,
        EnableCategoryTreeEasySelectTooltip,
        CategoryTreeMatchAll,
        KeywordTreeMatchAll,
        CategoryTreeSavedSearchesMatchAll,
        CategoryTreeIncludeSubCategories,
        CategoryConfirmDelWithAssigned,
        CategoryConfirmDelWithSubDirs,
        CategoryConfirmFileRemoval,
        CategoryShowIcons,
        CategoryShowAssignButtons,
        CategoryBurnImageLocation,
        CategoryExpandedStates,
        ShowImageWellDlg,
        ShowUncategorizedDlg,
        ShowUnratedDlg,
        ShowUnlabeledDlg,
        CommonlyUsedSizeBytes,
        FieldCount
    };

    explicit CCategoryTreeOptions(std::u16string keyPath);
};
