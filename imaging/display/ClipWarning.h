#pragma once
// The view's exposure warning: pixels with channels at or above the high
// threshold are tinted red, otherwise pixels with channels at or below the low
// threshold green, the more so the more channels are clipped.

#include "platform/types/BitmapTypes.h"

struct ClipWarning {
    bool over = false;
    bool under = false;
    int low = 1;
    int high = 254;

    bool Enabled() const { return over || under; }
    // bgr: blue, green, red.
    void Apply(BYTE bgr[3]) const;
};
