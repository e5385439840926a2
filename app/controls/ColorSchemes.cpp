#include "app/controls/ColorSchemes.h"

#include "app/controls/SchemeDefaults.h"
#include "app/controls/ThemeColors.h"
#include "core/gdi/ColorConversion.h"
#include "platform/fs/FileTime.h"
#include "platform/ui/msgids.h"
#include "platform/ui/wnd/VirtualKeys.h"

#include <algorithm>
#include <cstdlib>

namespace controls {

ColorSchemeTableData ColorSchemeTable{};
int CurrentColorScheme = DefaultColorScheme;

namespace {

bool g_initialised = false;
// Themes are always on here: Qt draws every widget through its style.
constexpr int ThemeActive = 1;

SchemeCalendar& Calendar()
{
    static SchemeCalendar calendar;
    return calendar;
}

bool CtrlDown()
{
    if (Calendar().ctrlDown)
        return Calendar().ctrlDown();
    return (ui::GetKeyState(ui::VK_CONTROL) & 0x8000) != 0;
}

bool IsAprilFoolsMorning()
{
    int month = 0, day = 0, hour = 0;
    if (Calendar().localTime) {
        Calendar().localTime(month, day, hour);
    } else {
        SYSTEMTIME now;
        GetLocalTime(&now);
        month = now.wMonth;
        day = now.wDay;
        hour = now.wHour;
    }
    return month == 4 && day == 1 && hour < 12;
}

// A deliberate gesture (Ctrl held while the colours load, on the morning of
// 1 April) paints every entry in a random colour until the next rebuild.
void MaybeRandomise()
{
    if (!CtrlDown() || !IsAprilFoolsMorning())
        return;
    for (SchemeColors& record : ColorSchemeTable) {
        for (COLORREF& entry : record) {
            const BYTE green = static_cast<BYTE>(std::rand());
            const BYTE blue = static_cast<BYTE>(std::rand());
            const BYTE red = static_cast<BYTE>(std::rand());
            entry = RGB(red, green, blue);
        }
    }
}

} // namespace

void SetColorScheme(int scheme)
{
    const bool offered = scheme == 0 || scheme == 1 || scheme == 2 || scheme == 4;
    CurrentColorScheme = offered ? scheme : DefaultColorScheme;
    EnsureColorSchemes();
    UpdateThemeColors();
}

void EnsureColorSchemes()
{
    if (g_initialised)
        return;
    InitColorSchemes();
    g_initialised = true;
}

int IsVisualThemeActive()
{
    EnsureColorSchemes();
    return ThemeActive;
}

void InitColorSchemes()
{
    FillSchemeRecords(ColorSchemeTable);
    TintColorScheme(0.66f, 0.4f);
    UpdateThemeColors();
    MaybeRandomise();
}

void TintColorScheme(float hue, float saturationGain)
{
    ColorSchemeTable[4] = ColorSchemeTable[2];
    for (COLORREF& entry : ColorSchemeTable[4]) {
        float h = 0, s = 0, l = 0;
        RgbToHsl(GetRValue(entry), GetGValue(entry), GetBValue(entry), h, s, l);
        s = std::clamp(s + saturationGain, 0.0f, 1.0f);
        l = std::clamp(l, 0.0f, 1.0f);
        BYTE r = 0, g = 0, b = 0;
        HslToRgb(hue, s, l, r, g, b);
        entry = RGB(r, g, b);
    }
}

void SetSchemeCalendar(SchemeCalendar calendar) { Calendar() = std::move(calendar); }

} // namespace controls
