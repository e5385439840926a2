// Two buttons for two choices: a click disables the chosen one, enables the
// other and posts the choice; the buttons sit one gap from either edge.

#include "app/controls/QelButtonST.h"
#include "app/controls/ToggleButtonPair.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Styles.h"

#include <QAbstractButton>
#include <QTest>

#include <vector>

namespace controls {
namespace {

class Parent : public ui::Wnd {
public:
    std::vector<WPARAM> choices;

protected:
    LRESULT WindowProc(ui::Msg& msg) override
    {
        if (msg.message == ToggleButtonPair::WM_TOGGLE_CHOICE)
            choices.push_back(msg.wParam);
        return Wnd::WindowProc(msg);
    }
};

class ToggleButtonPairTest : public ui::test::UiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.Create(u"", ui::WS_OVERLAPPEDWINDOW, RECT{0, 0, 300, 100}, nullptr, 0));
        parent.Widget()->show();
        ASSERT_TRUE(pair.Create(u"", ui::WS_CHILD | ui::WS_VISIBLE, RECT{0, 0, 100, 40}, &parent, 1));
        for (auto* button : {&first, &second}) {
            *button = std::make_shared<QelButtonST>();
            ASSERT_TRUE((*button)->Create(u"", ui::WS_CHILD | ui::WS_VISIBLE, RECT{0, 0, 24, 24}, &parent, 99));
        }
        pair.SetButton(ToggleButtonPair::FirstChoice, first);
        pair.SetButton(ToggleButtonPair::SecondChoice, second);
        pair.Relayout();
    }
    Parent parent;
    ToggleButtonPair pair;
    std::shared_ptr<QelButtonST> first;
    std::shared_ptr<QelButtonST> second;
};

TEST_F(ToggleButtonPairTest, ClickingAChoiceDisablesItAndPostsItToTheParent)
{
    EXPECT_EQ(first->GetDlgCtrlID(), 2u);
    EXPECT_EQ(pair.GetButton(4), second);
    EXPECT_EQ(pair.GetButton(3), nullptr);
    QTest::mouseClick(first->Button(), Qt::LeftButton);
    ui::test::Drain();
    EXPECT_FALSE(first->IsWindowEnabled());
    EXPECT_TRUE(second->IsWindowEnabled());
    QTest::mouseClick(second->Button(), Qt::LeftButton);
    ui::test::Drain();
    EXPECT_TRUE(first->IsWindowEnabled());
    EXPECT_FALSE(second->IsWindowEnabled());
    EXPECT_EQ(parent.choices, (std::vector<WPARAM>{2, 4}));
}

TEST_F(ToggleButtonPairTest, ButtonsSitOneGapFromEachEdgeCentredVertically)
{
    EXPECT_EQ(first->Widget()->pos(), QPoint(2, 8));
    EXPECT_EQ(second->Widget()->pos(), QPoint(100 - 2 - 24, 8));
}

} // namespace
} // namespace controls
