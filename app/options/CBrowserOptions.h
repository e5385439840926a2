#pragma once
// Manage mode's browser: the preview pane and its information, title-bar
// and status-bar texts, notices, output date and time formats, the simple
// search and its history, the start folder and the folder tree's layout.

#include "app/options/COptionsTemplate.h"

#include <filesystem>

class CBrowserOptions : public COptionsTemplate {
public:
    enum Field : std::size_t {
        PreviewMode,
        PreviewDelay,
        GetOpenDialogDefaultFilter,
        StatusbarDateType,
        PreviewMCI,
        ClearHistoryOnExit,
        ShowArchivesInTree,
        StartInLastDir,
        ShowFullPathInTitle,
        ShowDBFileInTitle,
        ShowOpenDialogPreview,
        ShowPreviewPlaceHolder,
        PreviewInfoPosition,
        PreviewShowInfoImage,
        PreviewHistRed,
        PreviewHistGreen,
        PreviewHistBlue,
        PreviewHistGrey,
        HotTracking,
        InformAboutPhotoDiscs,
        InformAboutRemoveableDrives,
        InformAboutFolderExclusion,
        ImageBasketDeleteFromFileSystem,
        OutputCustomFormatSelected,
        OutputCustomDateFormat,
        OutputCustomTimeFormat,
        DefaultUploader,
        AutoOpenPX,
        PreviewPhotoInfo,
        ShowSimpleSearch,
        SimpleSearch,
        DefaultFolderPIDL,
        SimpleSearchHistory,
        DontShowEmbedQelInfo,
        IncludeNetworkFiles,
        WriteSidecarFiles,
        ShowNoStartFolderWarning,
        ShowLegacyFolderTreeIcons,
        FolderTreeLayout,
        FieldCount
    };

    explicit CBrowserOptions(std::u16string keyPath);

    std::vector<std::int32_t> GetPreviewTags() const;
    // At most 255 tags are kept, the count being one byte.
    void SetPreviewTags(const std::vector<std::int32_t>& tags);
    // The stored start folder; when none is stored, the user's Pictures
    // folder becomes the start folder (and is saved with the group).
    std::filesystem::path GetStartFolder();
    void SetStartFolder(const std::filesystem::path& folder);
    // The output formats, stored as "none" when empty.
    std::u16string GetOutputFormat(Field format) const;
    void SetOutputFormat(Field format, const std::u16string& text);
};
