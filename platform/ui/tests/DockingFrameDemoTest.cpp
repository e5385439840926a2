// A frame put together the way the program's main frames are: panes docked and
// tabbed, a toolbar from a resource, a menu bar with a corner widget and a
// status bar. Its layout, auto-hidden panes included, goes into the settings
// store and comes back, also into a frame built afresh; a damaged stored value
// changes nothing.

#include "platform/registry/Registry.h"
#include "platform/registry/testsupport/TestHives.h"
#include "platform/ui/bars/AutoHideBars.h"
#include "platform/ui/bars/BarState.h"
#include "platform/ui/bars/DockingPane.h"
#include "platform/ui/bars/MenuBar.h"
#include "platform/ui/bars/StatusBar.h"
#include "platform/ui/bars/TabbedBar.h"
#include "platform/ui/bars/ToolBar.h"
#include "platform/ui/cmd/FrameWnd.h"
#include "platform/ui/res/Res.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Styles.h"

#include <optional>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QTextEdit>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace ui {
namespace {

const std::u16string FrameKey = u"Software\\Qel Systems\\Korvane\\DemoFrame";

struct DemoFrame {
    FrameWnd frame;
    std::unique_ptr<MenuBar> menus;
    std::unique_ptr<ToolBar> tools;
    std::unique_ptr<StatusBar> status;
    DockingPane folders, properties, preview;

    DemoFrame()
    {
        EXPECT_TRUE(frame.LoadFrame(400, WS_OVERLAPPEDWINDOW, RECT{0, 0, 900, 640}, u"Demo"));
        menus = std::make_unique<MenuBar>(frame);
        menus->SetCornerWidget(new QLabel(QStringLiteral("Manage | View")));
        tools = std::make_unique<ToolBar>(frame);
        EXPECT_TRUE(tools->LoadToolBar(400));
        EXPECT_TRUE(folders.Create(u"Folders", frame, 3001, Qt::LeftDockWidgetArea));
        EXPECT_TRUE(properties.Create(u"Properties", frame, 3002, Qt::LeftDockWidgetArea));
        EXPECT_TRUE(preview.Create(u"Preview", frame, 3003, Qt::RightDockWidgetArea));
        for (DockingPane* p : {&folders, &properties, &preview})
            p->SetHostedWindow(new QTextEdit);
        TabbedBar::AddTab(folders, properties);
        status = std::make_unique<StatusBar>(frame);
        const UINT ids[] = {0, 201, 202};
        status->SetIndicators(ids, 3);
        Main()->setCentralWidget(new QTextEdit);
        Main()->show();
        test::Drain();
    }
    QMainWindow* Main() { return static_cast<QMainWindow*>(frame.Widget()); }
    std::vector<const ToolBar*> ConstBars() { return {tools.get()}; }
    std::vector<ToolBar*> Bars() { return {tools.get()}; }
};

class DockingFrameDemo : public test::UiTest {
protected:
    std::optional<regtest::TestHives> hives;

    void SetUp() override
    {
        hives.emplace("korvane-barstate");
        ASSERT_TRUE(hives->IsValid());
        ASSERT_TRUE(Res::LoadLanguageModule(UI_TEST_MODULES, u"uitest", u""));
    }
    void TearDown() override
    {
        Res::Reset();
        hives.reset();
        test::UiTest::TearDown();
    }
};

TEST_F(DockingFrameDemo, LayoutSurvivesTheSettingsStore)
{
    QByteArray stored;
    int previewWidth = 0;
    {
        DemoFrame demo;
        EXPECT_EQ(demo.menus->MenuWidth(), demo.Main()->width() - demo.menus->CornerWidget()->width());
        demo.preview.Dock()->setMinimumWidth(230); // a width the default layout would not give
        test::Drain();
        demo.preview.Dock()->setMinimumWidth(100);
        previewWidth = demo.preview.Dock()->width();
        demo.tools->SetButtons({101, 0, 100});
        ASSERT_EQ(BarState::Write(FrameKey, BarState::Save(*demo.Main(), demo.ConstBars())), ERROR_SUCCESS);

        // The user rearranges, then the stored layout comes back.
        demo.preview.SetFloating(true);
        demo.properties.Dock()->hide();
        demo.Main()->addToolBar(Qt::LeftToolBarArea, demo.tools->Bar());
        demo.tools->SetButtons({100});
        test::Drain();
        ASSERT_EQ(BarState::Read(FrameKey, stored), ERROR_SUCCESS);
        ASSERT_TRUE(BarState::Load(*demo.Main(), demo.Bars(), stored));
        test::Drain();
        EXPECT_FALSE(demo.preview.IsFloating());
        EXPECT_EQ(demo.Main()->dockWidgetArea(demo.preview.Dock()), Qt::RightDockWidgetArea);
        EXPECT_TRUE(demo.properties.Dock()->isVisible());
        EXPECT_EQ(demo.Main()->toolBarArea(demo.tools->Bar()), Qt::TopToolBarArea);
        EXPECT_EQ(demo.tools->GetButtons(), (std::vector<UINT>{101, 0, 100}));
    }

    // A frame built afresh takes the stored layout.
    DemoFrame fresh;
    ASSERT_TRUE(BarState::Load(*fresh.Main(), fresh.Bars(), stored));
    test::Drain();
    EXPECT_EQ(fresh.tools->GetButtons(), (std::vector<UINT>{101, 0, 100}));
    EXPECT_EQ(fresh.preview.Dock()->width(), previewWidth);
    EXPECT_EQ(TabbedBar::TabbedWith(fresh.folders), std::vector<UINT>{3002});
    EXPECT_EQ(fresh.frame.GetDlgItem(3002), &fresh.properties);
}

TEST_F(DockingFrameDemo, DamagedOrMissingStateChangesNothing)
{
    DemoFrame demo;
    QByteArray state;
    EXPECT_EQ(BarState::Read(FrameKey, state), ERROR_FILE_NOT_FOUND);

    demo.preview.SetFloating(true);
    test::Drain();
    const QByteArray good = BarState::Save(*demo.Main(), demo.ConstBars());
    const QByteArray bad[] = {QByteArray(), QByteArray("not a layout"), good.left(good.size() / 2), good + "x"};
    for (const QByteArray& value : bad) {
        ASSERT_EQ(BarState::Write(FrameKey, value), ERROR_SUCCESS);
        ASSERT_EQ(BarState::Read(FrameKey, state), ERROR_SUCCESS);
        EXPECT_FALSE(BarState::Load(*demo.Main(), demo.Bars(), state)) << value.size() << " bytes";
        EXPECT_TRUE(demo.preview.IsFloating());
        EXPECT_EQ(demo.tools->GetButtons(), (std::vector<UINT>{100, 0, 101}));
    }

    // A value of another type under the name is refused too.
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, FrameKey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const DWORD number = 7;
    RegSetValueExW(key, u"BarState", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    RegCloseKey(key);
    EXPECT_EQ(BarState::Read(FrameKey, state), ERROR_INVALID_DATA);
}

TEST_F(DockingFrameDemo, AutoHiddenPanesComeBackOnTheirSideAfterTheLayout)
{
    QByteArray stored;
    int previewWidth = 0;
    {
        DemoFrame demo;
        demo.Main()->resizeDocks({demo.preview.Dock()}, {210}, Qt::Horizontal);
        test::Drain();
        previewWidth = demo.preview.Dock()->width();
        ASSERT_TRUE(demo.preview.SetAutoHide(true));
        test::Drain();
        ASSERT_EQ(BarState::Write(FrameKey, BarState::Save(*demo.Main(), demo.ConstBars())), ERROR_SUCCESS);

        // The user pins the preview back and a tabbed pane off; loading docks
        // that one in its tab group again, then hides the preview.
        demo.preview.SetAutoHide(false);
        ASSERT_TRUE(demo.folders.SetAutoHide(true));
        test::Drain();
        ASSERT_EQ(BarState::Read(FrameKey, stored), ERROR_SUCCESS);
        ASSERT_TRUE(BarState::Load(*demo.Main(), demo.Bars(), stored));
        test::Drain();
        EXPECT_TRUE(demo.preview.IsAutoHide());
        EXPECT_FALSE(demo.folders.IsAutoHide());
        EXPECT_EQ(TabbedBar::TabbedWith(demo.folders), std::vector<UINT>{3002});
        EXPECT_EQ(AutoHideBars::Of(*demo.Main()).Strip(Qt::LeftDockWidgetArea), nullptr);
    }

    DemoFrame fresh;
    ASSERT_TRUE(BarState::Load(*fresh.Main(), fresh.Bars(), stored));
    test::Drain();
    AutoHideBars& bars = AutoHideBars::Of(*fresh.Main());
    EXPECT_TRUE(fresh.preview.IsAutoHide());
    EXPECT_EQ(bars.SideOf(fresh.preview), Qt::RightDockWidgetArea);
    EXPECT_FALSE(fresh.preview.Dock()->isVisible());
    ASSERT_NE(bars.Strip(Qt::RightDockWidgetArea), nullptr);
    EXPECT_TRUE(bars.Strip(Qt::RightDockWidgetArea)->isVisible());
    EXPECT_EQ(TabbedBar::TabbedWith(fresh.folders), std::vector<UINT>{3002});
    // Shown from its tab it is as wide as it was docked; pinned back it docks on its side.
    bars.Show(fresh.preview);
    test::Drain();
    EXPECT_EQ(fresh.preview.Dock()->width(), previewWidth);
    ASSERT_TRUE(fresh.preview.SetAutoHide(false));
    test::Drain();
    EXPECT_EQ(fresh.Main()->dockWidgetArea(fresh.preview.Dock()), Qt::RightDockWidgetArea);
    EXPECT_NEAR(fresh.preview.Dock()->width(), previewWidth, 2);
}

TEST_F(DockingFrameDemo, DamageAnywhereInTheValueChangesNothing)
{
    DemoFrame demo;
    ASSERT_TRUE(demo.preview.SetAutoHide(true));
    demo.tools->SetButtons({101});
    test::Drain();
    const QByteArray good = BarState::Save(*demo.Main(), demo.ConstBars());

    ASSERT_TRUE(demo.preview.SetAutoHide(false));
    ASSERT_TRUE(demo.properties.SetAutoHide(true));
    demo.tools->SetButtons({100, 0, 101});
    test::Drain();

    // Flipped bits at the front, in the middle (the Qt layout), in the last
    // pane's depth just before the digest, and in the digest itself; cut short.
    const qsizetype size = good.size();
    const qsizetype flips[] = {0, 9, size / 2, size - 37, size - 1};
    std::vector<QByteArray> bad;
    for (qsizetype at : flips) {
        QByteArray damaged = good;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x10);
        bad.push_back(damaged);
    }
    bad.push_back(good.left(size - 1));
    bad.push_back(good.left(size - 40));
    for (const QByteArray& value : bad) {
        EXPECT_FALSE(BarState::Load(*demo.Main(), demo.Bars(), value)) << value.size() << " bytes";
        test::Drain();
        EXPECT_FALSE(demo.preview.IsAutoHide());
        EXPECT_EQ(demo.Main()->dockWidgetArea(demo.preview.Dock()), Qt::RightDockWidgetArea);
        EXPECT_TRUE(demo.properties.IsAutoHide());
        EXPECT_EQ(demo.tools->GetButtons(), (std::vector<UINT>{100, 0, 101}));
    }

    // The undamaged value still loads.
    ASSERT_TRUE(BarState::Load(*demo.Main(), demo.Bars(), good));
    test::Drain();
    EXPECT_TRUE(demo.preview.IsAutoHide());
    EXPECT_FALSE(demo.properties.IsAutoHide());
    EXPECT_EQ(demo.tools->GetButtons(), std::vector<UINT>{101});
}

} // namespace
} // namespace ui
