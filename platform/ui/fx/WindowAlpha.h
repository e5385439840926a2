#pragma once
// Whole-window opacity and window shapes of top-level windows. A window's
// opacity only shows where something composites the screen (Wayland, X11 with
// a compositing manager; the offscreen platform keeps the value for tests).
// Elsewhere setting it does nothing and the window stays opaque, so callers
// that fade ask Supported() and skip the fade instead of showing nothing.

#include "platform/types/WinTypes.h"

#include <optional>

class QWidget;

namespace ui {

class Region;

class WindowAlpha {
public:
    static bool Supported();
    // Tests fix the answer; nullopt asks the platform again.
    static void OverrideSupported(std::optional<bool> supported);

    // Opacity 0..255 of the widget's top-level window. FALSE, with the window
    // left as it is, when opacity is not supported or there is no window.
    static BOOL Set(QWidget* widget, BYTE alpha);
    // 255 for a window whose opacity was never set.
    static BYTE Get(const QWidget* widget);

    // The window shows only `region` (window coordinates); null shows all of it again.
    static BOOL SetRegion(QWidget* widget, const Region* region);
};

} // namespace ui
