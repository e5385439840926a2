#include "platform/ui/gfx/Graphics.h"

#include "platform/text/Utf.h"
#include "platform/ui/gfx/DC.h"

#include <QLinearGradient>
#include <QPainter>

namespace ui {
namespace {

QRectF ToQRectF(const RectF& r) { return QRectF(r.X, r.Y, r.Width, r.Height); }
QPointF ToQPointF(PointF p) { return QPointF(p.X, p.Y); }

} // namespace

PenF::PenF(ARGB colour, float width) : m_pen(ArgbToQColor(colour), width)
{
    m_pen.setCapStyle(Qt::FlatCap);
    m_pen.setJoinStyle(Qt::MiterJoin);
}

void PenF::SetRoundJoins()
{
    m_pen.setJoinStyle(Qt::RoundJoin);
    m_pen.setCapStyle(Qt::RoundCap);
}

BrushF BrushF::Solid(ARGB colour)
{
    BrushF b;
    b.m_brush = QBrush(ArgbToQColor(colour));
    return b;
}

BrushF BrushF::LinearGradient(const RectF& rc, ARGB first, ARGB second, LinearGradientMode mode)
{
    const QRectF r = ToQRectF(rc);
    QLinearGradient g = mode == LinearGradientMode::Vertical ? QLinearGradient(r.topLeft(), r.bottomLeft())
                                                             : QLinearGradient(r.topLeft(), r.topRight());
    g.setColorAt(0, ArgbToQColor(first));
    g.setColorAt(1, ArgbToQColor(second));
    BrushF b;
    b.m_brush = QBrush(g);
    return b;
}

void GraphicsPath::ContinueAt(QPointF start)
{
    if (!m_figureOpen)
        m_path.moveTo(start);
    else if (m_path.currentPosition() != start)
        m_path.lineTo(start);
    m_figureOpen = true;
}

void GraphicsPath::CloseFigure()
{
    m_path.closeSubpath();
    m_figureOpen = false;
}

void GraphicsPath::AddLine(PointF a, PointF b)
{
    ContinueAt(ToQPointF(a));
    m_path.lineTo(ToQPointF(b));
}

void GraphicsPath::AddArc(const RectF& rc, float startAngle, float sweepAngle)
{
    // Qt counts angles counter-clockwise; these are clockwise on the screen.
    QPainterPath probe;
    probe.arcMoveTo(ToQRectF(rc), -startAngle);
    ContinueAt(probe.currentPosition());
    m_path.arcTo(ToQRectF(rc), -startAngle, -sweepAngle);
}

void GraphicsPath::AddRectangle(const RectF& rc)
{
    m_path.addRect(ToQRectF(rc));
    m_figureOpen = false;
}

void GraphicsPath::AddEllipse(const RectF& rc)
{
    m_path.addEllipse(ToQRectF(rc));
    m_figureOpen = false;
}

void GraphicsPath::AddPolygon(const std::vector<PointF>& pts)
{
    QPolygonF poly;
    for (PointF p : pts)
        poly << ToQPointF(p);
    m_path.addPolygon(poly);
    CloseFigure();
}

void GraphicsPath::AddCurve(const std::vector<PointF>& pts, float tension)
{
    if (pts.size() < 2)
        return;
    ContinueAt(ToQPointF(pts.front()));
    // Each segment is the cubic Bézier whose inner control points follow the
    // tangents of the neighbouring points (ends repeat themselves).
    const float k = tension / 3.0f;
    const size_t n = pts.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        const QPointF p0 = ToQPointF(pts[i == 0 ? 0 : i - 1]);
        const QPointF p1 = ToQPointF(pts[i]);
        const QPointF p2 = ToQPointF(pts[i + 1]);
        const QPointF p3 = ToQPointF(pts[std::min(i + 2, n - 1)]);
        m_path.cubicTo(p1 + k * (p2 - p0), p2 - k * (p3 - p1), p2);
    }
}

void GraphicsPath::AddRoundRect(const RectF& rc, float diameter)
{
    const float d = std::min({diameter, rc.Width, rc.Height});
    const float r = rc.X + rc.Width;
    const float b = rc.Y + rc.Height;
    AddArc({rc.X, rc.Y, d, d}, 180, 90);
    AddArc({r - d, rc.Y, d, d}, 270, 90);
    AddArc({r - d, b - d, d, d}, 0, 90);
    AddArc({rc.X, b - d, d, d}, 90, 90);
    CloseFigure();
}

Graphics::Graphics(DC& dc) : m_painter(dc.Painter())
{
    if (m_painter)
        m_painter->save();
}

Graphics::Graphics(QPainter& painter) : m_painter(&painter) { m_painter->save(); }

Graphics::~Graphics()
{
    if (m_painter)
        m_painter->restore();
}

Status Graphics::SetSmoothingMode(SmoothingMode mode)
{
    if (!m_painter)
        return Status::GenericError;
    const bool smooth = mode == SmoothingMode::AntiAlias || mode == SmoothingMode::HighQuality;
    m_painter->setRenderHint(QPainter::Antialiasing, smooth);
    return Status::Ok;
}

Status Graphics::DrawPath(const PenF& pen, const GraphicsPath& path)
{
    if (!m_painter)
        return Status::GenericError;
    m_painter->strokePath(path.Native(), pen.Native());
    return Status::Ok;
}

Status Graphics::FillPath(const BrushF& brush, const GraphicsPath& path)
{
    if (!m_painter)
        return Status::GenericError;
    m_painter->fillPath(path.Native(), brush.Native());
    return Status::Ok;
}

Status Graphics::DrawLine(const PenF& pen, PointF a, PointF b)
{
    GraphicsPath p;
    p.AddLine(a, b);
    return DrawPath(pen, p);
}

Status Graphics::FillRectangle(const BrushF& brush, const RectF& rc)
{
    GraphicsPath p;
    p.AddRectangle(rc);
    return FillPath(brush, p);
}

Status Graphics::FillEllipse(const BrushF& brush, const RectF& rc)
{
    GraphicsPath p;
    p.AddEllipse(rc);
    return FillPath(brush, p);
}

Status Graphics::DrawString(std::u16string_view text, const QFont& font, const RectF& layout,
                            const StringFormat& format, const BrushF& brush)
{
    if (!m_painter)
        return Status::GenericError;
    auto align = [](StringAlignment a, int nearF, int centre, int farF) {
        return a == StringAlignment::Center ? centre : a == StringAlignment::Far ? farF : nearF;
    };
    int flags = align(format.alignment, Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight) |
                align(format.lineAlignment, Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom);
    if (!(format.flags & StringFormatFlagsNoWrap))
        flags |= Qt::TextWordWrap;
    if (format.hotkeyPrefix == HotkeyPrefix::Show)
        flags |= Qt::TextShowMnemonic;
    else if (format.hotkeyPrefix == HotkeyPrefix::Hide)
        flags |= Qt::TextHideMnemonic;
    m_painter->save();
    m_painter->setFont(font);
    m_painter->setPen(QPen(brush.Native(), 1));
    m_painter->drawText(ToQRectF(layout), flags, text::ToQString(text));
    m_painter->restore();
    return Status::Ok;
}

Status Graphics::SetClip(const GraphicsPath& path, CombineMode mode)
{
    if (!m_painter)
        return Status::GenericError;
    switch (mode) {
    case CombineMode::Replace:
        m_painter->setClipPath(path.Native(), Qt::ReplaceClip);
        break;
    case CombineMode::Intersect:
        m_painter->setClipPath(path.Native(), Qt::IntersectClip);
        break;
    case CombineMode::Union:
    case CombineMode::Exclude: {
        QPainterPath current;
        if (m_painter->hasClipping())
            current = m_painter->clipPath();
        else
            current.addRect(QRectF(0, 0, m_painter->device()->width(), m_painter->device()->height()));
        m_painter->setClipPath(mode == CombineMode::Union ? current.united(path.Native())
                                                          : current.subtracted(path.Native()),
                               Qt::ReplaceClip);
        break;
    }
    }
    return Status::Ok;
}

Status Graphics::ResetClip()
{
    if (!m_painter)
        return Status::GenericError;
    m_painter->setClipping(false);
    return Status::Ok;
}

} // namespace ui
