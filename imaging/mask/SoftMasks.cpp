#include "imaging/mask/SoftMasks.h"

#include "imaging/blur/GaussianBlur.h"
#include "imaging/dib/DIB.h"
#include "imaging/dib/DIBFactory.h"
#include "imaging/geometry/Geometry.h"
#include "imaging/parallel/ParallelRows.h"

#include <algorithm>
#include <cmath>

namespace {

// Unit vector from a to b; the x axis when they coincide.
PointD Direction(PointD a, PointD b, double length)
{
    return length > 0.0 ? PointD{(b.x - a.x) / length, (b.y - a.y) / length} : PointD{1.0, 0.0};
}

BYTE GradientValue(PointD p, PointD a, PointD u, double delta)
{
    const double along = (p.x - a.x) * u.x + (p.y - a.y) * u.y; // signed distance from A's line toward B
    if (delta <= 0.0)
        return along <= 0.0 ? 255 : 0;
    const double dA = std::fabs(along);
    const double dB = std::fabs(along - delta);
    if (delta + 1.0 < dA + dB)
        return dB > dA ? 255 : 0;
    const double t = dA / delta;
    return static_cast<BYTE>(std::rint(static_cast<float>(std::exp(-t * t / 0.2) * 255.0)));
}

bool InsideEllipse(PointD p, PointD centre, PointD u, double halfAlong, double halfAcross)
{
    const double dx = p.x - centre.x, dy = p.y - centre.y;
    const double s = (dx * u.x + dy * u.y) / halfAlong;
    const double t = (-dx * u.y + dy * u.x) / halfAcross;
    return s * s + t * t <= 1.0;
}

} // namespace

CDIBPtr CreateGradientMask(SIZE size, POINT a, POINT b, ConvertCallback progress, void* context)
{
    CDIBPtr mask = CDIBFactory::GetInstance()->GetGreyDIB8(size.cx, size.cy);
    if (!mask.IsValid())
        return {};
    const PointD pa = MakeDoublePoint(a), pb = MakeDoublePoint(b);
    const double delta = PointDistanceD(pa, pb);
    const PointD u = Direction(pa, pb, delta);
    const bool finished = ForEachRowParallel(
        0, size.cy,
        [&](std::int32_t i) {
            BYTE* row = mask->GetRow(i);
            for (std::int32_t j = 0; j < size.cx; ++j)
                row[j] = GradientValue({double(j), double(i)}, pa, u, delta);
        },
        [&](std::int32_t i) { return i % 10 != 0 || !progress || progress(context, i, size.cy) != 0; });
    return finished ? mask : CDIBPtr();
}

CDIBPtr CreateEllipseMask(SIZE size, POINT a, POINT b, double across, bool invert, int feather,
                          ConvertCallback progress, void* context)
{
    // Keeps the ellipse's ends off the picture's edges, as the editor's handles expect.
    if (a.x == 0)
        a.x = 1;
    if (b.x == size.cx)
        b.x = size.cx - 2;
    if (std::fabs(across - size.cy) < 0.01)
        across = size.cy - 3;
    CDIBPtr shape = CDIBFactory::GetInstance()->GetGreyDIB8(size.cx, size.cy);
    if (!shape.IsValid())
        return {};
    const PointD pa = MakeDoublePoint(a), pb = MakeDoublePoint(b);
    const double length = PointDistanceD(pa, pb);
    const PointD centre{double((a.x + b.x) / 2), double((a.y + b.y) / 2)};
    const PointD u = Direction(pa, pb, length);
    const BYTE inside = invert ? 255 : 0;
    ForEachRowParallel(0, size.cy, [&](std::int32_t i) {
        BYTE* row = shape->GetRow(i);
        for (std::int32_t j = 0; j < size.cx; ++j) {
            const bool in = length > 0.0 && across > 0.0 &&
                            InsideEllipse({double(j), double(i)}, centre, u, length * 0.5, across * 0.5);
            row[j] = in ? inside : static_cast<BYTE>(255 - inside);
        }
    });
    CGaussianBlurParams params;
    params.Radius = static_cast<float>((length + across) * 0.5 * std::max(feather, 1) * 0.01 * 0.5);
    params.StopBlurringAtBorders = 0;
    params.progress = progress;
    params.context = context;
    CGaussianBlur blur;
    return blur.Apply(shape, params);
}
