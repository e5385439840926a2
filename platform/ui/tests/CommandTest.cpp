#include "platform/ui/app/Application.h"
#include "platform/ui/bars/ToolBar.h"
#include "platform/ui/cmd/CmdUI.h"
#include "platform/ui/cmd/FrameWnd.h"
#include "platform/ui/msgids.h"
#include "platform/ui/res/Res.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Styles.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolBar>

#include <filesystem>
#include <string>
#include <vector>

namespace ui {
namespace {

const std::filesystem::path kModules = UI_TEST_MODULES;
std::vector<std::string> g_route;

// A probe that records what the update handlers set.
class ProbeCmdUI : public CmdUI {
public:
    using CmdUI::CmdUI;
    int enabled = -1;
    int checked = -1;

protected:
    void ApplyEnable(bool on) override { enabled = on; }
    void ApplyCheck(int c) override { checked = c; }
};

class Helper : public CmdTarget {
protected:
    void OnOpen() { g_route.push_back("helper open"); }
    void OnUpdateOpen(CmdUI* ui) { ui->SetCheck(1); ui->Enable(FALSE); }
    UI_DECLARE_MESSAGE_MAP()
};

UI_BEGIN_MESSAGE_MAP(Helper, CmdTarget)
    UI_ON_COMMAND(100, OnOpen)
    UI_ON_UPDATE_COMMAND_UI(100, OnUpdateOpen)
UI_END_MESSAGE_MAP()

class TestApp : public Application {
public:
    using Application::Application;

protected:
    void OnAppOnly() { g_route.push_back("app"); }
    UI_DECLARE_MESSAGE_MAP()
};

UI_BEGIN_MESSAGE_MAP(TestApp, Application)
    UI_ON_COMMAND(103, OnAppOnly)
UI_END_MESSAGE_MAP()

// Puts a helper before its own map, as frames that hand commands to panes do.
class Frame : public FrameWnd {
public:
    Helper helper;
    BOOL OnCmdMsg(UINT id, int code, void* extra, HandlerInfo* info) override
    {
        return helper.OnCmdMsg(id, code, extra, info) || FrameWnd::OnCmdMsg(id, code, extra, info);
    }

protected:
    void OnOpen() { g_route.push_back("frame open"); }
    void OnSave() { g_route.push_back("frame save"); }
    void OnRange(UINT id) { g_route.push_back("range " + std::to_string(id)); }
    void OnF5() { g_route.push_back("frame f5"); }
    UI_DECLARE_MESSAGE_MAP()
};

UI_BEGIN_MESSAGE_MAP(Frame, FrameWnd)
    UI_ON_COMMAND(100, OnOpen)
    UI_ON_COMMAND(101, OnSave)
    UI_ON_COMMAND(102, OnF5)
    UI_ON_COMMAND_RANGE(8000, 9500, OnRange)
UI_END_MESSAGE_MAP()

class UiCommands : public test::UiTest {
protected:
    void SetUp() override
    {
        g_route.clear();
        ASSERT_TRUE(Res::LoadLanguageModule(kModules, u"uitest", u"1033"));
    }
    void TearDown() override
    {
        Res::Reset();
        test::UiTest::TearDown();
    }
    int argc = 1;
    char name[8] = "korvane";
    char* argv[2] = {name, nullptr};
};

TEST_F(UiCommands, RouteVisitsInsertedTargetsOwnMapThenApplication)
{
    TestApp app(argc, argv);
    Frame frame;
    ASSERT_TRUE(frame.LoadFrame(400, WS_OVERLAPPEDWINDOW, RECT{0, 0, 400, 300}, u"Frame"));
    struct Case { UINT id; const char* handler; };
    const Case cases[] = {{100, "helper open"}, {101, "frame save"}, {8003, "range 8003"}, {103, "app"}};
    for (const Case& c : cases) {
        g_route.clear();
        frame.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<int>(c.id), 0), 0);
        ASSERT_EQ(g_route.size(), 1u) << c.id;
        EXPECT_EQ(g_route[0], c.handler);
    }
    g_route.clear();
    EXPECT_FALSE(frame.RouteCommand(9501));
    EXPECT_TRUE(g_route.empty());
}

TEST_F(UiCommands, UpdateWithoutTakerDisablesUnlessAHandlerExists)
{
    Frame frame;
    ASSERT_TRUE(frame.LoadFrame(400, WS_OVERLAPPEDWINDOW, RECT{0, 0, 400, 300}, u"Frame"));
    struct Case { UINT id; int enabled; int checked; };
    const Case cases[] = {
        {100, 0, 1},   // update handler of the helper
        {101, 1, -1},  // command handler only: stays enabled
        {150, 0, -1},  // nobody serves it
    };
    for (const Case& c : cases) {
        ProbeCmdUI probe(c.id);
        probe.DoUpdate(frame, true);
        EXPECT_EQ(probe.enabled, c.enabled) << c.id;
        EXPECT_EQ(probe.checked, c.checked) << c.id;
    }
    ProbeCmdUI untouched(150);
    untouched.DoUpdate(frame, false);
    EXPECT_EQ(untouched.enabled, -1);
}

TEST_F(UiCommands, MenuFromResourceKeepsItsDefaultItemAndUpdatesOnShow)
{
    auto tray = Menu::Load(403);
    ASSERT_NE(tray, nullptr);
    Menu* popup = tray->GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetMenuItemCount(), 5);
    EXPECT_EQ(popup->GetMenuItemID(2), 0u);
    EXPECT_EQ(popup->GetDefaultItem(), 2113u);
    EXPECT_TRUE(popup->SetDefaultItem(2110));
    EXPECT_EQ(popup->GetDefaultItem(), 2110u);

    popup->InsertMenu(0, MF_BYPOSITION, 9000, u"Plug-in command");
    EXPECT_EQ(popup->GetMenuItemID(0), 9000u);
    EXPECT_TRUE(popup->RemoveMenu(2111, MF_BYCOMMAND));
    EXPECT_EQ(popup->GetMenuItemCount(), 5);

    Frame frame;
    ASSERT_TRUE(frame.LoadFrame(400, WS_OVERLAPPEDWINDOW, RECT{0, 0, 400, 300}, u"Frame"));
    Menu* file = frame.GetMenu()->GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    emit file->Native().aboutToShow();
    EXPECT_FALSE(file->IsEnabled(100)) << "its update handler disables it";
    EXPECT_TRUE(file->IsEnabled(101));
    EXPECT_FALSE(file->IsEnabled(150));

    Menu::SetTrackSink([](Menu&) { return 101u; });
    EXPECT_EQ(popup->TrackPopupMenu(TPM_RETURNCMD, 0, 0, &frame), 101u);
    file->TrackPopupMenu(TPM_RIGHTBUTTON, 0, 0, &frame);
    Menu::SetTrackSink(nullptr);
    EXPECT_EQ(g_route, std::vector<std::string>{"frame save"});
}

TEST_F(UiCommands, AcceleratorsDispatchFromAnyChildAndReplacedTablesTakeEffect)
{
    Frame frame;
    ASSERT_TRUE(frame.LoadFrame(400, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 300}, u"Frame"));
    auto* edit = new QLineEdit(frame.Widget());

    auto press = [&](Qt::Key key, Qt::KeyboardModifiers mods) {
        QKeyEvent e(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(edit, &e);
    };
    press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    press(Qt::Key_S, Qt::ControlModifier); // not in the table
    press(Qt::Key_F5, Qt::NoModifier);
    EXPECT_EQ(g_route, (std::vector<std::string>{"frame save", "frame f5"}));

    // Move the F5 shortcut to a category command, as the category updater does.
    std::vector<ACCEL> entries = frame.GetAccelTable().Copy();
    std::erase_if(entries, [](const ACCEL& a) { return a.cmd == 102; });
    entries.push_back(ACCEL{FVIRTKEY, 0x74, 8005});
    frame.SetAccelTable(AccelTable(entries));
    g_route.clear();
    press(Qt::Key_F5, Qt::NoModifier);
    EXPECT_EQ(g_route, std::vector<std::string>{"range 8005"});
}

TEST_F(UiCommands, ToolbarTakesTipsFromCommandStringsMasksItsStripAndUpdatesInIdle)
{
    TestApp app(argc, argv);
    Frame frame;
    ASSERT_TRUE(frame.LoadFrame(400, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 300}, u"Frame"));
    ToolBar tools(frame);
    ASSERT_TRUE(tools.LoadToolBar(400));
    QToolBar* bar = tools.Bar();
    ASSERT_EQ(bar->actions().size(), 3);
    EXPECT_TRUE(bar->actions()[0]->toolTip().startsWith(QStringLiteral("Open")));
    EXPECT_EQ(bar->actions()[0]->statusTip(), QStringLiteral("Open a picture"));
    EXPECT_TRUE(bar->actions()[1]->isSeparator());
    // The strip's magenta background is see-through on the buttons; the picture is not.
    const QImage open = bar->actions()[0]->icon().pixmap(16, 16).toImage();
    EXPECT_EQ(qAlpha(open.pixel(1, 1)), 0);
    EXPECT_EQ(qAlpha(open.pixel(8, 8)), 255);
    // The helper's update handler disables and checks Open; Save has a handler on the route.
    ASSERT_TRUE(test::WaitFor([&] { return !bar->actions()[0]->isEnabled(); }));
    EXPECT_TRUE(bar->actions()[0]->isChecked());
    EXPECT_TRUE(bar->actions()[2]->isEnabled());
    bar->actions()[2]->trigger();
    EXPECT_EQ(g_route, std::vector<std::string>{"frame save"});
}

} // namespace
} // namespace ui
