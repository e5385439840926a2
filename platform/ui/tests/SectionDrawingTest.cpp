// DIB sections drawn through the drawing context: every drawable depth and
// both row orders come out upright and in their colours.

#include "platform/gdi/DIBSection.h"
#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/gfx/PixelView.h"
#include "platform/ui/testkit/PixelProbe.h"
#include "platform/ui/testkit/UiTest.h"

#include <cstring>

namespace ui {
namespace {

using test::PixelIs;

constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);

struct SectionInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256] = {};
};

// 3 × 2 pixels: the top row red, the bottom row blue, as seen.
HBITMAP TwoRows(int bits, bool topDown)
{
    SectionInfo info;
    info.header.biSize = sizeof info.header;
    info.header.biWidth = 3;
    info.header.biHeight = topDown ? -2 : 2;
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(bits);
    info.colours[1] = RGBQUAD{255, 0, 0, 0}; // blue
    info.colours[2] = RGBQUAD{0, 0, 255, 0}; // red
    void* rows = nullptr;
    const HBITMAP section = CreateDIBSection(reinterpret_cast<const BITMAPINFO*>(&info), &rows);
    DIBSECTION ds;
    GetObject(section, sizeof ds, &ds);
    for (int seen = 0; seen < 2; ++seen) {
        BYTE* row = static_cast<BYTE*>(rows) + (topDown ? seen : 1 - seen) * ds.dsBm.bmWidthBytes;
        const bool red = seen == 0;
        for (int x = 0; x < 3; ++x) {
            if (bits == 8) {
                row[x] = red ? 2 : 1;
            } else {
                BYTE* p = row + x * bits / 8;
                p[0] = red ? 0 : 255, p[1] = 0, p[2] = red ? 255 : 0;
            }
        }
    }
    return section;
}

class SectionDrawing : public test::UiTest {
protected:
    QImage image{60, 40, QImage::Format_RGB32};
    void SetUp() override { image.fill(Qt::white); }

    BOOL Draw(HBITMAP section)
    {
        DC dc(image);
        return dc.StretchPixels(Rect(0, 0, 30, 20), PixelViewOf(section), Rect(0, 0, 3, 2));
    }
};

TEST_F(SectionDrawing, EveryDrawableDepthAndRowOrderComesOutUpright)
{
    for (int bits : {8, 24, 32}) {
        for (bool topDown : {false, true}) {
            SCOPED_TRACE(testing::Message() << bits << " bits, top-down " << topDown);
            image.fill(Qt::white);
            const HBITMAP section = TwoRows(bits, topDown);
            const PixelView view = PixelViewOf(section);
            EXPECT_EQ(SharedImageOf(view).constBits(), view.bits) << "drawn without a copy";
            EXPECT_TRUE(Draw(section));
            EXPECT_TRUE(PixelIs(image, 15, 2, Red));
            EXPECT_TRUE(PixelIs(image, 15, 18, Blue));
            EXPECT_TRUE(PixelIs(image, 31, 2, White));
            DeleteObject(section);
        }
    }
}

TEST_F(SectionDrawing, UndrawableDepthsAndBadHandlesDrawNothing)
{
    SectionInfo info;
    info.header = {sizeof info.header, 3, 2, 1, 1, BI_RGB, 0, 0, 0, 0, 0};
    const HBITMAP mono = CreateDIBSection(reinterpret_cast<const BITMAPINFO*>(&info), nullptr);
    const HBITMAP dead = TwoRows(24, false);
    DeleteObject(dead);
    for (HBITMAP section : {mono, dead, HBITMAP(nullptr)}) {
        EXPECT_EQ(PixelViewOf(section).bits, nullptr);
        EXPECT_FALSE(Draw(section));
    }
    EXPECT_TRUE(PixelIs(image, 15, 2, White));
    DeleteObject(mono);
}

} // namespace
} // namespace ui
