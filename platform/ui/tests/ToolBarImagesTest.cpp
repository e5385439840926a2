// The shared toolbar pictures follow the screen's resolution: the large-image
// ratio and mode by pixels per inch, the size of the scaled strip, and the
// pictures a toolbar's buttons end up with.

#include "platform/ui/bars/ToolBar.h"
#include "platform/ui/bars/ToolBarImages.h"
#include "platform/ui/cmd/FrameWnd.h"
#include "platform/ui/gfx/DisplayScale.h"
#include "platform/ui/res/Res.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Styles.h"

#include <QToolBar>

namespace ui {
namespace {

class SharedToolBarImages : public test::UiTest {
protected:
    void TearDown() override
    {
        ToolBarImages::Reset();
        DisplayScale::Override(0, 0);
        Res::Reset();
        test::UiTest::TearDown();
    }
    void AtResolution(int dpi)
    {
        DisplayScale::Override(dpi, dpi);
        ToolBarImages::Reset();
    }
    // Images in red, green, ... with a magenta square in the middle of each.
    static QImage Strip(int width)
    {
        QImage strip(width, 16, QImage::Format_RGB32);
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < 16; ++y) {
                const bool middle = x % 16 >= 6 && x % 16 < 10 && y >= 6 && y < 10;
                strip.setPixel(x, y, middle ? qRgb(255, 0, 255) : qRgb(x / 16 % 2 ? 0 : 255, x / 16 % 2 ? 255 : 0, 0));
            }
        return strip;
    }
};

TEST_F(SharedToolBarImages, RatioAndModeFollowTheResolution)
{
    struct Case {
        int dpiX, dpiY;
        double ratio;
        bool large;
    };
    const Case cases[] = {{96, 96, 1.25, false}, {96, 120, 1.25, true}, {120, 120, 1.25, true},
                          {143, 143, 1.25, true}, {144, 144, 1.5, true}, {191, 191, 1.5, true},
                          {192, 192, 2.0, true}, {288, 288, 2.0, true}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(ToolBarImages::LargeRatio(c.dpiX), c.ratio) << c.dpiX;
        EXPECT_EQ(ToolBarImages::LargeMode(c.dpiX, c.dpiY), c.large) << c.dpiX << "x" << c.dpiY;
    }
}

TEST_F(SharedToolBarImages, LargeStripKeepsWholeImagesOnly)
{
    struct Case {
        int width;
        double ratio;
        LONG cx, cy;
    };
    const Case cases[] = {{100, 1.25, 120, 20}, {100, 1.5, 144, 24}, {100, 2.0, 192, 32}, {16, 1.25, 20, 20},
                          {15, 2.0, 0, 32}};
    for (const Case& c : cases) {
        const SIZE size = ToolBarImages::LargeStripSize(c.width, c.ratio);
        EXPECT_EQ(size.cx, c.cx) << c.width << " at " << c.ratio;
        EXPECT_EQ(size.cy, c.cy) << c.width << " at " << c.ratio;
    }
}

TEST_F(SharedToolBarImages, AddAppendsToBothListsAndRefusesBadStrips)
{
    AtResolution(144);
    EXPECT_EQ(ToolBarImages::Add(Strip(40)), 0); // two images and 8 loose columns
    EXPECT_EQ(ToolBarImages::Add(Strip(16)), 2);
    EXPECT_EQ(ToolBarImages::Add(QImage(32, 20, QImage::Format_RGB32)), -1);
    EXPECT_EQ(ToolBarImages::Add(QImage()), -1);
    EXPECT_EQ(ToolBarImages::Normal().GetImageCount(), 3);
    ASSERT_EQ(ToolBarImages::Large().GetImageCount(), 3);

    const QImage large = ToolBarImages::ButtonImage(1);
    ASSERT_EQ(large.size(), QSize(24, 24));
    EXPECT_EQ(qAlpha(large.pixel(12, 12)), 0); // the magenta middle, scaled, is see-through
    EXPECT_EQ(large.pixel(2, 2), qRgb(0, 255, 0));
    EXPECT_EQ(ToolBarImages::Normal().Image(1).size(), QSize(16, 16));
}

TEST_F(SharedToolBarImages, AToolBarShowsTheSizeOfItsResolution)
{
    ASSERT_TRUE(Res::LoadLanguageModule(UI_TEST_MODULES, u"uitest", u""));
    struct Case {
        int dpi;
        int side;
    };
    for (const Case c : {Case{96, 16}, Case{120, 20}, Case{192, 32}}) {
        AtResolution(c.dpi);
        FrameWnd frame;
        ASSERT_TRUE(frame.LoadFrame(400, WS_OVERLAPPEDWINDOW, RECT{0, 0, 400, 300}, u"Images"));
        ToolBar bar(frame);
        ASSERT_TRUE(bar.LoadToolBar(400));
        EXPECT_FALSE(bar.SetToolbarImages(QImage(10, 16, QImage::Format_RGB32)));
        ASSERT_TRUE(bar.SetToolbarImages(Strip(32)));
        EXPECT_EQ(bar.Bar()->iconSize(), QSize(c.side, c.side)) << c.dpi;
        const QIcon icon = frame.Commands().Action(101).icon();
        EXPECT_EQ(icon.availableSizes().value(0), QSize(c.side, c.side)) << c.dpi;
    }
}

} // namespace
} // namespace ui
