#include "app/options/CThumbnailOptions.h"

#include "app/options/ScreenScaling.h"

#include <algorithm>

namespace {

const OptionField kFields[] = {
    Field(u"ShowThumbOnFolder", 1),
    Field(u"ShowThumbStyle", 0).Range(0, 1),
    Field(u"ThumbSpacingX", 1).OnScreen(OptionField::Screen::X),
    Field(u"ThumbSpacingY", 1).OnScreen(OptionField::Screen::X),
    Field(u"ThumbBorderSize", 3).OnScreen(OptionField::Screen::X),
    Field(u"ThumbWidth", 130).OnScreen(OptionField::Screen::X),
    Field(u"ThumbAspect", 750).Range(1, 100000).ResetTo(1000),
    Field(u"ShowLabels", 1),
    Field(u"ShowMetadataOverlay", 1),
    Field(u"ShowCategoryOverlay", 1),
    Field(u"ShowAudioOverlay", 1),
    Field(u"ShowRatingsOverlay", 1).Kept(),
    Field(u"ShowIconOverlay", 1),
    Field(u"ShowOfflineOverlay", 1),
    Field(u"ShowExcludedOverlay", 1),
    Field(u"ShowShortcutOverlay", 1),
    Field(u"ShowTaggedOverlay", 1),
    Field(u"ShowAutoRotateOverlay", 1),
    Field(u"ShowDevelopedOverlay", 1),
    Field(u"ShowEditedOverlay", 1),
    Field(u"ShowGeotaggedOverlay", 1),
    Field(u"ShowLabelOverlay", 1).ResetTo(0),
    Field(u"ShowCollectionOverlay", 1),
    Field(u"ShowSnapshots", 1),
    Field(u"ShowUnsetOverlay", 1),
    Field(u"OverlayIconMode", 1),
    Field(u"OverlayIconModeSaved", 1),
    Field(u"OverlayIconPreset", 0).Range(0, 8),
    Field(u"ShowDropShadow", 0),
    Field(u"ShowThumbBackground", 1),
    Field(u"ThumbHighQualityScaling", 0),
    Field(u"MaxDisplayThumbSize", 320).Kept().OnScreen(OptionField::Screen::Y),
    Field(u"StoreMaxThumbSize", 1),
};
static_assert(std::size(kFields) == CThumbnailOptions::FieldCount);

constexpr int kMemoryOverlay = 9;

// The stored switch of an overlay number other than the memory-only one.
CThumbnailOptions::Field OverlayField(int overlay)
{
    return CThumbnailOptions::Field(CThumbnailOptions::ShowMetadataOverlay + overlay -
                                    (overlay > kMemoryOverlay ? 1 : 0));
}

template <std::size_t N>
bool AnyOn(const CThumbnailOptions& options, const CThumbnailOptions::Field (&fields)[N])
{
    return std::any_of(std::begin(fields), std::end(fields), [&](auto field) { return options.Int(field) != 0; });
}

} // namespace

CThumbnailOptions::CThumbnailOptions(std::u16string keyPath)
    : COptionsTemplate(std::move(keyPath), {std::begin(kFields), std::end(kFields)})
{
}

CThumbnailOptions::CellSize ComputeThumbnailCellSize(bool small, int base, float aspect)
{
    if (small)
        base = screenscale::ScaleY(80);
    if (aspect > 1.0f)
        return {int((2.0 - double(aspect)) * base), base};
    return {base, int(float(base) * aspect)};
}

CThumbnailOptions::CellSize CThumbnailOptions::GetCellSize(bool small) const
{
    return ComputeThumbnailCellSize(small, Int(ThumbWidth), Aspect());
}

int CThumbnailOptions::GetOverlay(int overlay) const
{
    return overlay == kMemoryOverlay ? m_memoryOverlay : Int(OverlayField(overlay));
}

void CThumbnailOptions::SetOverlay(int overlay, int value)
{
    if (overlay == kMemoryOverlay)
        m_memoryOverlay = value;
    else
        SetValue(OverlayField(overlay), value);
}

bool CThumbnailOptions::HasAnyOverlay() const
{
    for (int overlay = 0; overlay < kOverlayCount; ++overlay)
        if (GetOverlay(overlay) != 0)
            return true;
    return false;
}

bool CThumbnailOptions::HasBottomStripOverlay() const
{
    static constexpr Field kStrip[] = {ShowMetadataOverlay, ShowCategoryOverlay,   ShowCollectionOverlay,
                                       ShowAudioOverlay,    ShowAutoRotateOverlay, ShowDevelopedOverlay,
                                       ShowEditedOverlay,   ShowGeotaggedOverlay,  ShowTaggedOverlay};
    return AnyOn(*this, kStrip);
}

bool CThumbnailOptions::HasStateOverlay() const
{
    static constexpr Field kState[] = {ShowOfflineOverlay, ShowExcludedOverlay, ShowRatingsOverlay, ShowLabelOverlay,
                                       ShowIconOverlay};
    return AnyOn(*this, kState);
}

void CThumbnailOptions::LoadMore(const OptionKey&)
{
    m_memoryOverlay = 0;
}
