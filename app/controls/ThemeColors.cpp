#include "app/controls/ThemeColors.h"

#include "app/controls/ColorSchemes.h"
#include "core/gdi/ColorConversion.h"
#include "platform/ui/gfx/GdiConstants.h"
#include "platform/ui/gfx/SystemColors.h"

namespace controls {

ThemeColorSet::ThemeColorSet()
{
    using ui::GetSysColor;
    const COLORREF buttonFace = GetSysColor(ui::COLOR_BTNFACE);
    const COLORREF windowText = GetSysColor(ui::COLOR_WINDOWTEXT);
    face = face2 = barBack = buttonFace;
    faceDark = BlendColors(windowText, buttonFace, 0.6);
    faceDark2 = BlendColors(windowText, buttonFace, 0.3);
    faceDark3 = BlendColors(windowText, buttonFace, 0.7);
    mix = faceDark;
    shadow = panel = GetSysColor(ui::COLOR_BTNSHADOW);
    text = highlight = text2 = windowText;
    hot = hot2 = GetSysColor(ui::COLOR_HOTLIGHT);
    back = GetSysColor(ui::COLOR_WINDOW);
    viewerBar = 0x222222;
    viewerBar2 = 0x808080;
    comboBack = comboText = comboShadow = ui::CLR_INVALID;
    comboFaceDark = 0x6E6E6E;
    frameBack = 0x808080;
    comboFaceLight = comboFaceDark2 = 0xACACAC;
    pageView = 0xFFFFFF;
    buttonColor3 = shadow2 = edge = edge2 = buttonColor4 = buttonFace;
    faceBrush = ui::Brush(face);
    faceDarkBrush = ui::Brush(faceDark);
    faceDark2Brush = ui::Brush(faceDark2);
    faceDark3Brush = ui::Brush(faceDark3);
    backBrush = ui::Brush(back);
    barBackBrush = ui::Brush(barBack);
}

void ThemeColorSet::Rebind(COLORREF& field, ui::Brush& brush, COLORREF colour)
{
    if (field == colour)
        return;
    field = colour;
    brush = ui::Brush(colour);
    ++changeCounter;
}

ThemeColorSet& ThemeColors()
{
    static ThemeColorSet colours;
    return colours;
}

void UpdateThemeColors()
{
    ThemeColorSet& t = ThemeColors();
    t.SetFace(GetButtonFace());
    t.SetFaceDark(GetButtonFaceDark());
    ++t.changeCounter;
    t.mix = GetButtonMix();
    t.SetFaceDark2(GetButtonFaceDark2());
    t.SetFaceDark3(GetButtonFaceDark3());
    t.changeCounter += 4;

    t.text = GetButtonText();
    t.hot = GetButtonHot();
    t.hot2 = GetButtonHot2();
    t.text2 = GetButtonText2();
    t.shadow = GetButtonShadow();
    t.face2 = GetButtonFace();
    t.SetBack(GetButtonColor());
    ++t.changeCounter;
    t.highlight = GetButtonColor2();

    t.dark = (CurrentColorScheme == 2 || CurrentColorScheme == 4) ? 1 : 0;
    t.SetBarBack(t.dark ? GetBarBack2() : GetBarBack1());
    t.panel = t.dark ? GetToolBarShadow2() : 0xF0F0F0;

    t.viewerBar = GetViewerBarColor();
    t.viewerBar2 = GetViewerBarColor2();
    t.comboBack = GetComboBack();
    t.comboFaceDark = GetComboFaceDark();
    t.comboText = GetComboText();
    t.comboShadow = GetComboShadow();
    t.frameBack = GetFrameBack();
    t.comboFaceLight = GetComboFaceLight();
    t.comboFaceDark2 = GetComboFaceDark2();
    t.pageView = GetPageViewColor();
    t.buttonColor3 = GetButtonColor3();
    t.shadow2 = GetButtonShadow2();
    t.edge = GetButtonEdge();
    t.edge2 = GetButtonEdge2();
    t.buttonColor4 = GetButtonColor4();
}

} // namespace controls
