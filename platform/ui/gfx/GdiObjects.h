#pragma once
// Pens, brushes, fonts and regions as values. Selecting one into a DC copies
// it, so a caller's object may go out of scope while the DC still draws with
// it; the "previous object" SelectObject returns is just another value.

#include "platform/types/WinTypes.h"
#include "platform/ui/gfx/GdiConstants.h"

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QRegion>

#include <string>
#include <string_view>
#include <vector>

namespace ui {

class Pen {
public:
    Pen() = default; // a black one-pixel pen
    Pen(int style, int width, COLORREF colour);
    static Pen Stock(int id); // NULL_PEN, BLACK_PEN, WHITE_PEN

    bool IsNull() const { return m_style == PS_NULL; }
    int Style() const { return m_style; }
    int Width() const { return m_width; }
    COLORREF Color() const { return m_colour; }
    // On and off runs in pixels of a one-pixel styled pen; empty for solid and wide pens.
    std::vector<int> DashRuns() const;
    QPen ToQPen() const;

private:
    int m_style = PS_SOLID;
    int m_width = 1;
    COLORREF m_colour = 0;
};

class Brush {
public:
    Brush() = default; // a white solid brush
    explicit Brush(COLORREF colour) : m_kind(Kind::Solid), m_colour(colour) {}
    static Brush Hatch(int hatchStyle, COLORREF colour);
    // Repeats the image, as pattern brushes do (halftone trackers).
    static Brush Pattern(const QImage& pattern);
    static Brush Stock(int id); // WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH

    bool IsNull() const { return m_kind == Kind::Null; }
    bool IsHatch() const { return m_kind == Kind::Hatch; }
    COLORREF Color() const { return m_colour; }
    QBrush ToQBrush() const;

private:
    enum class Kind { Solid, Hatch, Pattern, Null };
    Kind m_kind = Kind::Solid;
    COLORREF m_colour = RGB(255, 255, 255);
    int m_hatch = 0;
    QImage m_pattern;
};

// The fields of a logical font the window code fills in.
struct FontDesc {
    LONG height = 0;     // < 0: character height in pixels; > 0: cell height; 0: default size
    LONG width = 0;
    LONG escapement = 0; // tenths of a degree, counter-clockwise
    LONG weight = FW_NORMAL;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    BYTE quality = DEFAULT_QUALITY;
    std::u16string face;
};

class Font {
public:
    Font(); // the default GUI font
    explicit Font(const FontDesc& desc);
    // pointTenths tenths of a point at the screen's vertical resolution.
    static Font FromPoints(int pointTenths, std::u16string_view face, bool bold = false);
    static Font Stock(int id); // DEFAULT_GUI_FONT

    const FontDesc& Desc() const { return m_desc; }
    const QFont& ToQFont() const { return m_font; }

private:
    FontDesc m_desc;
    QFont m_font;
};

// "MS Shell Dlg", "MS Shell Dlg 2" and an empty face stand for the system's
// dialog font; other faces are asked of the font database as they are.
QString MapFontFace(std::u16string_view face);

class Region {
public:
    Region() = default;
    explicit Region(const RECT& rc);
    explicit Region(const QRegion& r) : m_region(r) {}
    static Region Elliptic(const RECT& rc);

    // Makes this region a combined with b (RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF,
    // RGN_COPY); returns the kind of the result.
    int CombineRgn(const Region& a, const Region& b, int mode);
    int Kind() const;
    BOOL PtInRegion(int x, int y) const { return m_region.contains(QPoint(x, y)) ? TRUE : FALSE; }
    RECT GetRgnBox() const;
    void OffsetRgn(int dx, int dy) { m_region.translate(dx, dy); }
    const QRegion& ToQRegion() const { return m_region; }

private:
    QRegion m_region;
};

} // namespace ui
