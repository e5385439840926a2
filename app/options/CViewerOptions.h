#pragma once
// View mode: the viewer window, zoom and panning, the background, the slide
// show, its bars and panes, magnifier and histogram, the decoding thread's
// time slices and the current tool. Saved only when asked to, never when the
// container closes.

#include "app/options/COptionsTemplate.h"

class CViewerOptions : public COptionsTemplate {
public:
    enum Field : std::size_t {
        ViewerAlwaysOnTop,
        ViewerAutoShrink,
        ViewerAutoZoom,
        ViewerStickyZoom,
        ViewerAnimateZooming,
        ViewerEnableClickZoom,
        ViewerPanSpeed,
        ViewerFullScreenMode,
        ViewerBlankCursor,
        ViewerExitAfterDelete,
        ViewerShowFullPath,
        ViewerViewAll,
        ViewerBackgroundImage,
        ViewerBackgroundStyle,
        ViewerBackgroundColour,
        ViewerZoomMode,
        ViewerStartupMode,
        ViewerDropTargetMode,
        ViewerPanLock,
        ViewerPanLockPositionX,
        ViewerPanLockPositionY,
        ViewerSyncShowNewImmed,
        ViewerSyncIgnoreOpen,
        ViewerSyncSort,
        ViewerShowPlaceHolder,
        ViewerSharpen,
        ViewerLensSel,
        ViewerSSFlipDelay,
        ViewerSSWrap,
        ViewerSSReadAhead,
        ViewerSSCacheBehind,
        ViewerSSPlayAudio,
        ViewerAutoFlipReady,
        ViewerSSAuto,
        ViewerSSSequenceMode,
        ViewerShowToolbar,
        ViewerShowStatusbar,
        ViewerShowPageView,
        ViewerShowHistogram,
        ViewerShowSurvey,
        ViewerShowMagnify,
        ViewerShowProperties,
        ViewerShowFilmstrip,
        ViewerShowInfoPalette,
        MagnifyingGlassPower,
        MagnifyingGlassSmoothing,
        MagnifyingGlassFixed,
        ShowRawProcessingThumbs,
        HistRed,
        HistGreen,
        HistBlue,
        HistGrey,
        ShowHistValues,
        DecodeThreadInitialQuanta,
        DecodeThreadPaintQuanta,
        DecodeThreadStepQuanta,
        ViewTool,
        ViewerShowExposureWarning,
        UseQuickView,
        EnableAutoFadeFloatingWindows,
        FieldCount
    };

    explicit CViewerOptions(std::u16string keyPath);

    bool SavesWhenClosed() const override { return false; }

    // The viewer's bars by bar index 0 to 9; index 8 names no bar, reads 0
    // and keeps nothing.
    int IsBarVisible(int bar) const;
    void SetBarVisible(int visible, int bar);

    // The viewer starts its slide show as soon as it opens with more than one item.
    void SetSlideShowOnOpen() { SetValue(ViewerSSAuto, 2); }

    // The locked pan position as a fraction of the picture; stored times 10000.
    double PanLockPosition(Field axis) const { return Int(axis) / 10000.0; }
    void SetPanLockPosition(Field axis, double fraction) { SetValue(axis, int(fraction * 10000.0)); }
};
