#include "core/windows/RectUtils.h"

#include <algorithm>

void NormalizeRect(RECT& out, const RECT& rc)
{
    out = RECT{std::min(rc.left, rc.right), std::min(rc.top, rc.bottom), std::max(rc.left, rc.right),
               std::max(rc.top, rc.bottom)};
}

void ClipRect(RECT& out, RECT& rc, LONG left, LONG top, LONG right, LONG bottom)
{
    NormalizeRect(rc, RECT(rc));
    rc.left = std::max(rc.left, left);
    rc.top = std::max(rc.top, top);
    rc.right = std::min(rc.right, right);
    rc.bottom = std::min(rc.bottom, bottom);
    out = rc;
}
