// Windows that size and paint their own frame: the band they ask for comes
// off the client rectangle (and off the area the widget lays its content out
// in), every frame change and size change asks the window again, the band's
// pixels are the window's own painting while the client keeps the widget's,
// and the mouse in the client speaks client coordinates while the mouse in the
// band is non-client input that the widget never takes as its own.

#include "platform/ui/gfx/DC.h"
#include "platform/ui/msgids.h"
#include "platform/ui/testkit/PixelProbe.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Styles.h"
#include "platform/ui/wnd/Wnd.h"

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>

#include <algorithm>
#include <optional>
#include <vector>

namespace ui {
namespace {

using test::PixelIs;

constexpr COLORREF Band = RGB(255, 0, 0);
constexpr COLORREF Client = RGB(0, 128, 0);

// An editor whose frame band is the window's: the text field sits inside.
class FramedEdit : public Wnd {
public:
    struct Heard {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Heard> mouse; // mouse and cursor messages, in order
    int calculations = 0;
    int paints = 0;
    RECT lastProposed{};
    std::optional<RECT> answer; // when set, the client rectangle the window insists on

    QLineEdit* Edit() const { return static_cast<QLineEdit*>(Widget()); }
    std::vector<UINT> Messages() const
    {
        std::vector<UINT> out;
        for (const Heard& h : mouse)
            if (h.message != WM_SETCURSOR)
                out.push_back(h.message);
        return out;
    }

protected:
    LRESULT WindowProc(Msg& msg) override
    {
        const bool nonClient = msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCMBUTTONDBLCLK;
        const bool client = msg.message >= WM_MOUSEMOVE && msg.message <= WM_MOUSEHOVER;
        if (nonClient || client || msg.message == WM_SETCURSOR)
            mouse.push_back({msg.message, msg.wParam, msg.lParam});
        return Wnd::WindowProc(msg);
    }
    QWidget* CreateWidget(QWidget* parent) override
    {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        QPalette pal = edit->palette();
        pal.setColor(QPalette::Base, QColor(0, 128, 0));
        pal.setColor(QPalette::Window, QColor(0, 128, 0));
        edit->setPalette(pal);
        edit->setAutoFillBackground(true);
        return edit;
    }
    void OnNcCalcSize(RECT& proposed) override
    {
        ++calculations;
        lastProposed = proposed;
        if (answer)
            proposed = *answer;
        else
            Wnd::OnNcCalcSize(proposed);
    }
    void OnNcPaint(DC& dc) override
    {
        ++paints;
        // Deliberately the whole window: only the band may change.
        dc.FillSolidRect(RECT{0, 0, Widget()->width(), Widget()->height()}, Band);
    }
};

class NonClient : public test::UiTest {
protected:
    Wnd parent;
    void SetUp() override { ASSERT_TRUE(parent.Create(u"", WS_OVERLAPPEDWINDOW, RECT{0, 0, 300, 200}, nullptr, 0)); }
    void Make(FramedEdit& edit, const RECT& rc)
    {
        ASSERT_TRUE(edit.Create(u"", WS_CHILD | WS_VISIBLE, rc, &parent, 7));
        parent.Widget()->show();
        test::Drain();
    }
};

TEST_F(NonClient, MarginsShrinkTheClientRectangleAndMoveItsOrigin)
{
    const RECT cases[] = {{0, 0, 0, 0}, {1, 1, 1, 1}, {2, 9, 2, 9}, {5, 0, 0, 3}};
    for (const RECT& m : cases) {
        FramedEdit edit;
        Make(edit, RECT{20, 30, 120, 60});
        edit.SetNonClientMargins(m);

        RECT client{};
        edit.GetClientRect(&client);
        EXPECT_EQ(client.right, 100 - m.left - m.right);
        EXPECT_EQ(client.bottom, 30 - m.top - m.bottom);
        // The text field lays itself out in the same rectangle.
        EXPECT_EQ(edit.Edit()->contentsRect(), QRect(m.left, m.top, client.right, client.bottom));
        // Client (0, 0) is the client corner inside the band, in the parent's coordinates too.
        POINT origin{0, 0};
        edit.MapWindowPoints(&parent, &origin, 1);
        EXPECT_EQ(origin.x, 20 + m.left);
        EXPECT_EQ(origin.y, 30 + m.top);
        POINT back = origin;
        parent.ClientToScreen(&back);
        edit.ScreenToClient(&back);
        EXPECT_EQ(back.x, 0);
        EXPECT_EQ(back.y, 0);
    }
}

TEST_F(NonClient, FrameAndSizeChangesAskTheWindowAgain)
{
    FramedEdit edit;
    Make(edit, RECT{0, 0, 100, 40});
    edit.RecalcFrame();
    const int before = edit.calculations;
    EXPECT_GE(before, 1);

    // Centring a line: the window now wants bands of 12 above and below.
    edit.answer = RECT{2, 12, 98, 28};
    edit.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    EXPECT_EQ(edit.calculations, before + 1);
    RECT client{};
    edit.GetClientRect(&client);
    EXPECT_EQ(client.right, 96);
    EXPECT_EQ(client.bottom, 16);

    // A new size is proposed as the whole new window.
    edit.answer.reset();
    edit.SetNonClientMargins(RECT{1, 1, 1, 1});
    edit.MoveWindow(RECT{0, 0, 150, 50});
    test::Drain();
    EXPECT_GT(edit.calculations, before + 1);
    EXPECT_EQ(edit.lastProposed.right, 150);
    EXPECT_EQ(edit.lastProposed.bottom, 50);
    edit.GetClientRect(&client);
    EXPECT_EQ(client.right, 148);
    EXPECT_EQ(client.bottom, 48);
}

TEST_F(NonClient, BandPixelsComeFromTheWindowAndTheClientKeepsItsOwn)
{
    FramedEdit edit;
    Make(edit, RECT{0, 0, 100, 40});
    edit.SetNonClientMargins(RECT{3, 10, 3, 10});
    const QImage image = test::Render(*edit.Widget());
    EXPECT_GT(edit.paints, 0);
    // Left and right bands, upper and lower bands, their inner edges.
    EXPECT_TRUE(PixelIs(image, 0, 20, Band));
    EXPECT_TRUE(PixelIs(image, 2, 20, Band));
    EXPECT_TRUE(PixelIs(image, 97, 20, Band));
    EXPECT_TRUE(PixelIs(image, 50, 0, Band));
    EXPECT_TRUE(PixelIs(image, 50, 9, Band));
    EXPECT_TRUE(PixelIs(image, 50, 30, Band));
    // The client's edge pixels are the widget's, though the window painted everything.
    EXPECT_TRUE(PixelIs(image, 3, 20, Client));
    EXPECT_TRUE(PixelIs(image, 96, 10, Client));
    EXPECT_TRUE(PixelIs(image, 50, 29, Client));
}

TEST_F(NonClient, WindowsThatNeverAskKeepTheirWholeRectangle)
{
    FramedEdit edit;
    Make(edit, RECT{0, 0, 100, 40});
    const QImage image = test::Render(*edit.Widget());
    RECT client{};
    edit.GetClientRect(&client);
    EXPECT_EQ(client.right, 100);
    EXPECT_EQ(client.bottom, 40);
    EXPECT_EQ(edit.calculations, 0);
    EXPECT_EQ(edit.paints, 0);
    EXPECT_TRUE(PixelIs(image, 0, 0, Client));
}

TEST_F(NonClient, AnswersOutsideTheWindowAreKeptInside)
{
    struct Case {
        RECT answer;
        RECT expected;
    };
    const std::vector<Case> cases = {
        {{-5, -5, 1000, 1000}, {0, 0, 100, 40}}, // larger than the window
        {{60, 30, 10, 5}, {60, 30, 60, 30}},     // inside out: empty at its corner
        {{10, 10, 90, 30}, {10, 10, 90, 30}},    // sound answers stand
    };
    for (const Case& c : cases) {
        FramedEdit edit;
        Make(edit, RECT{0, 0, 100, 40});
        edit.answer = c.answer;
        edit.RecalcFrame();
        const RECT got = edit.GetClientRectInWindow();
        EXPECT_EQ(got.left, c.expected.left);
        EXPECT_EQ(got.top, c.expected.top);
        EXPECT_EQ(got.right, c.expected.right);
        EXPECT_EQ(got.bottom, c.expected.bottom);
        test::Render(*edit.Widget()); // painting an empty or whole client must not fail
    }
}

// A mouse event as the user's hand makes it, at a point of the window (widget coordinates).
void SendMouse(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, QPointF(at), QPointF(w.mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

void Click(QWidget& w, QPoint at)
{
    SendMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

LPARAM Pos(int x, int y) { return MAKELPARAM(x, y); }

TEST_F(NonClient, MouseInTheClientSpeaksClientCoordinatesAndTheBandIsNonClient)
{
    // Bands of 3 left and right, 10 above and below, around a 94 × 20 client.
    struct Case {
        QPoint at; // in the window
        bool inClient;
    };
    const Case cases[] = {
        {{3, 10}, true},  {{50, 20}, true},  {{96, 29}, true},  // corner, middle, last client pixel
        {{0, 20}, false}, {{2, 20}, false},  {{97, 20}, false}, // left and right bands
        {{50, 0}, false}, {{50, 9}, false},  {{50, 30}, false}, {{99, 39}, false},
    };
    for (const Case& c : cases) {
        FramedEdit edit;
        Make(edit, RECT{20, 30, 120, 70});
        edit.SetNonClientMargins(RECT{3, 10, 3, 10});
        QWidget& w = *edit.Widget();
        const QPoint screen = w.mapToGlobal(c.at);

        SendMouse(w, QEvent::MouseMove, c.at, Qt::NoButton, Qt::NoButton);
        Click(w, c.at);
        SendMouse(w, QEvent::MouseButtonDblClick, c.at, Qt::RightButton, Qt::RightButton);
        ASSERT_FALSE(edit.mouse.empty());
        EXPECT_EQ(edit.mouse.front().message, WM_SETCURSOR);
        EXPECT_EQ(LOWORD(edit.mouse.front().lParam), c.inClient ? HTCLIENT : HTBORDER) << c.at.x() << "," << c.at.y();
        if (c.inClient) {
            EXPECT_EQ(edit.Messages(),
                      (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDBLCLK}));
            for (const auto& h : edit.mouse) {
                if (h.message != WM_SETCURSOR) {
                    EXPECT_EQ(h.lParam, Pos(c.at.x() - 3, c.at.y() - 10)) << h.message;
                }
            }
        } else {
            EXPECT_EQ(edit.Messages(),
                      (std::vector<UINT>{WM_NCMOUSEMOVE, WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, WM_NCRBUTTONDBLCLK}))
                << c.at.x() << "," << c.at.y();
            for (const auto& h : edit.mouse)
                if (h.message != WM_SETCURSOR) {
                    EXPECT_EQ(h.wParam, static_cast<WPARAM>(HTBORDER));
                    EXPECT_EQ(h.lParam, Pos(screen.x(), screen.y())) << "band messages carry the screen position";
                }
        }
    }
}

TEST_F(NonClient, APressInTheBandNeverReachesTheEditor)
{
    FramedEdit edit;
    Make(edit, RECT{0, 0, 100, 40});
    edit.SetNonClientMargins(RECT{3, 10, 3, 10});
    edit.Edit()->setText(QStringLiteral("abcdefghij"));
    edit.Edit()->setCursorPosition(0);
    QWidget& w = *edit.Widget();

    // Far right of the line, but in the band: the caret stays.
    Click(w, QPoint(98, 20));
    Click(w, QPoint(90, 35));
    EXPECT_EQ(edit.Edit()->cursorPosition(), 0);
    // The same height inside the client moves it to the end of the text.
    Click(w, QPoint(94, 20));
    EXPECT_EQ(edit.Edit()->cursorPosition(), 10);
}

TEST_F(NonClient, DragsAndCaptureStayWithTheClient)
{
    FramedEdit edit;
    Make(edit, RECT{0, 0, 100, 40});
    edit.SetNonClientMargins(RECT{3, 10, 3, 10});
    QWidget& w = *edit.Widget();

    // A press in the client dragged over the band keeps reporting client points;
    // the release there is the band's, but the editor still hears it.
    SendMouse(w, QEvent::MouseButtonPress, QPoint(50, 20), Qt::LeftButton, Qt::LeftButton);
    SendMouse(w, QEvent::MouseMove, QPoint(1, 5), Qt::NoButton, Qt::LeftButton);
    SendMouse(w, QEvent::MouseButtonRelease, QPoint(1, 5), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(edit.Messages(), (std::vector<UINT>{WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_NCLBUTTONUP}));
    ASSERT_GE(edit.mouse.size(), 3u);
    EXPECT_EQ(edit.mouse[edit.mouse.size() - 2].lParam, Pos(-2, -5));

    // While the window holds the capture, the band is client space too.
    edit.mouse.clear();
    edit.SetCapture();
    Click(w, QPoint(0, 0));
    ReleaseCapture();
    EXPECT_EQ(edit.Messages(), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_EQ(edit.mouse.back().lParam, Pos(-3, -10));
}

TEST_F(NonClient, HoverReportsClientCoordinates)
{
    FramedEdit edit;
    Make(edit, RECT{0, 0, 100, 40});
    edit.SetNonClientMargins(RECT{3, 10, 3, 10});
    QCursor::setPos(edit.Widget()->mapToGlobal(QPoint(50, 20)));
    edit.TrackMouseEvent(TME_HOVER, 5);
    const auto hover = [&] {
        return std::find_if(edit.mouse.begin(), edit.mouse.end(),
                            [](const auto& h) { return h.message == WM_MOUSEHOVER; });
    };
    ASSERT_TRUE(test::WaitFor([&] { return hover() != edit.mouse.end(); }));
    EXPECT_EQ(hover()->lParam, Pos(47, 10));
}

} // namespace
} // namespace ui
