#include "platform/ui/msgids.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Wnd.h"

#include <QWidget>

namespace ui {
namespace {

constexpr UINT kEnd = WM_USER + 1;

class UiWindowLifetime : public test::UiTest {};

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
