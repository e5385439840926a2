// Styled one-pixel pens step their pattern pixel by pixel (gaps in the
// background colour when it is opaque), and wide pens are geometric: round
// ends that reach past both end points.

#include "platform/ui/gfx/DC.h"
#include "platform/ui/testkit/PixelProbe.h"
#include "platform/ui/testkit/UiTest.h"

#include <string>

namespace ui {
namespace {

using test::PixelIs;

constexpr COLORREF Paper = RGB(255, 255, 255);
constexpr COLORREF Ink = RGB(0, 0, 0);
constexpr COLORREF Back = RGB(255, 0, 0);

class PenStyles : public test::UiTest {
protected:
    QImage image{80, 40, QImage::Format_RGB32};
    void SetUp() override { image.fill(Qt::white); }

    // The row as '#' (ink), '-' (background colour) and '.' (untouched), from x = 0.
    std::string Row(int y, int length)
    {
        std::string row;
        for (int x = 0; x < length; ++x) {
            const QRgb p = image.pixel(x, y);
            row += p == qRgb(0, 0, 0) ? '#' : p == qRgb(255, 0, 0) ? '-' : '.';
        }
        return row;
    }
};

TEST_F(PenStyles, OnePixelPatternsStepPerPixelAndStopBeforeTheEnd)
{
    struct Case {
        int style;
        int bkMode;
        std::string row;
    };
    const Case cases[] = {
        {PS_DOT, TRANSPARENT, "###...###...###..."},
        {PS_DOT, OPAQUE, "###---###---###---"},
        {PS_DASH, TRANSPARENT, "##################......############"},
        {PS_DASHDOT, OPAQUE, "#########------###------#########---"},
        {PS_DASHDOTDOT, TRANSPARENT, "#########...###...###...#########..."},
        {PS_SOLID, OPAQUE, "##########"},
    };
    for (const Case& c : cases) {
        SetUp();
        const int length = static_cast<int>(c.row.size());
        {
            DC dc(image);
            dc.SelectObject(Pen(c.style, 1, Ink));
            dc.SetBkMode(c.bkMode);
            dc.SetBkColor(Back);
            dc.MoveTo(0, 5);
            dc.LineTo(length, 5);
        }
        EXPECT_EQ(Row(5, length + 1), c.row + ".") << "style " << c.style << " mode " << c.bkMode;
    }
}

TEST_F(PenStyles, WidePensAreSolidWithRoundEnds)
{
    {
        DC dc(image);
        dc.SelectObject(Pen(PS_DOT, 5, Ink)); // a wide pen ignores the dot style
        dc.MoveTo(20, 20);
        dc.LineTo(50, 20);
    }
    for (int x : {19, 30, 35, 50, 51})
        EXPECT_TRUE(PixelIs(image, x, 20, Ink)) << x;
    EXPECT_TRUE(PixelIs(image, 35, 22, Ink));
    EXPECT_TRUE(PixelIs(image, 35, 24, Paper));
    EXPECT_TRUE(PixelIs(image, 17, 22, Paper)); // the corner beyond the round end stays clear
    EXPECT_TRUE(PixelIs(image, 54, 20, Paper));
}

TEST_F(PenStyles, StyledRectangleOutlineUsesThePattern)
{
    {
        DC dc(image);
        dc.SelectObject(Pen(PS_DOT, 1, Ink));
        dc.SelectObject(Brush::Stock(NULL_BRUSH));
        dc.Rectangle(RECT{0, 0, 40, 20});
    }
    EXPECT_TRUE(PixelIs(image, 1, 0, Ink));
    EXPECT_TRUE(PixelIs(image, 4, 0, Paper));
    EXPECT_TRUE(PixelIs(image, 7, 0, Ink));
}

} // namespace
} // namespace ui
