// Images, blending, gradients, the path API, display scaling and system
// colours: the pieces controls combine into their faces.

#include "platform/ui/gfx/Bitmap.h"
#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/DisplayScale.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/gfx/Graphics.h"
#include "platform/ui/gfx/ImageList.h"
#include "platform/ui/gfx/PixelView.h"
#include "platform/ui/gfx/SystemColors.h"
#include "platform/ui/testkit/PixelProbe.h"
#include "platform/ui/testkit/UiTest.h"

#include <vector>

namespace ui {
namespace {

using test::PixelIs;

constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Red = RGB(255, 0, 0);

class ImageDrawing : public test::UiTest {
protected:
    QImage image{60, 40, QImage::Format_RGB32};
    void SetUp() override { image.fill(Qt::white); }
};

TEST_F(ImageDrawing, AlphaBlendWithConstantAndPerPixelAlpha)
{
    QImage opaqueRed(4, 4, QImage::Format_ARGB32_Premultiplied);
    opaqueRed.fill(qRgba(255, 0, 0, 255));
    QImage halfBlue(4, 4, QImage::Format_ARGB32_Premultiplied);
    halfBlue.fill(qRgba(0, 0, 128, 128)); // premultiplied: 50 % blue
    {
        DC dc(image);
        BLENDFUNCTION half{AC_SRC_OVER, 0, 128, 0};
        dc.AlphaBlend(Rect(0, 0, 4, 4), opaqueRed, Rect(0, 0, 4, 4), half);
        BLENDFUNCTION perPixel{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        dc.AlphaBlend(Rect(10, 0, 14, 4), halfBlue, Rect(0, 0, 4, 4), perPixel);
        BLENDFUNCTION both{AC_SRC_OVER, 0, 128, AC_SRC_ALPHA};
        dc.AlphaBlend(Rect(20, 0, 24, 4), halfBlue, Rect(0, 0, 4, 4), both);
    }
    EXPECT_TRUE(PixelIs(image, 1, 1, RGB(255, 127, 127), 1));
    EXPECT_TRUE(PixelIs(image, 11, 1, RGB(127, 127, 255), 1));
    EXPECT_TRUE(PixelIs(image, 21, 1, RGB(191, 191, 255), 1));
    EXPECT_TRUE(PixelIs(image, 4, 1, White));
}

TEST_F(ImageDrawing, GradientFillPutsItsColoursOnTheEdgePixels)
{
    {
        DC dc(image);
        dc.GradientFill(Rect(0, 0, 30, 20), RGB(0, 0, 0), RGB(200, 100, 50), GRADIENT_FILL_RECT_H);
        dc.GradientFill(Rect(30, 0, 60, 40), RGB(255, 0, 0), RGB(0, 0, 255), GRADIENT_FILL_RECT_V);
    }
    EXPECT_TRUE(PixelIs(image, 0, 10, RGB(0, 0, 0)));
    EXPECT_TRUE(PixelIs(image, 29, 10, RGB(200, 100, 50)));
    EXPECT_TRUE(PixelIs(image, 15, 5, RGB(103, 52, 26), 4));
    EXPECT_TRUE(PixelIs(image, 45, 0, Red));
    EXPECT_TRUE(PixelIs(image, 45, 39, RGB(0, 0, 255)));
    EXPECT_TRUE(PixelIs(image, 30, 20, RGB(127, 0, 127), 4));
}

TEST_F(ImageDrawing, FadedAndGreyKeepPremultipliedPixelsConsistent)
{
    Bitmap bmp = Bitmap::Create(2, 1, true);
    bmp.Image().setPixel(0, 0, qRgba(200, 100, 0, 200));
    bmp.Image().setPixel(1, 0, qRgba(0, 0, 0, 0));
    const QImage faded = bmp.Faded(128).Image();
    EXPECT_EQ(qAlpha(faded.pixel(0, 0)), 100);
    EXPECT_EQ(qRed(faded.pixel(0, 0)), 100);
    EXPECT_EQ(faded.pixel(1, 0), 0u);
    const QImage grey = bmp.Grey().Image();
    const QRgb g = grey.pixel(0, 0);
    EXPECT_EQ(qRed(g), qGreen(g));
    EXPECT_EQ(qGreen(g), qBlue(g));
    EXPECT_LE(qRed(g), qAlpha(g)); // still a valid premultiplied pixel
    // Unpremultiplied and back loses nothing for an opaque pixel and keeps transparent ones at zero.
    const QImage straight = faded.convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(straight.convertToFormat(QImage::Format_ARGB32_Premultiplied).pixel(1, 0), 0u);
}

TEST_F(ImageDrawing, ForeignBottomUpPixelsDrawUprightWithoutACopy)
{
    // 3 × 2 pixels, 24 bits, rows padded to 12 bytes, bottom row stored first.
    std::vector<BYTE> rows(24, 0);
    auto put = [&](int storageRow, int x, BYTE b, BYTE g, BYTE r) {
        BYTE* p = rows.data() + storageRow * 12 + x * 3;
        p[0] = b, p[1] = g, p[2] = r;
    };
    for (int x = 0; x < 3; ++x) {
        put(0, x, 255, 0, 0); // bottom row blue
        put(1, x, 0, 0, 255); // top row red
    }
    PixelView view;
    view.bits = rows.data();
    view.width = 3;
    view.height = 2;
    view.stride = 12;
    view.bitsPerPixel = 24;
    EXPECT_EQ(SharedImageOf(view).constBits(), rows.data());
    {
        DC dc(image);
        dc.StretchPixels(Rect(0, 0, 30, 20), view, Rect(0, 0, 3, 2));
    }
    EXPECT_TRUE(PixelIs(image, 15, 2, Red));
    EXPECT_TRUE(PixelIs(image, 15, 18, RGB(0, 0, 255)));
    EXPECT_TRUE(PixelIs(image, 31, 2, White));

    PixelView bad = view;
    bad.stride = 4; // shorter than a row
    EXPECT_TRUE(SharedImageOf(bad).isNull());
    bad = view;
    bad.bitsPerPixel = 48;
    EXPECT_TRUE(SharedImageOf(bad).isNull());
}

TEST_F(ImageDrawing, ImageListCutsStripsAndDrawsTheMaskColourTransparent)
{
    QImage strip(32, 16, QImage::Format_RGB32);
    strip.fill(QColor(255, 0, 255));
    for (int y = 4; y < 12; ++y)
        for (int x = 20; x < 28; ++x)
            strip.setPixel(x, y, qRgb(0, 0, 255));
    ImageList list(16, 16);
    EXPECT_EQ(list.Add(strip, RGB(255, 0, 255)), 0);
    EXPECT_EQ(list.GetImageCount(), 2);
    EXPECT_EQ(list.Add(QImage(10, 16, QImage::Format_RGB32)), -1); // narrower than one image
    {
        DC dc(image);
        dc.FillSolidRect(Rect(0, 0, 60, 40), Red);
        EXPECT_TRUE(list.Draw(dc, 1, {10, 10}, ILD_TRANSPARENT));
        EXPECT_FALSE(list.Draw(dc, 2, {10, 10}, ILD_TRANSPARENT));
    }
    EXPECT_TRUE(PixelIs(image, 10, 10, Red));
    EXPECT_TRUE(PixelIs(image, 10 + 4, 10 + 4, RGB(0, 0, 255)));
    EXPECT_TRUE(PixelIs(image, 10 + 12, 10 + 4, Red));
}

TEST_F(ImageDrawing, RoundRectPathCoversAllButItsCorners)
{
    {
        DC dc(image);
        Graphics g(dc);
        GraphicsPath path;
        path.AddRoundRect({0, 0, 60, 40}, 20);
        g.FillPath(BrushF::Solid(MakeARGB(255, 255, 0, 0)), path);
    }
    EXPECT_TRUE(PixelIs(image, 0, 0, White));
    EXPECT_TRUE(PixelIs(image, 59, 39, White));
    EXPECT_TRUE(PixelIs(image, 1, 38, White));
    EXPECT_TRUE(PixelIs(image, 30, 0, Red));
    EXPECT_TRUE(PixelIs(image, 0, 20, Red));
    EXPECT_TRUE(PixelIs(image, 5, 5, Red)); // inside the corner arc
    EXPECT_TRUE(test::MatchesGolden(image, UI_GOLDEN_DIR, "round-rect-path"));
}

TEST_F(ImageDrawing, CardinalCurvePassesThroughItsPoints)
{
    const std::vector<PointF> pts = {{5, 30}, {20, 5}, {35, 35}, {55, 10}};
    {
        DC dc(image);
        Graphics g(dc);
        GraphicsPath path;
        path.AddCurve(pts);
        g.DrawPath(PenF(MakeARGB(255, 0, 0, 0), 3), path);
    }
    auto inkedNear = [&](PointF p) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (qGray(image.pixel(static_cast<int>(p.X) + dx, static_cast<int>(p.Y) + dy)) < 64)
                    return true;
        return false;
    };
    for (PointF p : pts)
        EXPECT_TRUE(inkedNear(p)) << p.X << "," << p.Y;
    EXPECT_TRUE(PixelIs(image, 20, 20, White)); // nowhere near the curve
}

TEST_F(ImageDrawing, TransparentToOpaqueGradientAndExcludedClip)
{
    {
        DC dc(image);
        Graphics g(dc);
        GraphicsPath hole;
        hole.AddRectangle({20, 0, 20, 40});
        g.SetClip(hole, CombineMode::Exclude);
        g.FillRectangle(BrushF::LinearGradient({0, 0, 60, 40}, MakeARGB(0, 0, 0, 0), MakeARGB(255, 0, 0, 0),
                                               LinearGradientMode::Horizontal),
                        {0, 0, 60, 40});
    }
    EXPECT_TRUE(PixelIs(image, 0, 20, White, 6));
    EXPECT_TRUE(PixelIs(image, 59, 20, RGB(0, 0, 0), 6));
    EXPECT_TRUE(PixelIs(image, 30, 20, White)); // excluded
}

TEST_F(ImageDrawing, AliasedShapesMatchTheirGolden)
{
    {
        DC dc(image);
        dc.SelectObject(Brush(RGB(0, 128, 0)));
        dc.Ellipse(Rect(2, 2, 22, 18));
        dc.RoundRect(Rect(24, 2, 44, 18), 8, 8);
        dc.Chord(Rect(2, 20, 22, 38), {22, 29}, {2, 29});
        dc.SelectObject(Brush::Hatch(HS_DIAGCROSS, RGB(0, 0, 255)));
        dc.Rectangle(Rect(24, 20, 58, 38));
    }
    EXPECT_TRUE(test::MatchesGolden(image, UI_GOLDEN_DIR, "aliased-shapes"));
    EXPECT_TRUE(PixelIs(image, 12, 10, RGB(0, 128, 0)));
    EXPECT_TRUE(PixelIs(image, 12, 34, White)); // the chord keeps the upper half only
    EXPECT_TRUE(PixelIs(image, 12, 24, RGB(0, 128, 0)));
}

struct StepCase {
    int dpi;
    int scaled100;
};

TEST_F(ImageDrawing, SteppedScalingChangesOnlyAtItsThresholds)
{
    const StepCase cases[] = {{96, 100}, {119, 100}, {120, 125}, {143, 125}, {144, 150}, {191, 150}, {192, 200}, {288, 200}};
    for (const StepCase& c : cases) {
        DisplayScale::Override(c.dpi, c.dpi);
        EXPECT_EQ(DisplayScale::ScaleStepped(100), c.scaled100) << c.dpi << " dpi";
    }
    DisplayScale::Override(120, 144);
    EXPECT_EQ(DisplayScale::ScaleX(16), 20);
    EXPECT_EQ(DisplayScale::ScaleY(16), 24);
    EXPECT_EQ(DisplayScale::ScaleX(3), 3); // 3.75 truncates
    DisplayScale::Override(0, 0);
    EXPECT_EQ(DisplayScale::LogPixelsY(), 96); // the test platform's fixed resolution
}

TEST_F(ImageDrawing, MulDivRoundsHalfAwayFromZero)
{
    struct Case {
        int a, b, c, expected;
    };
    const Case cases[] = {{10, 3, 4, 8}, {10, 1, 4, 3}, {-10, 1, 4, -3}, {10, -1, 4, -3}, {9, 720, 720, 9},
                          {80, 96, 720, 11}, {5, 5, 0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
    EXPECT_EQ(MulDiv(1 << 30, 4, 8), 1 << 29); // the product does not overflow on the way
}

TEST_F(ImageDrawing, SystemColoursFollowTheApplicationPalette)
{
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(0x00, 0x78, 0xD7));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(0, 0, 0));
    EXPECT_EQ(GetSysColor(9999), 0u);
    EXPECT_GT(GetSystemMetrics(SM_CXVSCROLL), 0);
    EXPECT_EQ(GetSystemMetrics(SM_CXSMICON), 16);
}

} // namespace
} // namespace ui
