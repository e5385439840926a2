// The pointer's position, the window of ours under a point and the colour it
// shows there; nothing outside our windows is named or read.

#include "platform/ui/gfx/GdiConstants.h"
#include "platform/ui/input/Pointer.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Styles.h"
#include "platform/ui/wnd/Wnd.h"

#include <QPainter>

namespace ui {
namespace {

class GreenPanel : public Wnd {
protected:
    class Face : public QWidget {
    public:
        using QWidget::QWidget;

    protected:
        void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 200, 0)); }
    };
    QWidget* CreateWidget(QWidget* parent) override { return new Face(parent); }
};

class Pointer : public test::UiTest {};

TEST_F(Pointer, FindsAndSamplesOnlyOurWindows)
{
    Wnd frame;
    ASSERT_TRUE(frame.Create(u"", WS_OVERLAPPEDWINDOW, RECT{100, 100, 400, 300}, nullptr, 0));
    GreenPanel panel;
    ASSERT_TRUE(panel.Create(u"", WS_CHILD | WS_VISIBLE, RECT{50, 40, 150, 100}, &frame, 1));
    frame.Widget()->show();
    ASSERT_TRUE(test::WaitFor([&] { return frame.Widget()->isVisible(); }));

    const QPoint inPanel = panel.Widget()->mapToGlobal(QPoint(10, 10));
    const QPoint inFrame = frame.Widget()->mapToGlobal(QPoint(5, 5));
    struct Case {
        QPoint at;
        Wnd* window;
        COLORREF colour;
    };
    const Case cases[] = {{inPanel, &panel, RGB(0, 200, 0)},
                          {inFrame, &frame, CLR_INVALID}, // any colour of the frame will do
                          {QPoint(5, 5), nullptr, CLR_INVALID}};
    for (const Case& c : cases) {
        const POINT pt{c.at.x(), c.at.y()};
        EXPECT_EQ(WindowFromPoint(pt), c.window) << c.at.x() << "," << c.at.y();
        if (c.window == &frame)
            EXPECT_NE(GetOwnPixel(pt), CLR_INVALID);
        else
            EXPECT_EQ(GetOwnPixel(pt), c.colour) << c.at.x() << "," << c.at.y();
    }
    panel.ShowWindow(SW_HIDE);
    EXPECT_EQ(WindowFromPoint({inPanel.x(), inPanel.y()}), &frame);
}

TEST_F(Pointer, PositionRoundTrips)
{
    if (!SetCursorPos(123, 45))
        GTEST_SKIP() << "this platform does not let programs move the pointer";
    POINT pt{};
    ASSERT_TRUE(GetCursorPos(&pt));
    EXPECT_EQ(pt.x, 123);
    EXPECT_EQ(pt.y, 45);
    EXPECT_FALSE(GetCursorPos(nullptr));
}

} // namespace
} // namespace ui
