#pragma once
// Painting the handles of a tone curve's control points: blue while dragged,
// yellow for the two end points, white for the rest.

#include "core/curves/ControlPoints.h"
#include "platform/ui/gfx/DC.h"

// One-pixel outline of every handle rectangle; the DC's pen is left as it was.
void DrawControlPoints(const ControlPointList& list, ui::DC& dc);
