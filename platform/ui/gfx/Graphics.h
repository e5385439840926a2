#pragma once
// The path-drawing subset the controls use: antialiased paths in ARGB colours,
// linear gradients with alpha ramps, round rectangles, cardinal curves and
// formatted strings. Calls answer Status values; painting on a live painter
// cannot fail, so they answer Ok, and the status fields the callers keep stay.

#include "platform/types/WinTypes.h"
#include "platform/ui/gfx/Geometry.h"

#include <QBrush>
#include <QFont>
#include <QPainterPath>
#include <QPen>

#include <string_view>
#include <vector>

class QPainter;

namespace ui {

class DC;

enum class Status { Ok = 0, GenericError = 1, InvalidParameter = 2 };
enum class SmoothingMode { Default, HighSpeed, HighQuality, AntiAlias, None };
enum class LinearGradientMode { Horizontal, Vertical };
enum class CombineMode { Replace, Intersect, Union, Exclude };

struct PointF {
    float X = 0;
    float Y = 0;
};
struct RectF {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;
};

class PenF {
public:
    PenF(ARGB colour, float width = 1.0f);
    void SetRoundJoins();
    const QPen& Native() const { return m_pen; }

private:
    QPen m_pen;
};

class BrushF {
public:
    static BrushF Solid(ARGB colour);
    // First colour at the rectangle's left (horizontal) or top (vertical) edge.
    static BrushF LinearGradient(const RectF& rc, ARGB first, ARGB second, LinearGradientMode mode);
    const QBrush& Native() const { return m_brush; }

private:
    QBrush m_brush;
};

class GraphicsPath {
public:
    void AddLine(PointF a, PointF b);
    // Angles in degrees, clockwise from three o'clock.
    void AddArc(const RectF& rc, float startAngle, float sweepAngle);
    void AddRectangle(const RectF& rc);
    void AddEllipse(const RectF& rc);
    void AddPolygon(const std::vector<PointF>& pts);
    // A cardinal spline through every point; tension 0.5 is the default curve.
    void AddCurve(const std::vector<PointF>& pts, float tension = 0.5f);
    // A rectangle whose corners are quarter circles of the given diameter.
    void AddRoundRect(const RectF& rc, float diameter);
    void CloseFigure();
    const QPainterPath& Native() const { return m_path; }

private:
    // Lines and arcs join the open figure, as the callers build outlines piece by piece.
    void ContinueAt(QPointF start);

    QPainterPath m_path;
    bool m_figureOpen = false;
};

// String layout flags of DrawString.
inline constexpr UINT StringFormatFlagsNoWrap = 0x1000;
enum class StringAlignment { Near, Center, Far };
enum class HotkeyPrefix { None, Show, Hide };
struct StringFormat {
    StringAlignment alignment = StringAlignment::Near;
    StringAlignment lineAlignment = StringAlignment::Near;
    HotkeyPrefix hotkeyPrefix = HotkeyPrefix::None;
    UINT flags = 0;
};

class Graphics {
public:
    explicit Graphics(DC& dc);
    explicit Graphics(QPainter& painter);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    Status SetSmoothingMode(SmoothingMode mode);
    Status DrawPath(const PenF& pen, const GraphicsPath& path);
    Status FillPath(const BrushF& brush, const GraphicsPath& path);
    Status DrawLine(const PenF& pen, PointF a, PointF b);
    Status FillRectangle(const BrushF& brush, const RectF& rc);
    Status FillEllipse(const BrushF& brush, const RectF& rc);
    Status DrawString(std::u16string_view text, const QFont& font, const RectF& layout, const StringFormat& format,
                      const BrushF& brush);
    // Exclude keeps everything outside the path; Replace clips to it.
    Status SetClip(const GraphicsPath& path, CombineMode mode);
    Status ResetClip();
    Status GetLastStatus() const { return Status::Ok; }

private:
    QPainter* m_painter;
};

} // namespace ui
