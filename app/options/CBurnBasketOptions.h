#pragma once
// The burn basket: photo-disc identification, the basket's notices, its
// folders and pane proportions, and what goes on the disc. Kept in the
// sub-key "BurnBasket" of the options key.

#include "app/options/COptionsTemplate.h"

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
};
