// The device context on image targets: shapes and lines land on the pixels the
// window code expects, raster operations compose as they should, and saved
// state, clipping and origins come back exactly.

#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/gfx/MemDC.h"
#include "platform/ui/gfx/TextLayout.h"
#include "platform/ui/gfx/Bitmap.h"
#include "platform/ui/testkit/PixelProbe.h"
#include "platform/ui/testkit/UiTest.h"

#include <QFontMetrics>

namespace ui {
namespace {

using test::PixelIs;

constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);

class DrawingContext : public test::UiTest {
protected:
    QImage image{64, 48, QImage::Format_RGB32};
    void SetUp() override { image.fill(Qt::white); }
};

struct LineCase {
    POINT from, to;
};

TEST_F(DrawingContext, LineToLeavesOutItsEndPixelInEveryDirection)
{
    const LineCase cases[] = {{{5, 5}, {20, 5}}, {{20, 8}, {5, 8}}, {{30, 2}, {30, 20}},
                              {{33, 20}, {33, 2}}, {{40, 10}, {50, 20}}, {{60, 2}, {52, 6}}};
    for (const LineCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.from.x << "," << c.from.y << ")->(" << c.to.x << "," << c.to.y << ")");
        image.fill(Qt::white);
        {
            DC dc(image);
            dc.MoveTo(c.from.x, c.from.y);
            dc.LineTo(c.to.x, c.to.y);
        }
        EXPECT_TRUE(PixelIs(image, c.from.x, c.from.y, Black));
        EXPECT_TRUE(PixelIs(image, c.to.x, c.to.y, White));
        const int stepX = (c.to.x > c.from.x) - (c.to.x < c.from.x);
        const int stepY = (c.to.y > c.from.y) - (c.to.y < c.from.y);
        if (c.from.x == c.to.x || c.from.y == c.to.y || std::abs(c.to.x - c.from.x) == std::abs(c.to.y - c.from.y)) {
            EXPECT_TRUE(PixelIs(image, c.to.x - stepX, c.to.y - stepY, Black));
        }
    }
}

TEST_F(DrawingContext, LineToMovesTheCurrentPositionSoPolylinesJoinWithoutGaps)
{
    DC dc(image);
    dc.MoveTo(2, 2);
    dc.LineTo(10, 2);
    dc.LineTo(10, 10);
    EXPECT_EQ(dc.MoveTo(0, 0).x, 10);
    EXPECT_TRUE(PixelIs(image, 10, 2, Black)); // the corner comes from the second line
    EXPECT_TRUE(PixelIs(image, 10, 10, White));
}

TEST_F(DrawingContext, FramesAndRectanglesStopBeforeRightAndBottom)
{
    {
        DC dc(image);
        dc.Draw3dRect(Rect(10, 10, 30, 20), Red, Blue);
        dc.FrameRect(Rect(40, 10, 50, 20), Brush(Red));
        dc.SelectObject(Brush(Blue));
        dc.Rectangle(Rect(2, 30, 12, 40));
        dc.SelectObject(Pen::Stock(NULL_PEN));
        dc.Rectangle(Rect(20, 30, 30, 40));
    }
    struct Probe {
        int x, y;
        COLORREF c;
    };
    const Probe probes[] = {
        {10, 10, Red},  {28, 10, Red},  {29, 10, Blue}, {10, 18, Red},   {10, 19, Blue}, {29, 19, Blue},
        {30, 10, White}, {10, 20, White}, {15, 15, White},                                   // 3-D frame
        {40, 10, Red},  {49, 19, Red},  {50, 15, White}, {45, 20, White}, {45, 15, White}, // frame
        {2, 30, Black}, {11, 39, Black}, {12, 35, White}, {6, 35, Blue},                    // pen + brush
        {20, 30, Blue}, {28, 38, Blue}, {29, 35, White}, {25, 39, White},                   // no pen: one short
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(PixelIs(image, p.x, p.y, p.c));
}

TEST_F(DrawingContext, PolygonFillModesDifferInTheOverlap)
{
    // A pentagram: the centre is inside twice, so alternate leaves it empty.
    const POINT star[] = {{32, 2}, {44, 40}, {12, 16}, {52, 16}, {20, 40}};
    for (const int mode : {ALTERNATE, WINDING}) {
        image.fill(Qt::white);
        {
            DC dc(image);
            dc.SelectObject(Pen::Stock(NULL_PEN));
            dc.SelectObject(Brush(Red));
            dc.SetPolyFillMode(mode);
            dc.Polygon(star, 5);
        }
        EXPECT_TRUE(PixelIs(image, 32, 24, mode == WINDING ? Red : White)) << "mode " << mode;
        EXPECT_TRUE(PixelIs(image, 32, 8, Red));
    }
}

TEST_F(DrawingContext, PatInvertTwiceRestoresTheImage)
{
    {
        DC dc(image);
        dc.FillSolidRect(Rect(0, 0, 32, 48), RGB(10, 120, 200));
    }
    const QImage before = image.copy();
    QImage halftone(2, 2, QImage::Format_RGB32);
    halftone.setPixel(0, 0, qRgb(0, 0, 0));
    halftone.setPixel(1, 1, qRgb(0, 0, 0));
    halftone.setPixel(1, 0, qRgb(255, 255, 255));
    halftone.setPixel(0, 1, qRgb(255, 255, 255));
    {
        DC dc(image);
        dc.SelectObject(Brush::Pattern(halftone));
        dc.PatBlt(5, 5, 40, 30, PATINVERT);
        EXPECT_NE(image, before);
        dc.PatBlt(5, 5, 40, 30, PATINVERT);
    }
    EXPECT_EQ(image, before);
}

TEST_F(DrawingContext, MaskedBlitKeepsTheBackgroundUnderTheTransparentColour)
{
    constexpr COLORREF Magenta = RGB(255, 0, 255);
    Bitmap sprite = Bitmap::Create(8, 8, false);
    sprite.Image().fill(QColor(255, 0, 255));
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x)
            sprite.Image().setPixel(x, y, qRgb(0, 160, 0));
    const Bitmap mask = sprite.MakeMask(Magenta, true);
    {
        DC dc(image);
        dc.FillSolidRect(Rect(0, 0, 64, 48), Blue);
        dc.BitBlt(10, 10, 8, 8, mask.Image(), 0, 0, SRCAND);
        dc.BitBlt(10, 10, 8, 8, sprite.Image(), 0, 0, SRCPAINT);
    }
    EXPECT_TRUE(PixelIs(image, 10, 10, Blue));
    EXPECT_TRUE(PixelIs(image, 17, 17, Blue));
    EXPECT_TRUE(PixelIs(image, 12, 12, RGB(0, 160, 0)));
    EXPECT_TRUE(PixelIs(image, 15, 15, RGB(0, 160, 0)));
}

TEST_F(DrawingContext, RestoreDCBringsBackObjectsColoursAndClip)
{
    DC dc(image);
    const int level = dc.SaveDC();
    dc.SelectObject(Pen(PS_SOLID, 1, Red));
    dc.SelectObject(Brush(Blue));
    FontDesc big;
    big.height = -30;
    dc.SelectObject(Font(big));
    dc.SetTextColor(Red);
    dc.IntersectClipRect(Rect(0, 0, 10, 10));
    ASSERT_TRUE(dc.RestoreDC(level));
    EXPECT_FALSE(dc.RestoreDC(-1)); // nothing saved any more

    EXPECT_EQ(dc.CurrentPen().Color(), Black);
    EXPECT_EQ(dc.CurrentBrush().Color(), White);
    EXPECT_NE(dc.CurrentFont().Desc().height, -30);
    EXPECT_EQ(dc.GetTextColor(), Black);
    dc.FillSolidRect(Rect(20, 20, 30, 30), Red); // outside the clip that was undone
    EXPECT_TRUE(PixelIs(image, 25, 25, Red));
}

TEST_F(DrawingContext, NestedSavesRestoreToTheNamedLevel)
{
    DC dc(image);
    dc.SetTextColor(Red);
    const int first = dc.SaveDC();
    dc.SetTextColor(Blue);
    dc.SaveDC();
    dc.SetTextColor(White);
    ASSERT_TRUE(dc.RestoreDC(first)); // both levels go at once
    EXPECT_EQ(dc.GetTextColor(), Red);
    EXPECT_FALSE(dc.RestoreDC(first));
}

TEST_F(DrawingContext, ClipRectanglesAndRegionsLimitPainting)
{
    {
        DC dc(image);
        dc.ExcludeClipRect(Rect(10, 10, 20, 20));
        dc.FillSolidRect(Rect(0, 0, 30, 30), Red);
        dc.SelectClipRgn(nullptr);
        Region a(Rect(40, 0, 60, 20));
        Region both;
        EXPECT_EQ(both.CombineRgn(a, Region(Rect(50, 10, 64, 30)), RGN_XOR), COMPLEXREGION);
        dc.SelectClipRgn(&both);
        dc.FillSolidRect(Rect(30, 0, 64, 48), Blue);
    }
    EXPECT_TRUE(PixelIs(image, 5, 5, Red));
    EXPECT_TRUE(PixelIs(image, 15, 15, White));
    EXPECT_TRUE(PixelIs(image, 45, 5, Blue));
    EXPECT_TRUE(PixelIs(image, 55, 15, White)); // in both rectangles: out of the XOR
    EXPECT_TRUE(PixelIs(image, 62, 25, Blue));
    EXPECT_TRUE(PixelIs(image, 35, 5, White));
}

TEST_F(DrawingContext, OriginsShiftLogicalCoordinatesButNotRegions)
{
    DC dc(image);
    dc.SetViewportOrg(10, 5);
    dc.SetWindowOrg(2, 1);
    EXPECT_EQ(dc.SetPixel(0, 0, Red), Red);
    EXPECT_TRUE(PixelIs(image, 8, 4, Red));
    EXPECT_EQ(dc.GetPixel(0, 0), Red);
    Region device(Rect(0, 0, 4, 4));
    dc.SelectClipRgn(&device);
    dc.FillSolidRect(Rect(-20, -20, 40, 40), Blue);
    EXPECT_TRUE(PixelIs(image, 3, 3, Blue));
    EXPECT_TRUE(PixelIs(image, 4, 4, White));
    RECT box;
    dc.GetClipBox(&box);
    EXPECT_EQ(box.left, -8);
    EXPECT_EQ(box.right, -4);
    EXPECT_EQ(dc.GetPixel(100, 100), CLR_INVALID);
}

TEST_F(DrawingContext, MemDCPaintsOffScreenAndCopiesBackInPlace)
{
    DC dc(image);
    dc.FillSolidRect(Rect(0, 0, 64, 48), Blue);
    {
        MemDC mem(dc, Rect(20, 10, 40, 30));
        EXPECT_EQ(mem->GetPixel(25, 15), Blue); // starts with what the target had
        mem->FillSolidRect(Rect(20, 10, 30, 20), Red);
        EXPECT_TRUE(PixelIs(image, 25, 15, Blue)); // nothing shows before the copy
    }
    EXPECT_TRUE(PixelIs(image, 20, 10, Red));
    EXPECT_TRUE(PixelIs(image, 29, 19, Red));
    EXPECT_TRUE(PixelIs(image, 30, 20, Blue));
    EXPECT_TRUE(PixelIs(image, 19, 10, Blue));
}

int InkedRows(const QImage& img, int x0, int x1, int* top, int* bottom)
{
    *top = img.height();
    *bottom = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = x0; x < x1; ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                *top = std::min(*top, y);
                *bottom = std::max(*bottom, y);
            }
    return *bottom - *top + 1;
}

TEST_F(DrawingContext, TextOutAlignsToTopOrBaseline)
{
    FontDesc f;
    f.height = -16;
    for (const UINT align : {TA_TOP, TA_BASELINE}) {
        image.fill(Qt::white);
        {
            DC dc(image);
            dc.SelectObject(Font(f));
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextAlign(align);
            dc.TextOut(4, 24, u"HH");
        }
        int top = 0, bottom = 0;
        ASSERT_GT(InkedRows(image, 0, 64, &top, &bottom), 5);
        if (align == TA_TOP)
            EXPECT_GE(top, 24);
        else
            EXPECT_LE(bottom, 23);
    }
}

TEST_F(DrawingContext, EscapementTurnsTextCounterClockwise)
{
    QImage tall(48, 96, QImage::Format_RGB32);
    tall.fill(Qt::white);
    FontDesc f;
    f.height = -14;
    f.escapement = 900;
    {
        DC dc(tall);
        dc.SelectObject(Font(f));
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(10, 90, u"HHHH");
    }
    int top = 0, bottom = 0;
    InkedRows(tall, 0, 48, &top, &bottom);
    EXPECT_LT(bottom, 90);      // the text runs up from the reference point
    EXPECT_GT(90 - top, 30);    // four letters tall
    for (int y = 0; y < 96; ++y)
        EXPECT_GT(qGray(tall.pixel(30, y)), 128) << "ink right of the rotated line at row " << y;
}

TEST_F(DrawingContext, OpaqueBackgroundFillsOnlyBehindTheText)
{
    DC dc(image);
    dc.SetBkColor(Blue);
    dc.SetBkMode(OPAQUE);
    dc.SetTextAlign(TA_TOP);
    dc.TextOut(2, 2, u"i");
    const SIZE ext = dc.GetTextExtent(u"i");
    EXPECT_TRUE(PixelIs(image, 2 + ext.cx + 2, 4, White));
    EXPECT_TRUE(PixelIs(image, 2, 2 + ext.cy - 1, Blue));
}

TEST_F(DrawingContext, EllipsesShortenTheEndOrThePath)
{
    const QFontMetrics fm(QFont(QStringLiteral("DejaVu Sans"), 9));
    const QString path = QStringLiteral("/home/user/photos/2019/summer holidays/beach.jpg");
    const int width = fm.horizontalAdvance(QStringLiteral("/home/user/phot/beach.jpg"));

    const QString end = ElideText(fm, path, width, DT_END_ELLIPSIS);
    const QString middle = ElideText(fm, path, width, DT_PATH_ELLIPSIS);
    EXPECT_LE(fm.horizontalAdvance(end), width);
    EXPECT_LE(fm.horizontalAdvance(middle), width);
    EXPECT_TRUE(end.startsWith(QStringLiteral("/home/user/")));
    EXPECT_FALSE(end.endsWith(QStringLiteral("beach.jpg")));
    EXPECT_TRUE(middle.endsWith(QStringLiteral(".../beach.jpg"))) << middle.toStdString();
    EXPECT_TRUE(middle.startsWith(QStringLiteral("/home")));
    EXPECT_EQ(ElideText(fm, QStringLiteral("short"), width, DT_PATH_ELLIPSIS), QStringLiteral("short"));
    EXPECT_EQ(WithoutPrefixes(QStringLiteral("&Save && close")), QStringLiteral("Save & close"));
}

TEST_F(DrawingContext, CalcRectBreaksWordsOnlyWhenAsked)
{
    auto dc = DC::Measuring();
    const std::u16string text = u"one two three four five six seven";
    const int line = dc->GetTextMetrics().tmHeight;
    RECT single{0, 0, 60, 0};
    dc->DrawText(text, single, DT_CALCRECT | DT_SINGLELINE);
    RECT wrapped{0, 0, 60, 0};
    const int h = dc->DrawText(text, wrapped, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(single.right, dc->GetTextExtent(text).cx);
    EXPECT_GE(single.bottom - single.top, line);
    EXPECT_LT(single.bottom - single.top, 2 * line);
    EXPECT_GE(h, 3 * line);
    EXPECT_LE(wrapped.right, 60);
    EXPECT_EQ(wrapped.bottom, h);
}

TEST_F(DrawingContext, DrawTextPlacesCentredAndRightAlignedLines)
{
    struct Case {
        UINT format;
        int inkFrom, inkTo; // columns that must hold ink
    };
    auto dc = DC::Measuring();
    const int w = dc->GetTextExtent(u"WW").cx;
    const Case cases[] = {{DT_LEFT, 0, w / 2}, {DT_CENTER, 32 - w / 2 + 1, 32 + w / 2 - 1}, {DT_RIGHT, 64 - w / 2, 63}};
    for (const Case& c : cases) {
        image.fill(Qt::white);
        {
            DC paint(image);
            RECT rc{0, 0, 64, 48};
            paint.DrawText(u"WW", rc, c.format | DT_SINGLELINE | DT_VCENTER);
        }
        int top = 0, bottom = 0;
        EXPECT_GT(InkedRows(image, c.inkFrom, c.inkTo, &top, &bottom), 3) << "format " << c.format;
        EXPECT_LT(top, 24);
        EXPECT_GT(bottom, 20);
    }
}

} // namespace
} // namespace ui
