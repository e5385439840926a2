#pragma once
// Rectangles with the window code's meaning (right and bottom exclusive) and
// COLORREF (0x00BBGGRR) / ARGB (0xAARRGGBB) colours, with their Qt forms.
// QRect's right() is inclusive, so every crossing goes through these helpers.

#include "platform/types/WinTypes.h"

#include <QColor>
#include <QRect>

namespace ui {

struct Rect : RECT {
    Rect() = default;
    Rect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}
    Rect(const RECT& rc) : RECT(rc) {}
    explicit Rect(const QRect& r) : RECT{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()} {}

    LONG Width() const { return right - left; }
    LONG Height() const { return bottom - top; }
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    bool PtInRect(POINT pt) const { return pt.x >= left && pt.x < right && pt.y >= top && pt.y < bottom; }
    void OffsetRect(LONG dx, LONG dy) { left += dx; right += dx; top += dy; bottom += dy; }
    void DeflateRect(LONG dx, LONG dy) { left += dx; right -= dx; top += dy; bottom -= dy; }
    void InflateRect(LONG dx, LONG dy) { DeflateRect(-dx, -dy); }
    QRect ToQRect() const { return QRect(left, top, right - left, bottom - top); }
};

inline QRect ToQRect(const RECT& rc) { return Rect(rc).ToQRect(); }

using ARGB = std::uint32_t;

inline constexpr ARGB MakeARGB(BYTE a, BYTE r, BYTE g, BYTE b)
{
    return (ARGB(a) << 24) | (ARGB(r) << 16) | (ARGB(g) << 8) | ARGB(b);
}
// An opaque ARGB of a COLORREF, as painting with the path API expects.
inline constexpr ARGB ArgbFromColorRef(COLORREF c, BYTE alpha = 255)
{
    return MakeARGB(alpha, GetRValue(c), GetGValue(c), GetBValue(c));
}

inline QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline QColor ArgbToQColor(ARGB c) { return QColor::fromRgba(c); }
inline COLORREF FromQColor(const QColor& c)
{
    return RGB(static_cast<BYTE>(c.red()), static_cast<BYTE>(c.green()), static_cast<BYTE>(c.blue()));
}
inline COLORREF FromQRgb(QRgb c)
{
    return RGB(static_cast<BYTE>(qRed(c)), static_cast<BYTE>(qGreen(c)), static_cast<BYTE>(qBlue(c)));
}

} // namespace ui
