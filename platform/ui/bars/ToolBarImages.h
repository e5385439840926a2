#pragma once
// The button pictures every toolbar of the process shares: a list of 16 × 16
// images and a list of the same images scaled by the large-image ratio, which
// follows the screen's resolution. On screens above 96 pixels per inch the
// toolbars show the large ones.

#include "platform/types/WinTypes.h"
#include "platform/ui/gfx/ImageList.h"

#include <QImage>

namespace ui {

class ToolBarImages {
public:
    // 2 from 192 pixels per inch across, 1.5 from 144, 1.25 below (96 included).
    static double LargeRatio(int dpiX);
    // Large images show when either resolution is above 96.
    static bool LargeMode(int dpiX, int dpiY);
    // The scaled copy of a strip `stripWidth` wide: whole 16-pixel images only,
    // each side times the ratio, truncated.
    static SIZE LargeStripSize(int stripWidth, double ratio);

    // Appends a strip of 16 × 16 images to both lists at the screen's ratio;
    // returns the index of its first image, -1 when the strip is not 16 high
    // or narrower than one image (the lists stay as they were).
    static int Add(const QImage& strip);
    static const ImageList& Normal();
    static const ImageList& Large();
    // The picture a button with this shared index shows at the screen's resolution.
    static QImage ButtonImage(int index);
    // Empties both lists (tests, a change of resolution).
    static void Reset();
};

} // namespace ui
