#include "platform/ui/gfx/DC.h"

#include "platform/ui/gfx/FrameControl.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/gfx/PixelView.h"
#include "platform/ui/gfx/SystemColors.h"

#include <QLinearGradient>

#include <cmath>
#include <cstdlib>

namespace ui {

DC::DC(QPainter& painter) : m_painter(&painter), m_base(painter.worldTransform()) { ApplyState(); }

DC::DC(QImage& image) : m_ownedPainter(std::make_unique<QPainter>(&image)), m_image(&image)
{
    m_painter = m_ownedPainter.get();
    ApplyState();
}

std::unique_ptr<DC> DC::Measuring() { return std::unique_ptr<DC>(new DC()); }

DC::~DC()
{
    if (m_ownedPainter)
        m_ownedPainter->end();
}

void DC::ApplyState()
{
    if (m_painter == nullptr)
        return;
    // The window code draws aliased one-pixel geometry; the path API turns smoothing on for itself.
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, m_state.stretchMode == HALFTONE);
    m_painter->setPen(m_state.pen.ToQPen());
    m_painter->setBrush(m_state.brush.ToQBrush());
    m_painter->setFont(m_state.font.ToQFont());
    m_painter->setBackground(ToQColor(m_state.bkColor));
    m_painter->setBackgroundMode(m_state.bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    ApplyTransform();
}

void DC::ApplyTransform()
{
    if (m_painter == nullptr)
        return;
    const POINT d{m_state.viewportOrg.x - m_state.windowOrg.x, m_state.viewportOrg.y - m_state.windowOrg.y};
    m_painter->setWorldTransform(QTransform::fromTranslate(d.x, d.y) * m_base);
}

Pen DC::SelectObject(const Pen& pen)
{
    Pen old = std::exchange(m_state.pen, pen);
    if (m_painter)
        m_painter->setPen(pen.ToQPen());
    return old;
}

Brush DC::SelectObject(const Brush& brush)
{
    Brush old = std::exchange(m_state.brush, brush);
    if (m_painter)
        m_painter->setBrush(brush.ToQBrush());
    return old;
}

Font DC::SelectObject(const Font& font)
{
    Font old = std::exchange(m_state.font, font);
    if (m_painter)
        m_painter->setFont(font.ToQFont());
    return old;
}

COLORREF DC::SetTextColor(COLORREF c) { return std::exchange(m_state.textColor, c); }

COLORREF DC::SetBkColor(COLORREF c)
{
    const COLORREF old = std::exchange(m_state.bkColor, c);
    ApplyState();
    return old;
}

int DC::SetBkMode(int mode)
{
    const int old = std::exchange(m_state.bkMode, mode);
    ApplyState();
    return old;
}

UINT DC::SetTextAlign(UINT align) { return std::exchange(m_state.textAlign, align); }

int DC::SetStretchBltMode(int mode)
{
    const int old = std::exchange(m_state.stretchMode, mode);
    ApplyState();
    return old;
}

int DC::SetPolyFillMode(int mode) { return std::exchange(m_state.polyFillMode, mode); }

POINT DC::SetWindowOrg(int x, int y)
{
    const POINT old = std::exchange(m_state.windowOrg, POINT{x, y});
    ApplyTransform();
    return old;
}

POINT DC::SetViewportOrg(int x, int y)
{
    const POINT old = std::exchange(m_state.viewportOrg, POINT{x, y});
    ApplyTransform();
    return old;
}

POINT DC::LogicalToDevice(POINT pt) const
{
    return {pt.x - m_state.windowOrg.x + m_state.viewportOrg.x, pt.y - m_state.windowOrg.y + m_state.viewportOrg.y};
}

int DC::SaveDC()
{
    m_saved.push_back(m_state);
    if (m_painter)
        m_painter->save(); // keeps the clip, which lives in the painter
    return static_cast<int>(m_saved.size());
}

BOOL DC::RestoreDC(int level)
{
    const int depth = static_cast<int>(m_saved.size());
    const int target = level < 0 ? depth + level + 1 : level;
    if (target < 1 || target > depth)
        return FALSE;
    while (static_cast<int>(m_saved.size()) >= target) {
        m_state = m_saved.back();
        m_saved.pop_back();
        if (m_painter)
            m_painter->restore();
    }
    ApplyState();
    return TRUE;
}

// ---- fills and frames ----

void DC::FillRect(const RECT& rc, const Brush& brush)
{
    if (m_painter == nullptr || brush.IsNull())
        return;
    const QRect r = ToQRect(rc);
    if (brush.IsHatch() && m_state.bkMode == OPAQUE)
        m_painter->fillRect(r, ToQColor(m_state.bkColor)); // the gaps of a hatch show the background colour
    m_painter->fillRect(r, brush.ToQBrush());
}

void DC::FillSolidRect(const RECT& rc, COLORREF c)
{
    if (m_painter)
        m_painter->fillRect(ToQRect(rc), ToQColor(c));
}

void DC::FrameRect(const RECT& rc, const Brush& brush)
{
    const Rect r(rc);
    if (r.IsRectEmpty())
        return;
    FillRect(Rect(r.left, r.top, r.right, r.top + 1), brush);
    FillRect(Rect(r.left, r.bottom - 1, r.right, r.bottom), brush);
    FillRect(Rect(r.left, r.top, r.left + 1, r.bottom), brush);
    FillRect(Rect(r.right - 1, r.top, r.right, r.bottom), brush);
}

void DC::Draw3dRect(const RECT& rc, COLORREF topLeft, COLORREF bottomRight)
{
    const Rect r(rc);
    // Top and left stop one short of the far corner, which belongs to the bottom/right colour.
    FillSolidRect(Rect(r.left, r.top, r.right - 1, r.top + 1), topLeft);
    FillSolidRect(Rect(r.left, r.top, r.left + 1, r.bottom - 1), topLeft);
    FillSolidRect(Rect(r.right - 1, r.top, r.right, r.bottom), bottomRight);
    FillSolidRect(Rect(r.left, r.bottom - 1, r.right, r.bottom), bottomRight);
}

BOOL DC::DrawEdge(RECT& rc, UINT edge, UINT flags)
{
    struct Ring {
        UINT raised;
        UINT sunken;
        int raisedTL, raisedBR, sunkenTL, sunkenBR;
    };
    static constexpr Ring rings[] = {
        {BDR_RAISEDOUTER, BDR_SUNKENOUTER, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_3DSHADOW, COLOR_3DHILIGHT},
        {BDR_RAISEDINNER, BDR_SUNKENINNER, COLOR_3DHILIGHT, COLOR_3DSHADOW, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
    };
    Rect r(rc);
    for (const Ring& ring : rings) {
        const bool raised = (edge & ring.raised) != 0;
        if (!raised && (edge & ring.sunken) == 0)
            continue;
        COLORREF tl = GetSysColor(raised ? ring.raisedTL : ring.sunkenTL);
        COLORREF br = GetSysColor(raised ? ring.raisedBR : ring.sunkenBR);
        if (flags & BF_FLAT)
            tl = br = GetSysColor(COLOR_3DSHADOW);
        if (flags & BF_TOP)
            FillSolidRect(Rect(r.left, r.top, r.right, r.top + 1), tl);
        if (flags & BF_LEFT)
            FillSolidRect(Rect(r.left, r.top, r.left + 1, r.bottom), tl);
        if (flags & BF_BOTTOM)
            FillSolidRect(Rect(r.left, r.bottom - 1, r.right, r.bottom), br);
        if (flags & BF_RIGHT)
            FillSolidRect(Rect(r.right - 1, r.top, r.right, r.bottom), br);
        r = Rect(r.left + ((flags & BF_LEFT) ? 1 : 0), r.top + ((flags & BF_TOP) ? 1 : 0),
                 r.right - ((flags & BF_RIGHT) ? 1 : 0), r.bottom - ((flags & BF_BOTTOM) ? 1 : 0));
    }
    if (flags & BF_MIDDLE)
        FillSolidRect(r, GetSysColor(COLOR_3DFACE));
    if (flags & BF_ADJUST)
        rc = r;
    return TRUE;
}

void DC::DrawFocusRect(const RECT& rc)
{
    const Rect r(rc);
    if (m_painter == nullptr || r.IsRectEmpty())
        return;
    // Every other pixel inverted, so drawing it again takes it away.
    m_painter->save();
    m_painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    for (int x = r.left; x < r.right; ++x)
        for (int y : {r.top, r.bottom - 1})
            if (((x + y) & 1) == 0)
                m_painter->fillRect(x, y, 1, 1, Qt::white);
    for (int y = r.top + 1; y < r.bottom - 1; ++y)
        for (int x : {r.left, r.right - 1})
            if (((x + y) & 1) == 0 && (x != r.right - 1 || r.right - 1 != r.left))
                m_painter->fillRect(x, y, 1, 1, Qt::white);
    m_painter->restore();
}

BOOL DC::DrawFrameControl(RECT& rc, UINT type, UINT state)
{
    if (m_painter == nullptr)
        return FALSE;
    return DrawStyledFrameControl(*m_painter, ToQRect(rc), type, state) ? TRUE : FALSE;
}

// ---- shapes ----

BOOL DC::Rectangle(const RECT& rc)
{
    const Rect r(rc);
    if (m_painter == nullptr || r.IsRectEmpty())
        return FALSE;
    if (m_state.pen.IsNull()) {
        // Without a pen the fill stops one pixel short on the right and bottom.
        if (!m_state.brush.IsNull())
            m_painter->fillRect(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1), m_state.brush.ToQBrush());
        return TRUE;
    }
    m_painter->drawRect(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
    return TRUE;
}

BOOL DC::Ellipse(const RECT& rc)
{
    const Rect r(rc);
    if (m_painter == nullptr || r.IsRectEmpty())
        return FALSE;
    m_painter->drawEllipse(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
    return TRUE;
}

BOOL DC::RoundRect(const RECT& rc, int ellipseWidth, int ellipseHeight)
{
    const Rect r(rc);
    if (m_painter == nullptr || r.IsRectEmpty())
        return FALSE;
    m_painter->drawRoundedRect(QRectF(r.left, r.top, r.Width() - 1, r.Height() - 1), ellipseWidth / 2.0,
                               ellipseHeight / 2.0);
    return TRUE;
}

BOOL DC::Chord(const RECT& rc, POINT start, POINT end)
{
    const Rect r(rc);
    if (m_painter == nullptr || r.IsRectEmpty())
        return FALSE;
    const double cx = (r.left + r.right) / 2.0;
    const double cy = (r.top + r.bottom) / 2.0;
    // Angles counter-clockwise from three o'clock, screen y pointing down.
    auto angle = [&](POINT p) { return std::atan2(-(p.y - cy), p.x - cx) * 180.0 / M_PI; };
    const double a0 = angle(start);
    double span = angle(end) - a0;
    while (span <= 0)
        span += 360.0;
    m_painter->drawChord(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1), static_cast<int>(std::lround(a0 * 16)),
                         static_cast<int>(std::lround(span * 16)));
    return TRUE;
}

BOOL DC::Polygon(const POINT* pts, int count)
{
    if (m_painter == nullptr || pts == nullptr || count < 2)
        return FALSE;
    QPolygon poly;
    for (int i = 0; i < count; ++i)
        poly << QPoint(pts[i].x, pts[i].y);
    m_painter->drawPolygon(poly, m_state.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    return TRUE;
}

namespace {

// The pixels of a one-pixel line from `from` up to, not including, `to`, in
// the classic integer stepping so lines meet exactly where the window code
// expects them to.
QPolygon LinePixels(QPoint from, QPoint to)
{
    QPolygon pixels;
    const int dx = std::abs(to.x() - from.x());
    const int dy = -std::abs(to.y() - from.y());
    const int sx = from.x() < to.x() ? 1 : -1;
    const int sy = from.y() < to.y() ? 1 : -1;
    int err = dx + dy;
    QPoint p = from;
    while (p != to) {
        pixels << p;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            p.rx() += sx;
        }
        if (e2 <= dx) {
            err += dx;
            p.ry() += sy;
        }
    }
    return pixels;
}

} // namespace

BOOL DC::Polyline(const POINT* pts, int count)
{
    if (m_painter == nullptr || pts == nullptr || count < 2)
        return FALSE;
    const POINT saved = m_state.position;
    m_state.position = pts[0];
    for (int i = 1; i < count; ++i)
        LineTo(pts[i].x, pts[i].y);
    m_state.position = saved; // a polyline neither uses nor moves the current position
    return TRUE;
}

POINT DC::MoveTo(int x, int y) { return std::exchange(m_state.position, POINT{x, y}); }

BOOL DC::LineTo(int x, int y)
{
    const QPoint from(m_state.position.x, m_state.position.y);
    const QPoint to(x, y);
    m_state.position = {x, y};
    if (m_painter == nullptr)
        return FALSE;
    if (m_state.pen.IsNull() || from == to)
        return TRUE;
    if (m_state.pen.Width() > 1)
        m_painter->drawLine(from, to); // geometric lines include their end and have round caps
    else
        DrawPixelLine(LinePixels(from, to));
    return TRUE;
}

void DC::DrawPixelLine(const QPolygon& pixels)
{
    const std::vector<int> runs = m_state.pen.DashRuns();
    if (runs.empty()) {
        m_painter->drawPoints(pixels);
        return;
    }
    // The style steps once per pixel; gaps take the background colour when the background is opaque.
    QPolygon on, off;
    size_t run = 0;
    int left = runs[0];
    for (const QPoint& p : pixels) {
        (run % 2 == 0 ? on : off) << p;
        if (--left == 0) {
            run = (run + 1) % runs.size();
            left = runs[run];
        }
    }
    m_painter->drawPoints(on);
    if (m_state.bkMode == OPAQUE && !off.isEmpty()) {
        m_painter->save();
        m_painter->setPen(QPen(ToQColor(m_state.bkColor), 1));
        m_painter->drawPoints(off);
        m_painter->restore();
    }
}

COLORREF DC::SetPixel(int x, int y, COLORREF c)
{
    const POINT d = LogicalToDevice({x, y});
    if (m_image == nullptr || !m_image->rect().contains(d.x, d.y))
        return CLR_INVALID;
    m_image->setPixel(d.x, d.y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
    return c;
}

COLORREF DC::GetPixel(int x, int y) const
{
    const POINT d = LogicalToDevice({x, y});
    if (m_image == nullptr || !m_image->rect().contains(d.x, d.y))
        return CLR_INVALID;
    return FromQRgb(m_image->pixel(d.x, d.y));
}

// ---- blits ----

std::optional<QPainter::CompositionMode> DC::CompositionFor(DWORD rop) const
{
    switch (rop) {
    case SRCCOPY:
        return QPainter::CompositionMode_Source;
    case SRCAND:
        return QPainter::RasterOp_SourceAndDestination;
    case SRCPAINT:
        return QPainter::RasterOp_SourceOrDestination;
    case SRCINVERT:
        return QPainter::RasterOp_SourceXorDestination;
    default:
        return std::nullopt;
    }
}

BOOL DC::BitBlt(int x, int y, int w, int h, const DC* src, int sx, int sy, DWORD rop)
{
    return StretchBlt(x, y, w, h, src, sx, sy, w, h, rop);
}

BOOL DC::BitBlt(int x, int y, int w, int h, const QImage& src, int sx, int sy, DWORD rop)
{
    return StretchBlt(x, y, w, h, src, sx, sy, w, h, rop);
}

BOOL DC::StretchBlt(int x, int y, int w, int h, const DC* src, int sx, int sy, int sw, int sh, DWORD rop)
{
    if (src == nullptr)
        return PatBlt(x, y, w, h, rop);
    if (src->m_image == nullptr)
        return FALSE;
    const POINT s = src->LogicalToDevice({sx, sy});
    return StretchBlt(x, y, w, h, *src->m_image, s.x, s.y, sw, sh, rop);
}

BOOL DC::StretchBlt(int x, int y, int w, int h, const QImage& src, int sx, int sy, int sw, int sh, DWORD rop)
{
    if (m_painter == nullptr)
        return FALSE;
    const auto mode = CompositionFor(rop);
    if (!mode)
        return PatBlt(x, y, w, h, rop);
    m_painter->save();
    m_painter->setCompositionMode(*mode);
    m_painter->drawImage(QRect(x, y, w, h), src, QRect(sx, sy, sw, sh));
    m_painter->restore();
    return TRUE;
}

BOOL DC::PatBlt(int x, int y, int w, int h, DWORD rop)
{
    if (m_painter == nullptr)
        return FALSE;
    QBrush brush = m_state.brush.ToQBrush();
    QPainter::CompositionMode mode = QPainter::CompositionMode_Source;
    switch (rop) {
    case PATCOPY:
        break;
    case PATINVERT:
        mode = QPainter::RasterOp_SourceXorDestination;
        break;
    case DSTINVERT:
        mode = QPainter::RasterOp_NotDestination;
        break;
    case BLACKNESS:
        brush = QBrush(Qt::black);
        break;
    case WHITENESS:
        brush = QBrush(Qt::white);
        break;
    default:
        return FALSE;
    }
    m_painter->save();
    m_painter->setCompositionMode(mode);
    m_painter->fillRect(QRect(x, y, w, h), brush);
    m_painter->restore();
    return TRUE;
}

BOOL DC::StretchPixels(const RECT& dest, const PixelView& pixels, const RECT& src)
{
    const QImage image = SharedImageOf(pixels);
    const Rect d(dest);
    const Rect s(src);
    if (m_painter == nullptr || image.isNull())
        return FALSE;
    m_painter->save();
    QRect storage = s.ToQRect();
    if (pixels.bottomUp) {
        // Storage rows run bottom to top: draw them mirrored instead of copying them.
        storage.moveTop(pixels.height - s.bottom);
        m_painter->translate(d.left, d.bottom);
        m_painter->scale(1, -1);
        m_painter->drawImage(QRect(0, 0, d.Width(), d.Height()), image, storage);
    } else {
        m_painter->drawImage(d.ToQRect(), image, storage);
    }
    m_painter->restore();
    return TRUE;
}

BOOL DC::GradientFill(const RECT& rc, COLORREF first, COLORREF second, ULONG mode)
{
    const Rect r(rc);
    if (m_painter == nullptr || r.IsRectEmpty())
        return FALSE;
    // Ends on the centres of the first and last pixel, so those get the exact colours.
    QLinearGradient g = mode == GRADIENT_FILL_RECT_V ? QLinearGradient(0, r.top + 0.5, 0, r.bottom - 0.5)
                                                     : QLinearGradient(r.left + 0.5, 0, r.right - 0.5, 0);
    g.setColorAt(0, ToQColor(first));
    g.setColorAt(1, ToQColor(second));
    m_painter->fillRect(r.ToQRect(), g);
    return TRUE;
}

BOOL DC::AlphaBlend(const RECT& dest, const QImage& src, const RECT& srcRect, BLENDFUNCTION blend)
{
    if (m_painter == nullptr || src.isNull())
        return FALSE;
    const bool perPixel = (blend.AlphaFormat & AC_SRC_ALPHA) != 0;
    const QImage source = perPixel || !src.hasAlphaChannel() ? src : src.convertToFormat(QImage::Format_RGB32);
    m_painter->save();
    m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter->setOpacity(blend.SourceConstantAlpha / 255.0);
    m_painter->drawImage(ToQRect(dest), source, ToQRect(srcRect));
    m_painter->restore();
    return TRUE;
}

// ---- clipping ----

QRect DC::DeviceBounds() const
{
    const QPaintDevice* device = m_painter ? m_painter->device() : nullptr;
    return device ? QRect(0, 0, device->width(), device->height()) : QRect();
}

QRegion DC::DeviceClip() const
{
    if (!m_painter->hasClipping())
        return QRegion(DeviceBounds());
    return m_painter->worldTransform().map(m_painter->clipRegion());
}

namespace {
int KindOf(const QRegion& r)
{
    if (r.isEmpty())
        return NULLREGION;
    return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
} // namespace

int DC::IntersectClipRect(const RECT& rc)
{
    if (m_painter == nullptr)
        return RGN_ERROR;
    m_painter->setClipRect(ToQRect(rc), m_painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    return KindOf(DeviceClip());
}

int DC::ExcludeClipRect(const RECT& rc)
{
    if (m_painter == nullptr)
        return RGN_ERROR;
    const QRegion device = DeviceClip().subtracted(m_painter->worldTransform().map(QRegion(ToQRect(rc))));
    Region r(device);
    return SelectClipRgn(&r);
}

int DC::SelectClipRgn(const Region* region, int mode)
{
    if (m_painter == nullptr)
        return RGN_ERROR;
    if (region == nullptr) {
        if (mode != RGN_COPY)
            return RGN_ERROR;
        m_painter->setClipping(false);
        return SIMPLEREGION;
    }
    Region combined;
    if (combined.CombineRgn(Region(DeviceClip()), *region, mode == RGN_COPY ? RGN_AND : mode) == RGN_ERROR)
        return RGN_ERROR;
    if (mode == RGN_COPY)
        combined = *region;
    // Regions are in device coordinates: set them with the origins taken out.
    m_painter->setWorldTransform(m_base);
    m_painter->setClipRegion(combined.ToQRegion(), Qt::ReplaceClip);
    ApplyTransform();
    return combined.Kind();
}

int DC::GetClipBox(RECT* rc) const
{
    if (m_painter == nullptr || rc == nullptr)
        return RGN_ERROR;
    const QRegion device = DeviceClip();
    *rc = Rect(m_painter->worldTransform().inverted().mapRect(device.boundingRect()));
    return KindOf(device);
}

} // namespace ui
