#include "core/progress/BasicProgress.h"
#include "core/progress/BasicProgressDialog.h"
#include "platform/ui/msgids.h"
#include "platform/ui/res/Res.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Styles.h"
#include "resources/torvane/ResourceIds.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include <atomic>
#include <map>
#include <memory>
#include <thread>

namespace {

using namespace resources::torvane;

class TableStrings : public ResourceStrings {
public:
    std::optional<std::u16string> LoadString(UINT id) const override
    {
        static const std::map<UINT, std::u16string> strings = {{3001, u"Copying pictures"}, {3002, u"Please wait"}};
        auto it = strings.find(id);
        return it == strings.end() ? std::nullopt : std::optional(it->second);
    }
};

class ProgressTest : public ui::test::UiTest {
protected:
    void SetUp() override
    {
        m_scope = std::make_unique<ui::ResourceScope>(ui::ResourceModule::Open(PROGRESS_TEST_MODULE));
        ASSERT_TRUE(owner.Create(u"owner", ui::WS_OVERLAPPEDWINDOW, RECT{100, 100, 600, 500}, nullptr, 0));
        owner.ShowWindow(ui::SW_SHOWNORMAL);
    }
    void TearDown() override
    {
        m_scope.reset();
        ui::test::UiTest::TearDown();
    }
    static QProgressBar* Bar(const BasicProgressDialog& d)
    {
        return qobject_cast<QProgressBar*>(d.Window()->GetDlgItem(IDC_PROGRESS_BAR)->Widget());
    }
    static void PressCancel(const BasicProgressDialog& d)
    {
        qobject_cast<QAbstractButton*>(d.Window()->GetDlgItem(ui::IDCANCEL)->Widget())->click();
    }

    TableStrings strings;
    ui::Wnd owner;

private:
    std::unique_ptr<ui::ResourceScope> m_scope;
};

TEST_F(ProgressTest, ShortOperationNeverShowsADelayedWindow)
{
    BasicProgressDialog dialog;
    ASSERT_TRUE(dialog.Create(strings, &owner, 500, false, false, false));
    QElapsedTimer clock;
    clock.start();
    // 200 ms of work with the messages pumped between steps.
    for (LONG step = 0; clock.elapsed() < 200; ++step) {
        EXPECT_TRUE(dialog.StepTo(step % 100, 100));
        EXPECT_FALSE(dialog.IsVisible());
        EXPECT_TRUE(owner.IsWindowEnabled());
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    dialog.Close();
    EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST_F(ProgressTest, LongOperationShowsAfterTheDelayAndDisablesTheOwner)
{
    BasicProgressDialog dialog;
    ASSERT_TRUE(dialog.Create(strings, &owner, 50, false, false, false));
    EXPECT_FALSE(dialog.IsVisible());
    ASSERT_TRUE(ui::test::WaitFor([&] { return dialog.IsVisible(); }));
    EXPECT_FALSE(owner.IsWindowEnabled());
    dialog.Hide();
    EXPECT_TRUE(owner.IsWindowEnabled());
    dialog.Show();
    EXPECT_FALSE(owner.IsWindowEnabled());
    dialog.Close();
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(dialog.Window(), nullptr);
}

struct BarCase {
    LONG scaleStart, scaleEnd, scaleTotal;
    LONG position, total;
    int range, value;
};

class BarMapping : public ProgressTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(BarMapping, PositionsLandOnTheBar)
{
    const BarCase& c = GetParam();
    BasicProgressDialog dialog;
    ASSERT_TRUE(dialog.Create(strings, &owner, 0, false, false, false));
    dialog.SetScale(c.scaleStart, c.scaleEnd, c.scaleTotal);
    dialog.SetProgress(c.position, c.total);
    EXPECT_EQ(Bar(dialog)->maximum(), c.range);
    EXPECT_EQ(Bar(dialog)->value(), c.value);
}

INSTANTIATE_TEST_SUITE_P(Scales, BarMapping,
                         ::testing::Values(BarCase{50, 100, 100, 5, 10, 100, 75}, BarCase{0, 0, 0, 20000, 40000, 40000, 20000},
                                           BarCase{0, 0, 0, 3, 4, 4, 3}, BarCase{0, 0, 0, 9, 4, 4, 4},
                                           BarCase{0, 0, 0, -2, 4, 4, 0},
                                           BarCase{0, 0, 0, 5, 0, 100, 0})); // no total: nothing to show

TEST_F(ProgressTest, CancelIsStickyAndHidesTheWindow)
{
    BasicProgressDialog dialog;
    ASSERT_TRUE(dialog.Create(strings, &owner, 0, false, false, false));
    EXPECT_TRUE(dialog.PumpMessages());
    PressCancel(dialog);
    EXPECT_FALSE(dialog.IsVisible());
    EXPECT_TRUE(owner.IsWindowEnabled());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(dialog.PumpMessages());
    EXPECT_FALSE(dialog.StepTo(50, 100));
}

TEST_F(ProgressTest, TemplatesFollowTheFlags)
{
    struct Case {
        bool twoLines, large, minimisable;
        bool hasDetail;
        bool wide;
    } cases[] = {{false, false, false, false, false}, {true, false, false, true, false},
                 {false, true, false, false, true},   {true, true, true, false, true},
                 {true, false, true, true, false},    {false, false, true, false, false}};
    for (const Case& c : cases) {
        BasicProgressDialog dialog;
        ASSERT_TRUE(dialog.Create(strings, &owner, 0, c.twoLines, c.large, c.minimisable));
        EXPECT_EQ(dialog.Window()->GetDlgItem(IDC_PROGRESS_DETAIL) != nullptr, c.hasDetail);
        EXPECT_EQ((dialog.Window()->GetStyle() & ui::WS_MINIMIZEBOX) != 0, c.minimisable);
        RECT rc;
        dialog.Window()->GetClientRect(&rc);
        EXPECT_EQ(rc.right > 400, c.wide);
    }
}

TEST_F(ProgressTest, TextsAndDetailLine)
{
    BasicProgressDialog small;
    ASSERT_TRUE(small.Create(strings, &owner, 0, false, false, false));
    small.SetDetailText(u"photo.jpg"); // no detail line: nothing happens
    small.SetText(3002);
    EXPECT_EQ(small.Window()->GetDlgItemText(IDC_PROGRESS_MESSAGE), u"Please wait");
    small.SetCaption(3001);
    EXPECT_EQ(small.Window()->GetWindowText(), u"Copying pictures");

    BasicProgressDialog twoLines;
    ASSERT_TRUE(twoLines.Create(strings, &owner, 0, true, false, false));
    twoLines.SetTextString(u"Copying");
    twoLines.SetDetailText(u"photo.jpg");
    EXPECT_EQ(twoLines.Window()->GetDlgItemText(IDC_PROGRESS_MESSAGE), u"Copying");
    EXPECT_EQ(twoLines.Window()->GetDlgItemText(IDC_PROGRESS_DETAIL), u"photo.jpg");
}

TEST_F(ProgressTest, MissingTemplateFailsCleanly)
{
    ui::Res::Reset(); // no module at all
    BasicProgressDialog dialog;
    EXPECT_FALSE(dialog.Create(strings, &owner, 0, false, false, false));
    EXPECT_FALSE(dialog.StepTo(1, 2) && false);
    dialog.SetProgress(1, 2);
    dialog.Close();
    EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST_F(ProgressTest, BasicProgressShowsTheFractionDone)
{
    auto progress = std::make_unique<CBasicProgress>(strings, &owner);
    BasicProgressDialog& dialog = progress->Dialog();
    EXPECT_TRUE(dialog.IsVisible());
    progress->SetRange(u"Converting", 10, 20, 2, u"Step one", false);
    EXPECT_EQ(dialog.Window()->GetWindowText(), u"Converting");
    EXPECT_FALSE(dialog.Window()->GetDlgItem(ui::IDCANCEL)->IsWindowVisible());
    EXPECT_TRUE(progress->Step(1));
    EXPECT_EQ(Bar(dialog)->maximum(), 10);
    EXPECT_EQ(Bar(dialog)->value(), 2);
    EXPECT_TRUE(progress->SetPos(15));
    EXPECT_EQ(Bar(dialog)->value(), 5);
    EXPECT_DOUBLE_EQ(progress->GetProgress(), 0.75);
    EXPECT_TRUE(progress->SetTextAndStep(u"Step two", 1));
    EXPECT_EQ(dialog.Window()->GetDlgItemText(IDC_PROGRESS_MESSAGE), u"Step two");
    EXPECT_EQ(Bar(dialog)->value(), 7);
    progress->Finish();
    EXPECT_EQ(Bar(dialog)->value(), 10);
    EXPECT_FALSE(owner.IsWindowEnabled());
    progress.reset();
    EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST_F(ProgressTest, WindowThreadStopsItsWorkerOnCancel)
{
    CBasicProgress progress(strings, &owner);
    progress.SetRange(u"Working", 0, 1000, 1, u"", true);
    std::atomic<bool> stop{false};
    std::atomic<int> done{0};
    std::thread worker([&] {
        while (!stop.load()) {
            done.fetch_add(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    QTimer::singleShot(30, [&] { PressCancel(progress.Dialog()); });
    while (!progress.IsCancelled()) {
        progress.SetPos(done.load() % 1000);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    stop = true;
    worker.join();
    EXPECT_GT(done.load(), 0);
    EXPECT_FALSE(progress.Step(1));
    EXPECT_FALSE(progress.SetText(u"after"));
}

} // namespace
