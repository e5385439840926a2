// Icons pick the size they are drawn at, blend per pixel, and look disabled as
// an embossed silhouette in the system's highlight and shadow colours.

#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/Icon.h"
#include "platform/ui/gfx/SystemColors.h"
#include "platform/ui/testkit/PixelProbe.h"
#include "platform/ui/testkit/UiTest.h"

namespace ui {
namespace {

using test::PixelIs;

QImage Solid(int size, QRgb colour)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

class IconDrawing : public test::UiTest {
protected:
    QImage target{40, 40, QImage::Format_RGB32};
    void SetUp() override { target.fill(Qt::white); }
};

TEST_F(IconDrawing, ChoosesExactThenNearestLargerThenLargestSize)
{
    Icon icon;
    icon.AddImage(Solid(32, qRgb(0, 255, 0)));
    icon.AddImage(Solid(16, qRgb(255, 0, 0)));
    icon.AddImage(Solid(48, qRgb(0, 0, 255)));
    struct Case {
        int request;
        int size;
        QRgb colour;
    };
    const Case cases[] = {{16, 16, qRgb(255, 0, 0)}, {24, 24, qRgb(0, 255, 0)}, {40, 40, qRgb(0, 0, 255)},
                          {64, 64, qRgb(0, 0, 255)}, {0, 32, qRgb(0, 255, 0)}};
    for (const Case& c : cases) {
        const QImage chosen = icon.ImageFor(c.request, c.request);
        ASSERT_EQ(chosen.width(), c.size) << c.request;
        EXPECT_EQ(chosen.pixel(c.size / 2, c.size / 2), c.colour) << c.request;
    }
    EXPECT_TRUE(icon.ExactImage(24, 24).isNull());
    EXPECT_FALSE(icon.ExactImage(48, 48).isNull());
}

TEST_F(IconDrawing, AddingASizeAgainReplacesIt)
{
    Icon icon;
    icon.AddImage(Solid(16, qRgb(255, 0, 0)));
    icon.AddImage(Solid(16, qRgb(0, 0, 255)));
    ASSERT_EQ(icon.Sizes().size(), 1u);
    EXPECT_EQ(icon.ExactImage(16, 16).pixel(0, 0), qRgb(0, 0, 255));
    icon.AddImage(QImage());
    EXPECT_EQ(icon.Sizes().size(), 1u);
}

TEST_F(IconDrawing, DrawBlendsPerPixelAndANullIconDrawsNothing)
{
    Icon icon;
    QImage half(8, 8, QImage::Format_ARGB32_Premultiplied);
    half.fill(qRgba(0, 0, 0, 0));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            half.setPixel(x, y, qRgba(0, 0, 128, 128)); // top half: 50 % blue
    icon.AddImage(half);
    {
        DC dc(target);
        EXPECT_TRUE(DrawIconEx(dc, 10, 10, icon, 0, 0));
        EXPECT_FALSE(Icon().Draw(dc, 0, 0));
    }
    EXPECT_TRUE(PixelIs(target, 12, 11, RGB(127, 127, 255), 1));
    EXPECT_TRUE(PixelIs(target, 12, 16, RGB(255, 255, 255)));
    EXPECT_TRUE(PixelIs(target, 0, 0, RGB(255, 255, 255)));
}

TEST_F(IconDrawing, DisabledLookIsAnEmbossedSilhouette)
{
    QImage shape(8, 8, QImage::Format_ARGB32_Premultiplied);
    shape.fill(0);
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x)
            shape.setPixel(x, y, qRgba(255, 0, 0, 255));
    Icon icon;
    icon.AddImage(shape);
    target.fill(qRgb(0, 128, 0)); // neither system colour, so both show
    {
        DC dc(target);
        EXPECT_TRUE(icon.DrawDisabled(dc, 10, 10));
    }
    EXPECT_TRUE(PixelIs(target, 12, 12, GetSysColor(COLOR_3DSHADOW)));
    EXPECT_TRUE(PixelIs(target, 15, 15, GetSysColor(COLOR_3DSHADOW)));
    EXPECT_TRUE(PixelIs(target, 16, 16, GetSysColor(COLOR_3DHILIGHT)));
    EXPECT_TRUE(PixelIs(target, 16, 13, GetSysColor(COLOR_3DHILIGHT)));
    EXPECT_TRUE(PixelIs(target, 11, 11, RGB(0, 128, 0)));
    EXPECT_TRUE(PixelIs(target, 17, 17, RGB(0, 128, 0)));
}

} // namespace
} // namespace ui
