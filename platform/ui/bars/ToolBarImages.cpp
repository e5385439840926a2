#include "platform/ui/bars/ToolBarImages.h"

#include "platform/ui/gfx/DisplayScale.h"

#include <cmath>

namespace ui {
namespace {

constexpr int BaseSize = 16;

struct Lists {
    ImageList normal{BaseSize, BaseSize};
    ImageList large;
    bool largeMade = false;
};

Lists& Shared()
{
    static Lists lists;
    if (!lists.largeMade) {
        // Sized at first use, so the resolution that tests or start-up fix is the one read.
        const int side = static_cast<int>(std::lround(BaseSize * ToolBarImages::LargeRatio(DisplayScale::LogPixelsX())));
        lists.large = ImageList(side, side);
        lists.largeMade = true;
    }
    return lists;
}

} // namespace

double ToolBarImages::LargeRatio(int dpiX)
{
    if (dpiX >= 192)
        return 2.0;
    return dpiX >= 144 ? 1.5 : 1.25;
}

bool ToolBarImages::LargeMode(int dpiX, int dpiY) { return dpiX > 96 || dpiY > 96; }

SIZE ToolBarImages::LargeStripSize(int stripWidth, double ratio)
{
    return {static_cast<LONG>(stripWidth / BaseSize * BaseSize * ratio), static_cast<LONG>(BaseSize * ratio)};
}

int ToolBarImages::Add(const QImage& strip)
{
    if (strip.isNull() || strip.height() != BaseSize || strip.width() < BaseSize)
        return -1;
    Lists& lists = Shared();
    const SIZE large = LargeStripSize(strip.width(), LargeRatio(DisplayScale::LogPixelsX()));
    // Stretched pixel for pixel, without smoothing, so the mask colour stays exact.
    const QImage scaled = strip.copy(0, 0, strip.width() / BaseSize * BaseSize, BaseSize)
                              .scaled(large.cx, large.cy, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const int first = lists.normal.Add(strip, RGB(255, 0, 255));
    lists.large.Add(scaled, RGB(255, 0, 255));
    return first;
}

const ImageList& ToolBarImages::Normal() { return Shared().normal; }
const ImageList& ToolBarImages::Large() { return Shared().large; }

QImage ToolBarImages::ButtonImage(int index)
{
    const bool large = LargeMode(DisplayScale::LogPixelsX(), DisplayScale::LogPixelsY());
    return (large ? Large() : Normal()).Image(index);
}

void ToolBarImages::Reset() { Shared() = Lists{}; }

} // namespace ui
