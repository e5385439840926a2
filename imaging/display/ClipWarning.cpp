#include "imaging/display/ClipWarning.h"

namespace {

// Scales every channel by (1 − n/3) and adds n/3 × 255 to one of them.
void Tint(BYTE bgr[3], int n, int channel)
{
    const double share = n / 3.0;
    for (int c = 0; c < 3; ++c) {
        int value = static_cast<int>(bgr[c] * (1.0 - share));
        if (c == channel)
            value += static_cast<int>(share * 255.0);
        bgr[c] = static_cast<BYTE>(value > 255 ? 255 : value);
    }
}

} // namespace

void ClipWarning::Apply(BYTE bgr[3]) const
{
    int hi = 0;
    int lo = 0;
    for (int c = 0; c < 3; ++c) {
        hi += bgr[c] >= high;
        lo += bgr[c] <= low;
    }
    if (over && hi > 0)
        Tint(bgr, hi, 2);
    else if (under && lo > 0)
        Tint(bgr, lo, 1);
}
