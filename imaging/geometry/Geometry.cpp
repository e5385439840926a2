#include "imaging/geometry/Geometry.h"

#include "core/curves/CubicSpline.h"

#include <algorithm>
#include <cmath>

namespace {

LONG RoundHalfUp(double v)
{
    return static_cast<LONG>(v + 0.5);
}

bool IsEmpty(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

} // namespace

PointD MakeDoublePoint(POINT p)
{
    return {double(p.x), double(p.y)};
}

POINT MakeIntPoint(double x, double y)
{
    return {static_cast<LONG>(x), static_cast<LONG>(y)};
}

double PointDistance(POINT a, POINT b)
{
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

double PointDistanceD(PointD a, PointD b)
{
    return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
}

float PointDistanceF(PointF a, PointF b)
{
    return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
}

double VectorLength(POINT p)
{
    return std::sqrt(double(p.x) * p.x + double(p.y) * p.y);
}

POINT MidPoint(POINT a, POINT b)
{
    return {a.x + (b.x - a.x) / 2, a.y + (b.y - a.y) / 2};
}

PointD MidPointD(PointD a, PointD b)
{
    return {(b.x - a.x) * 0.5 + a.x, (b.y - a.y) * 0.5 + a.y};
}

PointF MidPointF(PointF a, PointF b)
{
    return {(b.x - a.x) * 0.5f + a.x, (b.y - a.y) * 0.5f + a.y};
}

double SegmentAngle(POINT a, POINT b)
{
    return std::atan2(double(b.y) - a.y, double(b.x) - a.x);
}

float SegmentAngleF(PointF a, PointF b)
{
    return std::atan2(b.y - a.y, b.x - a.x);
}

double SegmentElevation(PointD a, PointD b)
{
    return std::asin((b.y - a.y) / PointDistanceD(a, b));
}

PointD RotatePointD(PointD p, PointD c, double angle)
{
    const double r = PointDistanceD(p, c);
    const double phi = std::atan2(p.y - c.y, p.x - c.x) + angle;
    return {c.x + r * std::cos(phi), c.y + r * std::sin(phi)};
}

POINT RotatePoint(POINT p, POINT centre, double angle)
{
    const PointD r = RotatePointD(MakeDoublePoint(p), MakeDoublePoint(centre), angle);
    return {RoundHalfUp(r.x), RoundHalfUp(r.y)};
}

PointD ExtendSegment(PointD p, PointD q, double extra)
{
    const double length = PointDistanceD(p, q);
    const double angle = std::atan2(q.y - p.y, q.x - p.x);
    return PolarOffset(p, angle, length + extra);
}

PointD PolarOffset(PointD p, double angle, double distance)
{
    return {p.x + distance * std::cos(angle), p.y + distance * std::sin(angle)};
}

int IntersectLines(PointD p1, PointD p2, PointD p3, PointD p4, PointD* out)
{
    const double d = (p4.x - p3.x) * (p2.y - p1.y) - (p4.y - p3.y) * (p2.x - p1.x);
    if (d == 0)
        return 0;
    const double t = ((p1.x - p3.x) * (p4.y - p3.y) + (p3.y - p1.y) * (p4.x - p3.x)) / d;
    if (t == 0 || t == 1)
        return 0;
    if (out)
        *out = {p1.x + t * (p2.x - p1.x), p1.y + t * (p2.y - p1.y)};
    return 1;
}

bool IntersectLinesInt(POINT p0, POINT p1, POINT q0, POINT q1, POINT* out)
{
    PointD hit;
    if (!IntersectLines(MakeDoublePoint(p0), MakeDoublePoint(p1), MakeDoublePoint(q0), MakeDoublePoint(q1), &hit))
        return false;
    if (out)
        *out = {RoundHalfUp(hit.x), RoundHalfUp(hit.y)};
    return true;
}

bool IsRectilinearPath(const POINT* points, int count)
{
    for (int i = 1; i < count; ++i)
        if ((points[i].x != points[i - 1].x) == (points[i].y != points[i - 1].y))
            return false;
    return true;
}

bool IsPointWithinRadius(POINT a, POINT b, int radius)
{
    return radius > PointDistance(a, b);
}

bool IsPointNearRect(POINT p, const RECT& rect, int distance)
{
    const std::int64_t dx = p.x < rect.left ? rect.left - p.x : p.x > rect.right ? p.x - rect.right : 0;
    const std::int64_t dy = p.y < rect.top ? rect.top - p.y : p.y > rect.bottom ? p.y - rect.bottom : 0;
    return dx * dx + dy * dy < std::int64_t(distance) * distance;
}

void IntersectRectBounds(RECT& rect, LONG minX, LONG maxX, LONG minY, LONG maxY)
{
    rect.left = std::max(rect.left, minX);
    rect.right = std::min(rect.right, maxX);
    rect.top = std::max(rect.top, minY);
    rect.bottom = std::min(rect.bottom, maxY);
}

void ScaleRect(RECT* rect, double xFactor, double yFactor)
{
    if (!rect)
        return;
    rect->left = RoundHalfUp(rect->left * xFactor);
    rect->right = RoundHalfUp(rect->right * xFactor);
    rect->top = RoundHalfUp(rect->top * yFactor);
    rect->bottom = RoundHalfUp(rect->bottom * yFactor);
}

void ScalePoint(POINT* point, double xFactor, double yFactor)
{
    if (!point)
        return;
    point->x = RoundHalfUp(point->x * xFactor);
    point->y = RoundHalfUp(point->y * yFactor);
}

RECT QuadBoundingRect(POINT a, POINT b, POINT c, POINT d)
{
    return {std::min({a.x, b.x, c.x, d.x}), std::min({a.y, b.y, c.y, d.y}), std::max({a.x, b.x, c.x, d.x}),
            std::max({a.y, b.y, c.y, d.y})};
}

float LerpF(float a, float b, float t)
{
    return (b - a) * t + a;
}

int ScaledDiagonal(int width, int height, double factor)
{
    const double diagonal = std::trunc(std::sqrt(double(width) * width + double(height) * height));
    return std::max(1, static_cast<int>(diagonal * factor));
}

void FillGaussian(float centre, float base, float height, float sigma, float* out, int count)
{
    for (int i = 0; i < count; ++i) {
        const float d = i - centre;
        out[i] = base + height * std::exp(-(d * d) / (2 * sigma * sigma));
    }
}

int MapSliderToSize(double fraction, int maximum)
{
    const POINT knots[3] = {{1, 1}, {25, static_cast<LONG>(std::min(maximum * 0.25, 100.0))}, {100, maximum}};
    CubicSpline spline;
    spline.SetKind(CubicSpline::Natural);
    spline.SetPoints(knots, 3);
    spline.Solve();
    const int s = std::clamp(static_cast<int>(fraction * 100), 0, 100);
    return static_cast<int>(spline.Evaluate(s));
}

void MarkClippedPixel(int& c1, int& c2, int& c3, int target, int low, int high)
{
    const int h = (c1 >= high) + (c2 >= high) + (c3 >= high);
    const int k = (c1 <= low) + (c2 <= low) + (c3 <= low);
    const float third = 0.33333334f;
    auto rint = [](float v) { return static_cast<int>(std::nearbyint(v)); };
    if (h > 0) {
        const float m = 1 - h * third;
        c1 = rint(c1 * m + target * (h * third));
        c2 = rint(c2 * m);
        c3 = rint(c3 * m);
    } else if (k > 0) {
        const float m = 1 - k * third;
        c1 = rint(c1 * m);
        c2 = rint(c2 * m + target * (k * third));
        c3 = rint(c3 * m);
    }
}

void DensifyPolyline(std::vector<POINT>& stroke)
{
    std::vector<POINT> dense;
    dense.reserve(stroke.size());
    for (std::size_t i = 0; i < stroke.size(); ++i) {
        if (i > 0) {
            const POINT a = dense.back(), b = stroke[i];
            const double d = PointDistance(a, b);
            if (d > std::sqrt(2.0)) {
                const double ux = (double(b.x) - a.x) * (1 / d), uy = (double(b.y) - a.y) * (1 / d);
                for (int h = 1; h <= d; ++h)
                    dense.push_back({a.x + static_cast<LONG>(h * ux), a.y + static_cast<LONG>(h * uy)});
            }
        }
        dense.push_back(stroke[i]);
    }
    stroke.swap(dense);
}

void ComputeBandPlacement(const BandPlacementInput& in, BandPlacement& out)
{
    const int W = in.destination.cx, H = in.destination.cy;
    out.scale = (W != 0 && in.sourceWidth != 0) ? double(W) / in.sourceWidth : 1.0;
    RECT clip{};
    if (in.useSelection)
        clip = {std::clamp<LONG>(in.selection.left, 0, W - 1), std::clamp<LONG>(in.selection.top, 0, H - 1),
                std::clamp<LONG>(in.selection.right, 0, W - 1), std::clamp<LONG>(in.selection.bottom, 0, H - 1)};
    const RECT& a = in.processing;
    if (!IsEmpty(a)) {
        out.processing = a;
        if (in.pictureP.cx != in.pictureQ.cx || in.pictureP.cy != in.pictureQ.cy) {
            out.xOffset = a.left - in.preview.left;
            out.bottomMargin = std::max(0, int(in.preview.bottom - a.bottom));
            out.bandWidth = a.right - a.left + in.extraWidth;
            const bool cut = in.pictureQ.cy < a.bottom + out.bottomMargin - a.top;
            out.bandHeight = (cut ? in.pictureQ.cy - out.bottomMargin : a.bottom - a.top) + in.extraHeight;
        }
    }
    if (IsEmpty(clip)) {
        if (IsEmpty(in.preview))
            return;
        out.destinationX = static_cast<int>(in.preview.left * out.scale);
        out.destinationRow = std::max(0, H - static_cast<int>(in.preview.bottom * out.scale) - 1);
    } else {
        out.destinationX = clip.left;
        out.destinationRow = H - clip.bottom - 1;
    }
}
