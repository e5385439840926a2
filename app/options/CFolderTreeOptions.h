#pragma once
// The folder tree: easy selection, its mode, the move confirmation and the
// overlay of excluded folders.

#include "app/options/COptionsTemplate.h"

class CFolderTreeOptions : public COptionsTemplate {
public:
    enum Field : std::size_t {
        ShowFolderTreeEasySelect,
        EnableFolderTreeEasySelectTooltip,
        FolderTreeMode,
        FolderTreeConfirmMove,
        FolderTreeShowExcludedOverlay,
        FieldCount
    };

    explicit CFolderTreeOptions(std::u16string keyPath);
};
