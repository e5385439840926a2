#pragma once
// How thumbnails are laid out and decorated: cell size and aspect (stored
// times 1000), spacing, border, style, labels, the overlay icons, shadow,
// background and scaling.

#include "app/options/COptionsTemplate.h"

class CThumbnailOptions : public COptionsTemplate {
public:
    enum Field : std::size_t {
        ShowThumbOnFolder,
        ShowThumbStyle,
        ThumbSpacingX,
        ThumbSpacingY,
        ThumbBorderSize,
        ThumbWidth,
        ThumbAspect,
        ShowLabels,
        ShowMetadataOverlay,
        ShowCategoryOverlay,
        ShowAudioOverlay,
        ShowRatingsOverlay,
        ShowIconOverlay,
        ShowOfflineOverlay,
        ShowExcludedOverlay,
        ShowShortcutOverlay,
        ShowTaggedOverlay,
        ShowAutoRotateOverlay,
        ShowDevelopedOverlay,
        ShowEditedOverlay,
        ShowGeotaggedOverlay,
        ShowLabelOverlay,
        ShowCollectionOverlay,
        ShowSnapshots,
        ShowUnsetOverlay,
        OverlayIconMode,
        OverlayIconModeSaved,
        OverlayIconPreset,
        ShowDropShadow,
        ShowThumbBackground,
        ThumbHighQualityScaling,
        MaxDisplayThumbSize,
        StoreMaxThumbSize,
        FieldCount
    };

    explicit CThumbnailOptions(std::u16string keyPath);

    struct CellSize {
        int width;
        int height;
    };
    // The cell's aspect (height over width of a landscape cell), stored times 1000.
    float Aspect() const { return float(Int(ThumbAspect)) / 1000.0f; }
    void SetAspect(float aspect) { SetValue(ThumbAspect, int(double(aspect) * 1000.0)); }
    CellSize GetCellSize(bool small) const;

    // The 17 overlay switches by overlay number; number 9 lives in memory only
    // and is off after every load.
    static constexpr int kOverlayCount = 17;
    int GetOverlay(int overlay) const;
    void SetOverlay(int overlay, int value);
    bool HasAnyOverlay() const;
    // Overlays drawn in the strip at the bottom of the cell.
    bool HasBottomStripOverlay() const;
    // Overlays telling the item's state.
    bool HasStateOverlay() const;

protected:
    void LoadMore(const OptionKey& key) override;

private:
    int m_memoryOverlay = 0;
};

// The cell of a thumbnail whose longer side is `base` (80 in 96-DPI units
// when `small`): portrait aspects above 1 narrow the width, the others lower
// the height.
CThumbnailOptions::CellSize ComputeThumbnailCellSize(bool small, int base, float aspect);
