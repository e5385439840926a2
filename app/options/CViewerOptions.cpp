#include "app/options/CViewerOptions.h"

namespace {

const OptionField kFields[] = {
    Field(u"ViewerAlwaysOnTop", 0),
    Field(u"ViewerAutoShrink", 1),
    Field(u"ViewerAutoZoom", 0),
    Field(u"ViewerStickyZoom", 0),
    Field(u"ViewerAnimateZooming", 0).Kept(),
    Field(u"ViewerEnableClickZoom", 1).Kept(),
    Field(u"ViewerPanSpeed", 1).Kept(),
    Field(u"ViewerFullScreenMode", 0),
    Field(u"ViewerBlankCursor", 1),
    Field(u"ViewerExitAfterDelete", 0),
    Field(u"ViewerShowFullPath", 0),
    Field(u"ViewerViewAll", 1),
    Field(u"ViewerBackgroundImage", OptionText()),
    Field(u"ViewerBackgroundStyle", 0).Range(0, 2),
    Field(u"ViewerBackgroundColour", 0),
    Field(u"ViewerZoomMode", 3).Range(0, 3),
    Field(u"ViewerStartupMode", 1),
    Field(u"ViewerDropTargetMode", 2).Range(0, 2),
    Field(u"ViewerPanLock", 0),
    Field(u"ViewerPanLockPositionX", 5000).Range(0, 10000).Kept(),
    Field(u"ViewerPanLockPositionY", 5000).Range(0, 10000).Kept(),
    Field(u"ViewerSyncShowNewImmed", 1).Kept(),
    Field(u"ViewerSyncIgnoreOpen", 1).Kept(),
    Field(u"ViewerSyncSort", 1).Kept(),
    Field(u"ViewerShowPlaceHolder", 1),
    Field(u"ViewerSharpen", 1),
    Field(u"ViewerLensSel", 0),
    Field(u"ViewerSSFlipDelay", 2000).Kept(),
    Field(u"ViewerSSWrap", 1).Kept(),
    Field(u"ViewerSSReadAhead", 1),
    Field(u"ViewerSSCacheBehind", 1),
    Field(u"ViewerSSPlayAudio", 1).Kept(),
    Field(u"ViewerAutoFlipReady", 1).Kept(),
    Field(u"ViewerSSAuto", 1).Kept(),
    Field(u"ViewerSSSequenceMode", 0).Kept(),
    Field(u"ViewerShowToolbar", 1).Kept(),
    Field(u"ViewerShowStatusbar", 1).Kept(),
    Field(u"ViewerShowPageView", 1).Kept(),
    Field(u"ViewerShowHistogram", 0),
    Field(u"ViewerShowSurvey", 0),
    Field(u"ViewerShowMagnify", 0),
    Field(u"ViewerShowProperties", 0),
    Field(u"ViewerShowFilmstrip", 1).ResetTo(0),
    Field(u"ViewerShowInfoPalette", 1).ResetTo(0),
    Field(u"MagnifyingGlassPower", 4).Kept(),
    Field(u"MagnifyingGlassSmoothing", 1).Kept(),
    Field(u"MagnifyingGlassFixed", 1).Kept(),
    Field(u"ShowRawProcessingThumbs", 1).Kept(),
    Field(u"HistRed", 1).Kept(),
    Field(u"HistGreen", 1).Kept(),
    Field(u"HistBlue", 1).Kept(),
    Field(u"HistGrey", 0).Kept(),
    Field(u"ShowHistValues", 1).Kept(),
    Field(u"DecodeThreadInitialQuanta", 20),
    Field(u"DecodeThreadPaintQuanta", 10),
    Field(u"DecodeThreadStepQuanta", 10),
    Field(u"ViewTool", 0),
    Field(u"ViewerShowExposureWarning", 0),
    Field(u"UseQuickView", 1),
    Field(u"EnableAutoFadeFloatingWindows", 0),
};
static_assert(std::size(kFields) == CViewerOptions::FieldCount);

constexpr int kNoBar = 8;

CViewerOptions::Field BarField(int bar)
{
    return bar > kNoBar ? CViewerOptions::ViewerShowInfoPalette
                        : CViewerOptions::Field(CViewerOptions::ViewerShowToolbar + bar);
}

} // namespace

CViewerOptions::CViewerOptions(std::u16string keyPath)
    : COptionsTemplate(std::move(keyPath), {std::begin(kFields), std::end(kFields)})
{
}

int CViewerOptions::IsBarVisible(int bar) const
{
    return bar == kNoBar ? 0 : Int(BarField(bar));
}

void CViewerOptions::SetBarVisible(int visible, int bar)
{
    if (bar != kNoBar)
        SetValue(BarField(bar), visible);
}
