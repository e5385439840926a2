// Windows that draw themselves do it in message-map handlers through a DC:
// each paint of the widget is an erase message, when the painted area is to be
// erased, and a paint message, both clipped to the area asked for and in
// client coordinates.

#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/msgids.h"
#include "platform/ui/testkit/PixelProbe.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Styles.h"
#include "platform/ui/wnd/Wnd.h"

#include <QPalette>
#include <QScreen>
#include <QWidget>

#include <optional>
#include <vector>

namespace ui {
namespace {

constexpr COLORREF Ink = RGB(0, 0, 255);

class Canvas : public Wnd {
public:
    struct Heard {
        UINT message;
        RECT clip;
        bool operator==(const Heard& o) const
        {
            return message == o.message && clip.left == o.clip.left && clip.top == o.clip.top &&
                   clip.right == o.clip.right && clip.bottom == o.clip.bottom;
        }
    };
    std::vector<Heard> heard;
    bool erasesItself = false;
    POINT inkAt{0, 0};

protected:
    BOOL OnEraseBkgnd(DC& dc)
    {
        Record(WM_ERASEBKGND, dc);
        if (!erasesItself)
            Default();
        return erasesItself;
    }
    void OnPaint(DC& dc)
    {
        Record(WM_PAINT, dc);
        dc.FillSolidRect(RECT{inkAt.x, inkAt.y, inkAt.x + 10, inkAt.y + 10}, Ink);
    }
    UI_DECLARE_MESSAGE_MAP()

private:
    void Record(UINT message, DC& dc)
    {
        RECT clip{};
        dc.GetClipBox(&clip);
        heard.push_back({message, clip});
    }
};

UI_BEGIN_MESSAGE_MAP(Canvas, Wnd)
    UI_ON_WM_ERASEBKGND()
    UI_ON_WM_PAINT()
UI_END_MESSAGE_MAP()

std::ostream& operator<<(std::ostream& out, const Canvas::Heard& h)
{
    return out << (h.message == WM_PAINT ? "paint" : "erase") << " {" << h.clip.left << "," << h.clip.top << ","
               << h.clip.right << "," << h.clip.bottom << "}";
}

class UiPaint : public test::UiTest {
protected:
    void Show(Canvas& canvas)
    {
        ASSERT_TRUE(canvas.Create(u"", WS_POPUP | WS_VISIBLE, RECT{0, 0, 120, 80}, nullptr, 0));
        ASSERT_TRUE(test::WaitFor([&] { return !canvas.heard.empty(); }));
        test::Drain();
    }
    // Invalidates, then waits for the paint that follows.
    static void Repaint(Canvas& canvas, BOOL erase)
    {
        canvas.heard.clear();
        canvas.Invalidate(erase);
        ASSERT_TRUE(test::WaitFor([&] { return !canvas.heard.empty() && canvas.heard.back().message == WM_PAINT; }));
        test::Drain();
    }
    // What the window shows on its screen, not a fresh rendering.
    static QImage OnScreen(const Canvas& canvas)
    {
        QWidget* w = canvas.Widget();
        return w->screen()->grabWindow(w->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(UiPaint, EraseComesOnlyWhenAskedForAndBothDrawInTheAreaToPaint)
{
    Canvas canvas;
    Show(canvas);
    const RECT all{0, 0, 120, 80};
    ASSERT_EQ(canvas.heard, (std::vector<Canvas::Heard>{{WM_ERASEBKGND, all}, {WM_PAINT, all}}))
        << "a window shown for the first time is erased";

    struct Invalidation {
        std::optional<RECT> rc; // none: the whole client area
        BOOL erase;
    };
    struct Case {
        const char* what;
        std::vector<Invalidation> invalidations;
        std::vector<Canvas::Heard> expected;
    };
    const RECT part{10, 10, 30, 20};
    const RECT other{50, 40, 60, 70};
    const RECT both{10, 10, 60, 70};
    const Case cases[] = {
        {"a part without erasing", {{part, FALSE}}, {{WM_PAINT, part}}},
        {"a part with erasing", {{part, TRUE}}, {{WM_ERASEBKGND, part}, {WM_PAINT, part}}},
        {"everything without erasing", {{std::nullopt, FALSE}}, {{WM_PAINT, all}}},
        {"one of two parts asks for erasing", {{part, FALSE}, {other, TRUE}},
         {{WM_ERASEBKGND, both}, {WM_PAINT, both}}},
    };
    for (const Case& c : cases) {
        canvas.heard.clear();
        for (const Invalidation& i : c.invalidations)
            canvas.InvalidateRect(i.rc ? &*i.rc : nullptr, i.erase);
        ASSERT_TRUE(test::WaitFor([&] { return !canvas.heard.empty() && canvas.heard.back().message == WM_PAINT; }))
            << c.what;
        test::Drain();
        EXPECT_EQ(canvas.heard, c.expected) << c.what;
    }

    canvas.heard.clear();
    canvas.Widget()->resize(130, 90);
    ASSERT_TRUE(test::WaitFor([&] { return !canvas.heard.empty() && canvas.heard.back().message == WM_PAINT; }));
    EXPECT_EQ(canvas.heard.front().message, UINT(WM_ERASEBKGND)) << "a size change erases";
}

TEST_F(UiPaint, WhatAPaintWithoutErasingLeavesUndrawnKeepsTheLastPicture)
{
    Canvas canvas;
    Show(canvas);
    const COLORREF background = FromQColor(canvas.Widget()->palette().color(canvas.Widget()->backgroundRole()));
    ASSERT_NE(background, Ink);
    ASSERT_TRUE(test::PixelIs(OnScreen(canvas), 5, 5, Ink));

    canvas.inkAt = POINT{40, 40};
    Repaint(canvas, FALSE);
    QImage screen = OnScreen(canvas);
    EXPECT_TRUE(test::PixelIs(screen, 5, 5, Ink)) << "the old square stays";
    EXPECT_TRUE(test::PixelIs(screen, 45, 45, Ink));

    canvas.inkAt = POINT{80, 20};
    Repaint(canvas, TRUE);
    screen = OnScreen(canvas);
    EXPECT_TRUE(test::PixelIs(screen, 5, 5, background)) << "erasing takes the old squares away";
    EXPECT_TRUE(test::PixelIs(screen, 45, 45, background));
    EXPECT_TRUE(test::PixelIs(screen, 85, 25, Ink));

    canvas.erasesItself = true;
    canvas.inkAt = POINT{0, 60};
    Repaint(canvas, TRUE);
    EXPECT_TRUE(test::PixelIs(OnScreen(canvas), 85, 25, Ink)) << "a window that erases itself decides what stays";
}

TEST_F(UiPaint, HandlersDrawInClientCoordinatesOverTheErasedBackground)
{
    Canvas canvas;
    Show(canvas);
    canvas.SetNonClientMargins(RECT{3, 4, 3, 4});
    QPalette palette = canvas.Widget()->palette();
    palette.setColor(canvas.Widget()->backgroundRole(), QColor(0, 160, 0));
    canvas.Widget()->setPalette(palette);

    // A rendering starts from nothing, so it is always erased.
    const QImage shown = test::Render(*canvas.Widget());
    EXPECT_TRUE(test::PixelIs(shown, 3, 4, Ink)) << "client (0, 0) is inside the band";
    EXPECT_TRUE(test::PixelIs(shown, 12, 13, Ink));
    EXPECT_FALSE(test::PixelIs(shown, 13, 14, Ink));
    EXPECT_TRUE(test::PixelIs(shown, 60, 40, RGB(0, 160, 0))) << "the default erase fills the background";
    EXPECT_FALSE(test::PixelIs(shown, 2, 3, Ink)) << "the band is not the client's to draw";
}

} // namespace
} // namespace ui
