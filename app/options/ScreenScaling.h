#pragma once
// Screen lengths kept in the options (window rectangles, column widths,
// thumbnail sizes) are stored in 96-DPI units and held in screen pixels. The
// screen's resolution is told once by the window layer when it knows it; until
// then, and without a screen, it is 96.

namespace screenscale {

void SetDotsPerInch(int x, int y);
int DotsPerInchX();
int DotsPerInchY();

// n × dpi ÷ 96 in single precision, truncated toward zero.
int ScaleX(int n);
int ScaleY(int n);
// n × 96 ÷ dpi, rounded to the nearest integer.
int UnscaleX(int n);
int UnscaleY(int n);

} // namespace screenscale
