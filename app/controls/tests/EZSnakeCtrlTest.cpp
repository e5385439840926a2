// The busy snake: its run, pauses and turns, and where it paints.

#include "app/controls/EZSnakeCtrl.h"
#include "platform/ui/testkit/PixelProbe.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Styles.h"

#include <vector>

namespace controls {
namespace {

using ui::test::PixelIs;

class EZSnakeCtrlTest : public ui::test::UiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.Create(u"", ui::WS_OVERLAPPEDWINDOW, RECT{0, 0, 300, 100}, nullptr, 0));
        parent.Widget()->show();
        ASSERT_TRUE(snake.Create(u"", ui::WS_CHILD | ui::WS_VISIBLE, RECT{0, 0, 200, 12}, &parent, 1));
        snake.SetGradientColors(RGB(0, 0, 0), RGB(0, 0, 200));
    }
    ui::Wnd parent;
    EZSnakeCtrl snake;
};

TEST_F(EZSnakeCtrlTest, TailWaitsForAFullBlockAndTheEndsPauseOneTick)
{
    std::vector<std::pair<int, int>> run; // head, tail after each step
    for (int i = 0; i < 250; ++i) {
        snake.StepIt();
        run.emplace_back(snake.Head(), snake.Tail());
    }
    EXPECT_EQ(run[38], (std::pair<int, int>{39, 0}));
    EXPECT_EQ(run[39], (std::pair<int, int>{40, 1})) << "the tail moves once the block is 40 long";
    EXPECT_EQ(run[99], (std::pair<int, int>{100, 61}));
    EXPECT_EQ(run[100], (std::pair<int, int>{100, 61})) << "one pause tick at the end";
    EXPECT_EQ(run[101], (std::pair<int, int>{100, 62}));
    // The tail reaches 100 on step 140; the next step turns the snake.
    EXPECT_EQ(run[139], (std::pair<int, int>{100, 100}));
    EXPECT_EQ(run[140], (std::pair<int, int>{99, 100}));
    EXPECT_EQ(run[179], (std::pair<int, int>{60, 99}));
}

TEST_F(EZSnakeCtrlTest, PaintsTheBodyBetweenTailAndHeadFromStartToEndColour)
{
    snake.SetBkColor(RGB(255, 255, 255));
    for (int i = 0; i < 60; ++i)
        snake.StepIt();
    // head 60 → pixel 120, tail 21 → pixel 42
    const QImage shown = ui::test::Render(*snake.Widget());
    EXPECT_TRUE(PixelIs(shown, 30, 6, RGB(255, 255, 255)));
    EXPECT_TRUE(PixelIs(shown, 42, 6, RGB(0, 0, 0), 4));
    EXPECT_TRUE(PixelIs(shown, 119, 6, RGB(0, 0, 200), 4));
    EXPECT_TRUE(PixelIs(shown, 130, 6, RGB(255, 255, 255)));
}

TEST_F(EZSnakeCtrlTest, OneColourSnakeIsASolidBlock)
{
    snake.SetGradientColors(RGB(0, 120, 0), RGB(0, 120, 0));
    for (int i = 0; i < 50; ++i)
        snake.StepIt();
    const QImage shown = ui::test::Render(*snake.Widget());
    EXPECT_TRUE(PixelIs(shown, 80, 6, RGB(0, 120, 0)));
}

} // namespace
} // namespace controls
