#pragma once
// Rectangles handed in by users and tools may run backwards (a drag to the
// upper left); these bring them into order and into bounds.

#include "platform/types/WinTypes.h"

// A copy with left <= right and top <= bottom.
void NormalizeRect(RECT& out, const RECT& rc);
// Normalises rc in place and pulls each edge inside the bounds; out gets a copy.
void ClipRect(RECT& out, RECT& rc, LONG left, LONG top, LONG right, LONG bottom);
