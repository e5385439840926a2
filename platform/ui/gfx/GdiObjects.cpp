#include "platform/ui/gfx/GdiObjects.h"

#include "platform/text/Utf.h"
#include "platform/ui/gfx/DisplayScale.h"
#include "platform/ui/gfx/Geometry.h"

#include <QApplication>
#include <QFontMetrics>

namespace ui {

Pen::Pen(int style, int width, COLORREF colour) : m_style(style), m_width(width), m_colour(colour) {}

Pen Pen::Stock(int id)
{
    switch (id) {
    case NULL_PEN:
        return Pen(PS_NULL, 0, 0);
    case WHITE_PEN:
        return Pen(PS_SOLID, 1, RGB(255, 255, 255));
    default:
        return Pen(PS_SOLID, 1, 0);
    }
}

std::vector<int> Pen::DashRuns() const
{
    if (m_width > 1)
        return {}; // wide pens draw solid whatever their style
    switch (m_style) {
    case PS_DASH:
        return {18, 6};
    case PS_DOT:
        return {3, 3};
    case PS_DASHDOT:
        return {9, 6, 3, 6};
    case PS_DASHDOTDOT:
        return {9, 3, 3, 3, 3, 3};
    default:
        return {};
    }
}

QPen Pen::ToQPen() const
{
    if (IsNull())
        return QPen(Qt::NoPen);
    QPen pen(ToQColor(m_colour));
    // Widths 0 and 1 are the one-pixel pen whatever the mapping; wider pens are
    // geometric, with round ends and joins as pens made by width and colour have.
    const bool wide = m_width > 1;
    pen.setWidth(wide ? m_width : 1);
    pen.setCosmetic(!wide);
    pen.setCapStyle(wide ? Qt::RoundCap : Qt::FlatCap);
    pen.setJoinStyle(wide ? Qt::RoundJoin : Qt::MiterJoin);
    if (const std::vector<int> runs = DashRuns(); !runs.empty())
        pen.setDashPattern(QList<qreal>(runs.begin(), runs.end()));
    return pen;
}

Brush Brush::Hatch(int hatchStyle, COLORREF colour)
{
    Brush b(colour);
    b.m_kind = Kind::Hatch;
    b.m_hatch = hatchStyle;
    return b;
}

Brush Brush::Pattern(const QImage& pattern)
{
    Brush b;
    b.m_kind = Kind::Pattern;
    b.m_pattern = pattern;
    return b;
}

Brush Brush::Stock(int id)
{
    switch (id) {
    case NULL_BRUSH: {
        Brush b;
        b.m_kind = Kind::Null;
        return b;
    }
    case BLACK_BRUSH:
        return Brush(RGB(0, 0, 0));
    default:
        return Brush(RGB(255, 255, 255));
    }
}

QBrush Brush::ToQBrush() const
{
    switch (m_kind) {
    case Kind::Null:
        return QBrush(Qt::NoBrush);
    case Kind::Pattern:
        return QBrush(m_pattern);
    case Kind::Hatch: {
        static constexpr Qt::BrushStyle styles[] = {Qt::HorPattern,   Qt::VerPattern,  Qt::FDiagPattern,
                                                    Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        const bool known = m_hatch >= 0 && m_hatch <= HS_DIAGCROSS;
        return QBrush(ToQColor(m_colour), known ? styles[m_hatch] : Qt::SolidPattern);
    }
    case Kind::Solid:
        break;
    }
    return QBrush(ToQColor(m_colour));
}

QString MapFontFace(std::u16string_view face)
{
    if (face.empty() || face == u"MS Shell Dlg" || face == u"MS Shell Dlg 2")
        return QApplication::font().family();
    return text::ToQString(face);
}

namespace {

QFont MakeQFont(const FontDesc& d)
{
    QFont f(MapFontFace(d.face));
    if (d.height < 0) {
        f.setPixelSize(-d.height);
    } else if (d.height > 0) {
        // A positive height is the whole cell (ascent + descent): shrink the
        // character size by the face's own cell-to-size ratio.
        f.setPixelSize(d.height);
        const QFontMetrics fm(f);
        const int cell = fm.ascent() + fm.descent();
        if (cell > d.height)
            f.setPixelSize(std::max(1, d.height * d.height / cell));
    } else {
        f.setPointSizeF(QApplication::font().pointSizeF());
    }
    f.setWeight(static_cast<QFont::Weight>(std::clamp<LONG>(d.weight == FW_DONTCARE ? FW_NORMAL : d.weight, 1, 1000)));
    f.setItalic(d.italic);
    f.setUnderline(d.underline);
    f.setStrikeOut(d.strikeOut);
    if (d.quality == NONANTIALIASED_QUALITY)
        f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

} // namespace

Font::Font() : m_font(QApplication::font()) { m_desc.face = u"MS Shell Dlg"; }

Font::Font(const FontDesc& desc) : m_desc(desc), m_font(MakeQFont(desc)) {}

Font Font::FromPoints(int pointTenths, std::u16string_view face, bool bold)
{
    FontDesc d;
    d.height = -MulDiv(pointTenths, DisplayScale::LogPixelsY(), 720);
    d.weight = bold ? FW_BOLD : FW_NORMAL;
    d.face = std::u16string(face);
    return Font(d);
}

Font Font::Stock(int) { return Font(); }

Region::Region(const RECT& rc) : m_region(ToQRect(rc)) {}

Region Region::Elliptic(const RECT& rc) { return Region(QRegion(ToQRect(rc), QRegion::Ellipse)); }

int Region::CombineRgn(const Region& a, const Region& b, int mode)
{
    switch (mode) {
    case RGN_AND:
        m_region = a.m_region.intersected(b.m_region);
        break;
    case RGN_OR:
        m_region = a.m_region.united(b.m_region);
        break;
    case RGN_XOR:
        m_region = a.m_region.xored(b.m_region);
        break;
    case RGN_DIFF:
        m_region = a.m_region.subtracted(b.m_region);
        break;
    case RGN_COPY:
        m_region = a.m_region;
        break;
    default:
        return RGN_ERROR;
    }
    return Kind();
}

int Region::Kind() const
{
    if (m_region.isEmpty())
        return NULLREGION;
    return m_region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

RECT Region::GetRgnBox() const { return Rect(m_region.boundingRect()); }

} // namespace ui
