// The tasks pane paints each part through its own visual-manager role, at the
// places its layout gives, and a click on a task link posts that task's
// command; labels, separators, disabled tasks and folded groups run nothing.

#include "platform/ui/bars/TasksPane.h"
#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/gfx/SystemColors.h"
#include "platform/ui/testkit/PixelProbe.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/visual/VisualManager.h"
#include "platform/ui/wnd/Styles.h"
#include "platform/ui/wnd/Wnd.h"

#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace ui {
namespace {

using test::PixelIs;

constexpr COLORREF CaptionInk = RGB(200, 0, 0);
constexpr COLORREF BorderInk = RGB(0, 0, 220);
constexpr COLORREF TaskInk = RGB(0, 160, 0);

struct Call {
    std::string role;
    QRect rc;
    std::u16string text;
};

// Records each role call and fills the part in a colour of the role's own.
class SpyManager : public VisualManager {
public:
    std::vector<Call>* calls = nullptr;

    void OnDrawTasksGroupCaption(DC& dc, const RECT& rc, const TasksGroupCaption& group) override
    {
        calls->push_back({"caption", Rect(rc).ToQRect(), group.text});
        dc.FillSolidRect(rc, CaptionInk);
    }
    void OnDrawTasksGroupBorder(DC& dc, const RECT& rc) override
    {
        calls->push_back({"border", Rect(rc).ToQRect(), {}});
        dc.FillSolidRect(rc, BorderInk);
    }
    void OnDrawTask(DC& dc, const RECT& rc, const TasksPaneItem& task) override
    {
        calls->push_back({"task", Rect(rc).ToQRect(), task.text});
        dc.FillSolidRect(rc, TaskInk);
    }
};

class CommandTarget : public Wnd {
public:
    std::vector<UINT> commands;

protected:
    void OnAny(UINT id) { commands.push_back(id); }
    UI_DECLARE_MESSAGE_MAP()
};

UI_BEGIN_MESSAGE_MAP(CommandTarget, Wnd)
    UI_ON_COMMAND_RANGE(1, 0xFFFF, OnAny)
UI_END_MESSAGE_MAP()

class TasksPaneTest : public test::UiTest {
protected:
    TasksPane pane;
    CommandTarget target;
    int pictures = -1;
    int folders = -1;

    void SetUp() override
    {
        ASSERT_TRUE(target.Create(u"target", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
        pane.SetCommandTarget(target.GetSafeHwnd());
        pictures = pane.AddGroup(u"Pictures");
        pane.AddTask(pictures, 501, u"Rotate");
        pane.AddSeparator(pictures);
        pane.AddTask(pictures, 0, u"Choose a picture first");
        pane.AddTask(pictures, 503, u"Print");
        folders = pane.AddGroup(u"Folders", true);
        pane.AddTask(folders, 502, u"New folder");
        pane.SetGroupCollapsed(folders, true);
        pane.resize(240, pane.sizeHint().height());
        pane.show();
        test::Drain();
    }
    void TearDown() override
    {
        VisualManager::Install(nullptr);
        test::UiTest::TearDown();
    }
    void Click(const QRect& rc)
    {
        QTest::mouseClick(&pane, Qt::LeftButton, {}, rc.center());
        test::Drain();
    }
};

TEST_F(TasksPaneTest, EachPartIsPaintedByItsRoleWhereTheLayoutPutsIt)
{
    std::vector<Call> calls;
    auto spy = std::make_unique<SpyManager>();
    spy->calls = &calls;
    VisualManager::Install(std::move(spy));
    const QImage shot = test::Render(pane);

    std::vector<Call> expected = {
        {"caption", pane.GroupCaptionRect(pictures), u"Pictures"},
        {"border", pane.GroupBodyRect(pictures), {}},
        {"task", pane.TaskRect(pictures, 0), u"Rotate"},
        {"task", pane.TaskRect(pictures, 1), u""},
        {"task", pane.TaskRect(pictures, 2), u"Choose a picture first"},
        {"task", pane.TaskRect(pictures, 3), u"Print"},
        {"caption", pane.GroupCaptionRect(folders), u"Folders"}, // folded: no body, no tasks
    };
    ASSERT_EQ(calls.size(), expected.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].role, expected[i].role) << i;
        EXPECT_EQ(calls[i].rc, expected[i].rc) << i;
        EXPECT_EQ(calls[i].text, expected[i].text) << i;
        EXPECT_FALSE(calls[i].rc.isEmpty()) << i;
    }
    EXPECT_TRUE(pane.TaskRect(folders, 0).isEmpty());
    // Parts do not overlap: the body lies under its caption, tasks inside the body.
    EXPECT_GT(pane.GroupBodyRect(pictures).top(), pane.GroupCaptionRect(pictures).bottom());
    EXPECT_GT(pane.GroupCaptionRect(folders).top(), pane.GroupBodyRect(pictures).bottom());
    const QRect body = pane.GroupBodyRect(pictures);
    EXPECT_TRUE(PixelIs(shot, body.left(), body.top(), BorderInk));
    // Tasks are painted over their body; each caption and task shows its own role's ink.
    for (const Call& c : calls) {
        if (c.role == "border")
            continue;
        const COLORREF ink = c.role == "caption" ? CaptionInk : TaskInk;
        EXPECT_TRUE(PixelIs(shot, c.rc.center().x(), c.rc.center().y(), ink)) << c.role;
    }
}

TEST_F(TasksPaneTest, PlainBodyFrameLeavesItsTopOpen)
{
    const QImage shot = test::Render(pane);
    const QRect body = pane.GroupBodyRect(pictures);
    const COLORREF line = GetSysColor(COLOR_BTNSHADOW);
    const int midX = body.center().x();
    const int midY = body.center().y();
    EXPECT_TRUE(PixelIs(shot, body.left(), midY, line));
    EXPECT_TRUE(PixelIs(shot, body.right(), midY, line));
    EXPECT_TRUE(PixelIs(shot, midX, body.bottom(), line));
    EXPECT_TRUE(PixelIs(shot, body.right(), body.top(), line));
    EXPECT_FALSE(PixelIs(shot, midX, body.top(), line));
}

TEST_F(TasksPaneTest, ClickingATaskPostsItsCommandAndNothingElseDoes)
{
    Click(pane.TaskRect(pictures, 0));
    EXPECT_EQ(target.commands, std::vector<UINT>{501});

    target.commands.clear();
    Click(pane.TaskRect(pictures, 1)); // separator
    Click(pane.TaskRect(pictures, 2)); // label
    pane.EnableTask(pictures, 3, false);
    Click(pane.TaskRect(pictures, 3));
    // Pressed on one task, let go over another: no task chose.
    QTest::mousePress(&pane, Qt::LeftButton, {}, pane.TaskRect(pictures, 0).center());
    QTest::mouseRelease(&pane, Qt::LeftButton, {}, pane.GroupCaptionRect(pictures).center());
    test::Drain();
    EXPECT_TRUE(target.commands.empty());
    EXPECT_FALSE(pane.IsGroupCollapsed(pictures));

    Click(pane.GroupCaptionRect(folders));
    ASSERT_FALSE(pane.IsGroupCollapsed(folders));
    pane.resize(240, pane.sizeHint().height());
    Click(pane.TaskRect(folders, 0));
    EXPECT_EQ(target.commands, std::vector<UINT>{502});
    Click(pane.GroupCaptionRect(pictures));
    EXPECT_TRUE(pane.IsGroupCollapsed(pictures));
}

TEST_F(TasksPaneTest, TasksOfMissingGroupsAreRefused)
{
    EXPECT_EQ(pane.AddTask(7, 600, u"Lost"), -1);
    EXPECT_EQ(pane.AddSeparator(-1), -1);
    EXPECT_TRUE(pane.TaskRect(pictures, 9).isEmpty());
    pane.RemoveAllGroups();
    EXPECT_EQ(pane.GetGroupCount(), 0);
    EXPECT_TRUE(pane.GroupCaptionRect(pictures).isEmpty());
}

} // namespace
} // namespace ui
