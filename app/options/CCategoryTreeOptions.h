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
        CommonlyUsedSize,
        CommonlyUsedSizeBytes,
        FieldCount
    };

    explicit CCategoryTreeOptions(std::u16string keyPath);

    // The category tree's block of commonly used categories; its stored size
    // 0 stands for none, whatever block is stored.
    OptionBytes GetCommonlyUsedBytes() const;
    void SetCommonlyUsedBytes(OptionBytes block);

protected:
    void LoadMore(const OptionKey& key) override;
};
