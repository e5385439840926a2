#include "core/curves/ControlPointDrawing.h"
#include "platform/ui/testkit/PixelProbe.h"
#include "platform/ui/testkit/UiTest.h"

namespace {

using ControlPointDrawing = ui::test::UiTest;

TEST_F(ControlPointDrawing, HandlesTakeTheColourOfTheirState)
{
    ControlPointList list;
    InsertControlPoint(list, 10, 10);
    InsertControlPoint(list, 30, 10);
    InsertControlPoint(list, 50, 10);
    list.front().endPoint = 1;
    list[1].dragged = 1;
    list.back().endPoint = 1;
    list.back().dragged = 1; // dragging wins over the end-point look

    QImage image(64, 24, QImage::Format_RGB32);
    image.fill(Qt::black);
    ui::DC dc(image);
    const ui::Pen before(ui::PS_SOLID, 3, RGB(1, 2, 3));
    dc.SelectObject(before);
    DrawControlPoints(list, dc);

    // Every corner and edge of each 7 × 7 outline is drawn; the inside is not.
    const COLORREF colours[] = {RGB(255, 255, 0), RGB(0, 0, 255), RGB(0, 0, 255)};
    for (int i = 0; i < 3; ++i) {
        const RECT& r = list[i].handle;
        for (POINT p : {POINT{r.left, r.top}, POINT{r.right, r.top}, POINT{r.right, r.bottom},
                        POINT{r.left, r.bottom}, POINT{r.left + 3, r.top}, POINT{r.right, r.top + 2}})
            EXPECT_TRUE(ui::test::PixelIs(image, p.x, p.y, colours[i])) << "point " << i;
        EXPECT_TRUE(ui::test::PixelIs(image, r.left + 3, r.top + 3, RGB(0, 0, 0)));
    }
    EXPECT_EQ(dc.CurrentPen().Color(), before.Color());
    EXPECT_EQ(dc.CurrentPen().Width(), 3);
}

TEST_F(ControlPointDrawing, PlainPointsAreWhite)
{
    ControlPointList list;
    InsertControlPoint(list, 5, 5);
    QImage image(12, 12, QImage::Format_RGB32);
    image.fill(Qt::black);
    ui::DC dc(image);
    DrawControlPoints(list, dc);
    EXPECT_TRUE(ui::test::PixelIs(image, 2, 2, RGB(255, 255, 255)));
    EXPECT_TRUE(ui::test::PixelIs(image, 8, 8, RGB(255, 255, 255)));
}

} // namespace
