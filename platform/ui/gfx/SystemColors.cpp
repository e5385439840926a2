#include "platform/ui/gfx/SystemColors.h"

#include "platform/ui/gfx/DisplayScale.h"
#include "platform/ui/gfx/Geometry.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPalette>
#include <QScreen>
#include <QStyle>

#include <optional>

namespace ui {
namespace {

std::optional<QPalette::ColorRole> RoleOf(int index)
{
    switch (index) {
    case COLOR_WINDOW:
        return QPalette::Base;
    case COLOR_WINDOWTEXT:
    case COLOR_MENUTEXT:
        return QPalette::Text;
    case COLOR_SCROLLBAR:
    case COLOR_MENU:
    case COLOR_MENUBAR:
    case COLOR_BTNFACE:
    case COLOR_INACTIVECAPTION:
    case COLOR_GRADIENTINACTIVECAPTION:
        return QPalette::Button;
    case COLOR_BTNTEXT:
        return QPalette::ButtonText;
    case COLOR_ACTIVECAPTION:
    case COLOR_GRADIENTACTIVECAPTION:
    case COLOR_HIGHLIGHT:
    case COLOR_MENUHILIGHT:
        return QPalette::Highlight;
    case COLOR_CAPTIONTEXT:
    case COLOR_HIGHLIGHTTEXT:
        return QPalette::HighlightedText;
    case COLOR_BTNSHADOW:
        return QPalette::Mid;
    case COLOR_BTNHIGHLIGHT:
        return QPalette::Light;
    case COLOR_3DDKSHADOW:
    case COLOR_WINDOWFRAME:
        return QPalette::Shadow;
    case COLOR_3DLIGHT:
        return QPalette::Midlight;
    case COLOR_INFOTEXT:
        return QPalette::ToolTipText;
    case COLOR_INFOBK:
        return QPalette::ToolTipBase;
    case COLOR_HOTLIGHT:
        return QPalette::Link;
    case COLOR_GRAYTEXT:
    case COLOR_INACTIVECAPTIONTEXT:
        return QPalette::PlaceholderText;
    default:
        return std::nullopt;
    }
}

QStyle* Style() { return QApplication::style(); }

int PixelMetric(QStyle::PixelMetric m) { return Style() ? Style()->pixelMetric(m) : 0; }

QRect PrimaryScreen()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect();
}

} // namespace

COLORREF GetSysColor(int index)
{
    const auto role = RoleOf(index);
    if (!role)
        return 0;
    if (index == COLOR_GRAYTEXT || index == COLOR_INACTIVECAPTIONTEXT)
        return FromQColor(QApplication::palette().color(QPalette::Disabled, QPalette::Text));
    return FromQColor(QApplication::palette().color(QPalette::Active, *role));
}

Brush GetSysColorBrush(int index) { return Brush(GetSysColor(index)); }

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN:
        return PrimaryScreen().width();
    case SM_CYSCREEN:
        return PrimaryScreen().height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return PixelMetric(QStyle::PM_ScrollBarExtent);
    case SM_CYCAPTION:
        return PixelMetric(QStyle::PM_TitleBarHeight);
    case SM_CYMENU:
        return QFontMetrics(QApplication::font()).height() + DisplayScale::ScaleY(6);
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXICON:
    case SM_CYICON:
        return DisplayScale::ScaleX(32);
    case SM_CXSMICON:
    case SM_CYSMICON:
        return DisplayScale::ScaleX(16);
    case SM_CXDRAG:
    case SM_CYDRAG:
        return QApplication::startDragDistance();
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return DisplayScale::ScaleX(4);
    case SM_CMOUSEBUTTONS:
        return 3;
    default:
        return 0;
    }
}

} // namespace ui
