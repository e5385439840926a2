// A key the window code types itself lands after the keystroke being handled,
// in the same window.

#include "platform/ui/cmd/MessageMap.h"
#include "platform/ui/input/KeyInjection.h"
#include "platform/ui/msgids.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Styles.h"
#include "platform/ui/wnd/Wnd.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace ui {
namespace {

// A time field in the making: typing a digit at the separator's place writes
// the separator and types the digit again, which must land after it.
class TimeEdit : public Wnd {
protected:
    QWidget* CreateWidget(QWidget* parent) override { return new QLineEdit(parent); }
    BOOL PreTranslateMessage(Msg& msg) override
    {
        auto* edit = static_cast<QLineEdit*>(Widget());
        if (msg.message == WM_CHAR && edit->cursorPosition() == 2 && msg.wParam >= '0' && msg.wParam <= '5') {
            edit->insert(QStringLiteral(":"));
            PostKeyPress(*this, static_cast<UINT>(msg.wParam));
            return TRUE;
        }
        return FALSE;
    }
};

class KeyInjection : public test::UiTest {};

TEST_F(KeyInjection, TheKeyLandsAtTheNextPositionOfTheSameWindow)
{
    Wnd frame;
    ASSERT_TRUE(frame.Create(u"", WS_OVERLAPPEDWINDOW, RECT{0, 0, 300, 100}, nullptr, 0));
    TimeEdit edit;
    ASSERT_TRUE(edit.Create(u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 24}, &frame, 1));
    auto* other = new QLineEdit(frame.Widget());
    other->move(0, 40);
    frame.Widget()->show();
    auto* line = static_cast<QLineEdit*>(edit.Widget());
    line->setFocus();
    ASSERT_TRUE(test::WaitFor([&] { return line->hasFocus(); }));
    QTest::keyClicks(line, QStringLiteral("123"));
    other->setFocus(); // the keyboard moves on before the queued key arrives
    test::Drain();
    EXPECT_EQ(line->text(), QStringLiteral("12:3"));
    EXPECT_TRUE(other->text().isEmpty());
}

TEST_F(KeyInjection, RefusesUnknownKeysAndWindowsWithoutWidget)
{
    Wnd frame;
    ASSERT_TRUE(frame.Create(u"", WS_OVERLAPPEDWINDOW, RECT{0, 0, 100, 100}, nullptr, 0));
    EXPECT_FALSE(PostKeyPress(frame, 0xFF));
    Wnd none;
    EXPECT_FALSE(PostKeyPress(none, '1'));
    EXPECT_TRUE(PostKeyPress(frame, VK_RIGHT));
    test::Drain();
}

} // namespace
} // namespace ui
