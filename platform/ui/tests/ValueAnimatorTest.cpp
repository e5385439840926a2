// Animations end on their exact end value, once, whatever the timer does, and
// waiting for one never hangs when nothing runs.

#include "platform/ui/fx/ValueAnimator.h"
#include "platform/ui/testkit/UiTest.h"

#include <vector>

namespace ui {
namespace {

class Animator : public test::UiTest {
protected:
    qint64 now = 1000;
    ValueAnimator animator;
    std::vector<std::pair<double, bool>> reports;

    void SetUp() override
    {
        animator.SetClock([this] { return now; });
    }
    ValueAnimator::Callback Record()
    {
        return [this](double v, bool last) { reports.emplace_back(v, last); };
    }
};

TEST_F(Animator, StepsLinearlyAndDeliversTheExactEndOnce)
{
    animator.Start(1, 255, 100, 16, Record());
    for (qint64 t : {16, 33, 50, 83, 117, 133}) { // ticks late past the end, then once more
        now = 1000 + t;
        animator.Tick();
    }
    ASSERT_EQ(reports.size(), 5u);
    EXPECT_DOUBLE_EQ(reports[0].first, 1 + 254 * 0.16);
    EXPECT_DOUBLE_EQ(reports[2].first, 1 + 254 * 0.5);
    for (size_t i = 1; i < reports.size(); ++i)
        EXPECT_GT(reports[i].first, reports[i - 1].first);
    EXPECT_EQ(reports.back(), std::make_pair(255.0, true));
    EXPECT_FALSE(animator.IsRunning());
    for (size_t i = 0; i + 1 < reports.size(); ++i)
        EXPECT_FALSE(reports[i].second);
}

TEST_F(Animator, ValueAtClampsBothEnds)
{
    struct Case {
        double start, end;
        int duration;
        qint64 elapsed;
        double expected;
    };
    const Case cases[] = {{0, 10, 100, -5, 0}, {0, 10, 100, 50, 5}, {0, 10, 100, 100, 10},
                          {0, 10, 100, 500, 10}, {255, 64, 10, 5, 159.5}, {3, 9, 0, 0, 9}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ValueAnimator::ValueAt(c.start, c.end, c.duration, c.elapsed), c.expected);
}

TEST_F(Animator, ACallbackMayStartTheNextAnimation)
{
    int ends = 0;
    animator.Start(0, 1, 10, 5, [&](double, bool last) {
        if (last && ++ends == 1)
            animator.Start(1, 0, 10, 5, Record());
    });
    now += 20;
    animator.Tick();
    EXPECT_TRUE(animator.IsRunning());
    now += 20;
    animator.Tick();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], std::make_pair(0.0, true));
}

TEST_F(Animator, WaitForEndRunsTheRealTimerAndReturnsAtOnceWhenIdle)
{
    ValueAnimator real; // its own clock
    animator.WaitForEnd(); // nothing runs: no loop at all
    double lastValue = -1;
    int lastCount = 0;
    real.Start(0, 100, 30, 5, [&](double v, bool last) {
        lastValue = v;
        lastCount += last ? 1 : 0;
    });
    real.WaitForEnd();
    EXPECT_EQ(lastValue, 100);
    EXPECT_EQ(lastCount, 1);
    EXPECT_FALSE(real.IsRunning());
}

} // namespace
} // namespace ui
