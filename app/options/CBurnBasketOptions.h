#pragma once
// The burn basket: photo-disc identification, the basket's notices, its
// folders and pane proportions, and what goes on the disc. Kept in the
// sub-key "BurnBasket" of the options key.

#include "app/options/CFileListOptions.h"
#include "app/options/COptionsTemplate.h"
#include "core/locks/RefCountPtr.h"

#include <mutex>

class CBurnBasketOptions : public COptionsTemplate {
public:
    enum Field : std::size_t {
        PhotoDiscIdMode,
        BurnBasketShowWelcomePage,
        BurnBasketTempFolder,
        ViewerWarning,
        PaneSizeRatio,
        ShowOptions,
        IncludeCatalog,
        BurnBasketLoadSaveFolder,
        ShowMultiSessionWarning,
        ShowAssociatedFilesWarning,
        FieldCount
    };

    explicit CBurnBasketOptions(std::u16string keyPath);

    // The basket's own file list, on the basket's key; made and loaded on first use.
    RefCountPtr<CFileListOptions> GetFileListOptions();

protected:
    // The basket's file list is saved with the basket.
    bool SaveMore(OptionKey& key) override;

private:
    std::mutex m_listCreation;
    RefCountPtr<CFileListOptions> m_fileList;
};
