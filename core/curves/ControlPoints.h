#pragma once
// The points of a tone curve as the curve control keeps them: client
// coordinates (y grows downwards) with a small square handle each, in
// ascending x. The first and last point are end points, which the control
// does not let the user remove.

#include "platform/types/WinTypes.h"

#include <vector>

struct ControlPoint {
    LONG x = 0;
    LONG y = 0;
    LONG radius = 0;
    RECT handle; // (x - radius, y - radius, x + radius, y + radius)
    DWORD endPoint = 0;
    DWORD dragged = 0;
};

using ControlPointList = std::vector<ControlPoint>;

// The first point with exactly that x, or -1.
int FindControlPointByX(const ControlPointList& list, LONG x);

// The first point whose handle, grown by 5 pixels on every side, holds the
// point (right and bottom edges excluded), or -1.
int HitTestControlPoints(const ControlPointList& list, POINT point);

// A new point with a handle of radius 3, placed after every point with the
// same or a smaller x.
void InsertControlPoint(ControlPointList& list, LONG x, LONG y);

// False when index does not name a point.
bool RemoveControlPoint(ControlPointList& list, int index);

// Moves the point and its handle.
void MoveControlPoint(ControlPoint& point, LONG x, LONG y);
