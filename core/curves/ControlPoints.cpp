#include "core/curves/ControlPoints.h"

#include <algorithm>

namespace {

constexpr LONG kHandleRadius = 3;
constexpr LONG kHitMargin = 5;

} // namespace

int FindControlPointByX(const ControlPointList& list, LONG x)
{
    const auto found = std::find_if(list.begin(), list.end(), [x](const ControlPoint& p) { return p.x == x; });
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

int HitTestControlPoints(const ControlPointList& list, POINT point)
{
    const auto found = std::find_if(list.begin(), list.end(), [point](const ControlPoint& p) {
        const RECT& r = p.handle;
        return point.x >= r.left - kHitMargin && point.x < r.right + kHitMargin && point.y >= r.top - kHitMargin &&
               point.y < r.bottom + kHitMargin;
    });
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

void InsertControlPoint(ControlPointList& list, LONG x, LONG y)
{
    ControlPoint point;
    point.radius = kHandleRadius;
    MoveControlPoint(point, x, y);
    const auto after = std::find_if(list.begin(), list.end(), [x](const ControlPoint& p) { return p.x > x; });
    list.insert(after, point);
}

bool RemoveControlPoint(ControlPointList& list, int index)
{
    if (index < 0 || index >= static_cast<int>(list.size()))
        return false;
    list.erase(list.begin() + index);
    return true;
}

void MoveControlPoint(ControlPoint& point, LONG x, LONG y)
{
    point.x = x;
    point.y = y;
    point.handle = RECT{x - point.radius, y - point.radius, x + point.radius, y + point.radius};
}
