#pragma once
// Opening, deleting, renaming, copying and saving files: the open dialog's
// preview, filter and folder, confirmations, the recycle bin, the renaming
// separator, the clipboard format, and what saving under a new name and
// copying carry along.

#include "app/options/COptionsTemplate.h"

class CFileOperationOptions : public COptionsTemplate {
public:
    enum Field : std::size_t {
        ShowOpenPreview,
        OpenDefFilter,
        ConfirmDelete,
        UseRecycleBin,
        ConfirmDirectoryDelete,
        ConfirmReadOnly,
        RenameSeparator,
        SaveClipFormatID,
        SASEmbedColorProfile,
        ShowMoveToPrivateFolderWarning,
        SaveAsPreserveDBInfo,
        CopyPreserveDBInfo,
        SaveAsPreserveMetadata,
        SaveOriginals,
        SaveAsPreserveDevelopSettings,
        OpenFolder,
        FieldCount
    };

    explicit CFileOperationOptions(std::u16string keyPath);
};
