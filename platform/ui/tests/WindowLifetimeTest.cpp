#include "platform/ui/msgids.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Styles.h"
#include "platform/ui/wnd/Wnd.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <vector>

namespace ui {
namespace {

constexpr UINT kEnd = WM_USER + 1;       // the handler destroys the window
constexpr UINT kSendEnd = WM_USER + 2;   // the handler sends kEnd to its own window
constexpr unsigned char kPoison = 0xA5;

// Storage of deleted windows, poisoned and kept until the test looks at it, so
// that a write after the object's end shows in every build, not only under the
// address sanitizer.
struct Grave {
    unsigned char* bytes;
    std::size_t size;
    bool Untouched() const { return std::all_of(bytes, bytes + size, [](unsigned char b) { return b == kPoison; }); }
};
std::vector<Grave> g_graves;

// Deletes itself when its handle dies, as windows that nobody owns do.
class SelfDeleting : public Wnd {
public:
    explicit SelfDeleting(UINT endOn) : m_endOn(endOn) {}

    static void* operator new(std::size_t size) { return ::operator new(size); }
    static void operator delete(void* p, std::size_t size)
    {
        std::memset(p, kPoison, size);
        g_graves.push_back(Grave{static_cast<unsigned char*>(p), size});
    }

protected:
    LRESULT WindowProc(Msg& msg) override
    {
        if (msg.message == m_endOn) {
            DestroyWindow();
            return 1;
        }
        if (msg.message == kSendEnd)
            return SendMessage(kEnd);
        return Wnd::WindowProc(msg);
    }
    void PostNcDestroy() override { delete this; }

private:
    UINT m_endOn;
};

class UiWindowLifetime : public test::UiTest {
protected:
    void TearDown() override
    {
        test::UiTest::TearDown();
        for (const Grave& g : g_graves)
            ::operator delete(g.bytes);
        g_graves.clear();
    }
};

RECT Rect(int x, int y, int w, int h) { return RECT{x, y, x + w, y + h}; }

void Click(QWidget* w)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

TEST_F(UiWindowLifetime, AWindowThatDeletesItselfDuringDispatchIsNotTouchedAfterwards)
{
    struct Case {
        const char* how;
        UINT endOn;
        void (*trigger)(SelfDeleting&);
    };
    const Case cases[] = {
        {"posted close, default destroys", WM_CLOSE, [](SelfDeleting& w) { w.PostMessage(WM_CLOSE); }},
        {"sent message", kEnd, [](SelfDeleting& w) { w.SendMessage(kEnd); }},
        {"send nested in a send", kEnd, [](SelfDeleting& w) { w.SendMessage(kSendEnd); }},
        {"closing the widget", WM_CLOSE, [](SelfDeleting& w) { w.Widget()->close(); }},
        {"mouse input", WM_LBUTTONDOWN, [](SelfDeleting& w) { Click(w.Widget()); }},
        {"timer tick", WM_TIMER, [](SelfDeleting& w) { w.SetTimer(1, 0); }},
    };
    for (const Case& c : cases) {
        auto* w = new SelfDeleting(c.endOn);
        ASSERT_TRUE(w->Create(u"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Rect(0, 0, 60, 40), nullptr, 0)) << c.how;
        const Hwnd h = w->GetSafeHwnd();
        c.trigger(*w);
        ASSERT_TRUE(test::WaitFor([&] { return !IsWindow(h); })) << c.how;
        test::Drain();
        ASSERT_EQ(g_graves.size(), 1u) << c.how;
        EXPECT_TRUE(g_graves.front().Untouched()) << c.how << ": written after it was deleted";
        ::operator delete(g_graves.front().bytes);
        g_graves.clear();
    }
}

TEST_F(UiWindowLifetime, AStaleHandleNeverNamesALaterWindow)
{
    QWidget widget;
    Wnd w;
    ASSERT_TRUE(w.Attach(&widget, false));
    const Hwnd stale = w.GetSafeHwnd();
    w.Detach();
    // More lives than a 16-bit generation tells apart, each in the slot freed last.
    for (int i = 0; i <= 0x10000; ++i) {
        ASSERT_TRUE(w.Attach(&widget, false)) << "life " << i;
        ASSERT_NE(w.GetSafeHwnd(), stale) << "life " << i;
        ASSERT_FALSE(PostMessage(stale, kEnd)) << "life " << i;
        w.Detach();
    }
}

} // namespace
} // namespace ui
