#pragma once
// The colours and brushes of the owner-drawn theme buttons, combo boxes and
// bars, copied from the current colour record by UpdateThemeColors. A brush is
// made again only when its colour changes; every change and every update
// adds to the change counter, so painters can tell when to rebuild caches.

#include "platform/types/WinTypes.h"
#include "platform/ui/gfx/GdiObjects.h"

namespace controls {

class ThemeColorSet {
public:
    // Seeded from the system colours until the first UpdateThemeColors.
    ThemeColorSet();

    void SetFace(COLORREF colour) { Rebind(face, faceBrush, colour); }
    void SetFaceDark(COLORREF colour) { Rebind(faceDark, faceDarkBrush, colour); }
    void SetFaceDark2(COLORREF colour) { Rebind(faceDark2, faceDark2Brush, colour); }
    void SetFaceDark3(COLORREF colour) { Rebind(faceDark3, faceDark3Brush, colour); }
    void SetBack(COLORREF colour) { Rebind(back, backBrush, colour); }
    void SetBarBack(COLORREF colour) { Rebind(barBack, barBackBrush, colour); }

    int changeCounter = 0;
    ui::Brush faceBrush, faceDarkBrush, faceDark2Brush, faceDark3Brush, backBrush, barBackBrush;
    COLORREF face, faceDark, mix, faceDark2, faceDark3, shadow, panel, text, hot, hot2, text2, face2, back,
        highlight, barBack;
    int dark = 0;
    COLORREF viewerBar, viewerBar2, comboBack, comboFaceDark, comboText, comboShadow, frameBack, comboFaceLight,
        comboFaceDark2, pageView, buttonColor3, shadow2, edge, edge2, buttonColor4;
    COLORREF accentText = 0x0000C8;

private:
    void Rebind(COLORREF& field, ui::Brush& brush, COLORREF colour);
};

ThemeColorSet& ThemeColors();

// Copies the current record into ThemeColors.
void UpdateThemeColors();

} // namespace controls
