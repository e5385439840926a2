#pragma once
// The one process-wide display-scaling helper. Control sizes are given in
// pixels at 96 pixels per inch; the screen's logical resolution is read once,
// on first use after the application exists (96 before), and tests fix it.

#include "platform/types/WinTypes.h"

namespace ui {

// a × b ÷ c rounded half away from zero, in 64 bits; -1 when c is 0.
int MulDiv(int a, int b, int c);

class DisplayScale {
public:
    static int LogPixelsX();
    static int LogPixelsY();
    // length × dpi ÷ 96 in single precision, truncated.
    static int ScaleX(int length);
    static int ScaleY(int length);
    // length × the stepped factor of the vertical resolution, truncated.
    static int ScaleStepped(int length);
    // 1 below 120 pixels per inch, 1.25 from 120, 1.5 from 144, 2 from 192.
    static float StepFactor(int dpi);
    // Index of the step (0..3) that chooses among the sizes of a picture.
    static int StepIndex(int dpi);

    // Tests and the start-up code fix the resolution; 0, 0 reads the screen again.
    static void Override(int dpiX, int dpiY);
};

} // namespace ui
