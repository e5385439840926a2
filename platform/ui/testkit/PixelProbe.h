#pragma once
// Drawing checks for window tests: render a widget into an image, probe pixels
// at positions the test computes, and compare text-free geometry with stored
// golden images. Goldens are written only when KORVANE_UPDATE_GOLDENS=1 is set,
// never as a side effect of a failing run.

#include "platform/types/WinTypes.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>

class QWidget;

namespace ui::test {

// The widget as it paints now, in RGB32, at one device pixel per logical pixel.
QImage Render(QWidget& widget);

// The pixel at (x, y) is `expected` within `tolerance` per channel.
::testing::AssertionResult PixelIs(const QImage& image, int x, int y, COLORREF expected, int tolerance = 0);

// The image equals the golden of that name in `folder` pixel for pixel.
::testing::AssertionResult MatchesGolden(const QImage& image, const std::string& folder, const std::string& name);

} // namespace ui::test
