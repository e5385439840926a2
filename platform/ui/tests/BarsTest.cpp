// The frame's bars one at a time: panes keep their ids wherever they dock,
// tabs hand the keyboard to their pane, toolbars come from resources with
// their drop-down kinds, the menu bar leaves room for its corner widget and
// status panes are found and painted where they are.

#include "platform/ui/bars/DockingPane.h"
#include "platform/ui/bars/MenuBar.h"
#include "platform/ui/bars/StatusBar.h"
#include "platform/ui/bars/TabbedBar.h"
#include "platform/ui/bars/ToolBar.h"
#include "platform/ui/cmd/FrameWnd.h"
#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/res/Res.h"
#include "platform/ui/testkit/PixelProbe.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Styles.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QTabBar>
#include <QToolButton>

namespace ui {
namespace {

class CountingPane : public DockingPane {
public:
    int firstShows = 0;
    bool contentExistedAtShow = false;

protected:
    void OnFirstShow() override
    {
        ++firstShows;
        SetHostedWindow(new QLineEdit);
    }
};

class Bars : public test::UiTest {
protected:
    FrameWnd frame;
    QMainWindow* main = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(Res::LoadLanguageModule(UI_TEST_MODULES, u"uitest", u""));
        ASSERT_TRUE(frame.LoadFrame(400, WS_OVERLAPPEDWINDOW, RECT{0, 0, 640, 480}, u"Bars"));
        main = static_cast<QMainWindow*>(frame.Widget());
    }
    void TearDown() override
    {
        Res::Reset();
        test::UiTest::TearDown();
    }
    void Show()
    {
        main->show();
        main->activateWindow();
        test::Drain();
    }
};

TEST_F(Bars, FirstShowHookRunsOnceAndBeforeThePaneIsSeen)
{
    CountingPane pane;
    ASSERT_TRUE(pane.Create(u"Folders", frame, 3001, Qt::LeftDockWidgetArea));
    EXPECT_FALSE(pane.HasBeenShown());
    Show();
    EXPECT_EQ(pane.firstShows, 1);
    ASSERT_NE(pane.HostedWindow(), nullptr);
    EXPECT_TRUE(pane.HostedWindow()->isVisible());
    pane.Dock()->hide();
    pane.Dock()->show();
    EXPECT_EQ(pane.firstShows, 1);
    EXPECT_GE(pane.Dock()->minimumWidth(), 100);
    EXPECT_GE(pane.Dock()->minimumHeight(), 100);
}

TEST_F(Bars, DockingFloatingAndTabbingKeepPaneIds)
{
    DockingPane folders, properties, preview;
    ASSERT_TRUE(folders.Create(u"Folders", frame, 3001, Qt::LeftDockWidgetArea));
    ASSERT_TRUE(properties.Create(u"Properties", frame, 3002, Qt::LeftDockWidgetArea));
    ASSERT_TRUE(preview.Create(u"Preview", frame, 3003, Qt::RightDockWidgetArea));
    Show();

    TabbedBar::AddTab(folders, properties);
    preview.SetFloating(true);
    test::Drain();
    EXPECT_EQ(TabbedBar::TabbedWith(folders), std::vector<UINT>{3002});
    EXPECT_TRUE(TabbedBar::TabbedWith(preview).empty());
    EXPECT_TRUE(preview.IsFloating());
    for (const DockingPane* p : {&folders, &properties, &preview})
        EXPECT_EQ(Wnd::FromWidget(p->Dock())->GetDlgCtrlID(), static_cast<UINT>(p->Dock()->objectName().mid(5).toUInt()));
    EXPECT_EQ(frame.GetDlgItem(3003), &preview);

    preview.SetFloating(false);
    EXPECT_FALSE(preview.IsFloating());
    EXPECT_EQ(main->dockWidgetArea(preview.Dock()), Qt::RightDockWidgetArea);
}

TEST_F(Bars, ChoosingATabFocusesThatPanesWindow)
{
    TabbedBar tabs(*main);
    DockingPane folders, properties;
    ASSERT_TRUE(folders.Create(u"Folders", frame, 3001, Qt::LeftDockWidgetArea));
    ASSERT_TRUE(properties.Create(u"Properties", frame, 3002, Qt::LeftDockWidgetArea));
    auto* foldersEdit = new QLineEdit;
    auto* propertiesEdit = new QLineEdit;
    folders.SetHostedWindow(foldersEdit);
    properties.SetHostedWindow(propertiesEdit);
    TabbedBar::AddTab(folders, properties);
    Show();

    QTabBar* bar = nullptr;
    for (QTabBar* candidate : main->findChildren<QTabBar*>())
        if (candidate->count() == 2)
            bar = candidate;
    ASSERT_NE(bar, nullptr);
    const int foldersTab = bar->tabText(0) == QStringLiteral("Folders") ? 0 : 1;
    bar->setCurrentIndex(foldersTab);
    ASSERT_TRUE(test::WaitFor([&] { return QApplication::focusWidget() == foldersEdit; }));
    bar->setCurrentIndex(1 - foldersTab);
    EXPECT_TRUE(test::WaitFor([&] { return QApplication::focusWidget() == propertiesEdit; }));
}

TEST_F(Bars, ToolBarFromAResourceWithSeparatorsImagesAndDropDowns)
{
    ToolBar bar(frame);
    EXPECT_FALSE(bar.LoadToolBar(9999));
    ASSERT_TRUE(bar.LoadToolBar(400));
    EXPECT_EQ(bar.GetButtons(), (std::vector<UINT>{100, 0, 101}));
    EXPECT_EQ(bar.GetItemID(1), 0u);
    EXPECT_EQ(bar.CommandToIndex(101), 2);
    EXPECT_EQ(bar.CommandToIndex(0), -1);
    EXPECT_EQ(bar.Images().GetImageCount(), 2);
    EXPECT_TRUE(bar.Bar()->actions()[1]->isSeparator());
    EXPECT_FALSE(frame.Commands().Action(101).icon().isNull());

    QMenu recent;
    recent.addAction(QStringLiteral("one"));
    struct Case {
        UINT id;
        ToolBar::DropDown kind;
        QToolButton::ToolButtonPopupMode mode;
    };
    const Case cases[] = {{100, ToolBar::DropDown::Instant, QToolButton::InstantPopup},
                          {101, ToolBar::DropDown::SplitButton, QToolButton::MenuButtonPopup}};
    for (const Case& c : cases) {
        ASSERT_TRUE(bar.SetDropDown(c.id, &recent, c.kind));
        EXPECT_EQ(bar.Button(c.id)->popupMode(), c.mode);
        EXPECT_EQ(bar.Button(c.id)->menu(), &recent);
    }
    EXPECT_FALSE(bar.SetDropDown(0, &recent, ToolBar::DropDown::Instant));
    EXPECT_FALSE(bar.SetDropDown(555, &recent, ToolBar::DropDown::Instant));

    bar.SetButtons({101, 100});
    EXPECT_EQ(bar.CommandToIndex(100), 1);
    EXPECT_EQ(bar.Bar()->actions().size(), 2);
}

TEST_F(Bars, MenuBarLeavesTheCornerWidgetsWidth)
{
    MenuBar menus(frame);
    // The mode switcher: its size hint gives its width.
    auto* corner = new QLabel(QStringLiteral("Manage | Photos | View | Develop"));
    menus.SetCornerWidget(corner);
    Show();
    main->resize(700, 480);
    ASSERT_TRUE(test::WaitFor([&] { return menus.Bar()->width() == main->width(); }))
        << menus.Bar()->width() << " vs " << main->width();
    test::Drain();
    const int barWidth = menus.Bar()->width();
    EXPECT_EQ(barWidth, main->width());
    EXPECT_EQ(corner->width(), corner->sizeHint().width());
    EXPECT_EQ(menus.MenuWidth(), barWidth - corner->width());
    EXPECT_LE(corner->geometry().right() + 1, barWidth);
    EXPECT_GE(corner->geometry().left(), menus.MenuWidth() - 4); // flush right, less the bar's frame
    for (QAction* a : menus.Bar()->actions())
        EXPECT_LE(menus.Bar()->actionGeometry(a).right(), menus.MenuWidth());

    menus.ShowBar(false);
    EXPECT_FALSE(menus.Bar()->isVisible());
    EXPECT_FALSE(menus.Bar()->isEnabled());
    menus.ShowBar(true);
    EXPECT_TRUE(menus.Bar()->isEnabled());
}

class SwatchStatusBar : public StatusBar {
public:
    using StatusBar::StatusBar;

protected:
    void OnDrawPane(DC& dc, int index, const RECT& rc) override
    {
        if (GetItemID(index) == 202)
            dc.FillSolidRect(rc, RGB(200, 0, 0));
        else
            StatusBar::OnDrawPane(dc, index, rc);
    }
};

TEST_F(Bars, StatusPanesAreHitAndDrawnWhereTheyAre)
{
    SwatchStatusBar status(frame);
    const UINT ids[] = {0, 201, 202};
    ASSERT_TRUE(status.SetIndicators(ids, 3));
    ASSERT_TRUE(status.SetPaneInfo(1, 201, SBPS_NOBORDERS, 80));
    EXPECT_FALSE(status.SetPaneInfo(3, 203, 0, 10));
    ASSERT_TRUE(status.SetPaneText(1, u"42 %"));
    EXPECT_EQ(status.GetPaneText(1), u"42 %");
    Show();

    for (int i = 0; i < 3; ++i) {
        Rect rc;
        status.GetItemRect(i, &rc);
        ASSERT_FALSE(rc.IsRectEmpty()) << i;
        EXPECT_EQ(status.HitTest({rc.left, rc.top}), i);
        EXPECT_EQ(status.HitTest({(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}), i);
        EXPECT_NE(status.HitTest({rc.right, rc.top}), i);
    }
    Rect pane1;
    status.GetItemRect(1, &pane1);
    EXPECT_EQ(pane1.Width(), 80);
    EXPECT_EQ(status.HitTest({-5, 2}), -1);

    Rect swatch;
    status.GetItemRect(2, &swatch);
    const QImage shot = test::Render(*status.Bar());
    EXPECT_TRUE(test::PixelIs(shot, (swatch.left + swatch.right) / 2, (swatch.top + swatch.bottom) / 2, RGB(200, 0, 0)));
    EXPECT_TRUE(test::PixelIs(shot, swatch.left, swatch.top, RGB(200, 0, 0)));
}

TEST_F(Bars, ToolBarListFindsButtonsAndButtonsShowWhatTheyAreTold)
{
    const size_t before = ToolBar::All().size();
    std::vector<QToolButton*> found;
    {
        ToolBar first(frame), second(frame);
        ASSERT_TRUE(first.LoadToolBar(400));
        ASSERT_TRUE(second.LoadToolBar(400));
        second.SetButtons({101});
        ASSERT_EQ(ToolBar::All().size(), before + 2);
        EXPECT_EQ(ToolBar::All()[before], &first);
        EXPECT_EQ(ToolBar::FindButtonsByCommand(101, found), 2);
        EXPECT_EQ(found[0], first.Button(101));
        EXPECT_EQ(found[1], second.Button(101));
        EXPECT_EQ(ToolBar::FindButtonsByCommand(100, found), 3); // appends
        found.clear();
        EXPECT_EQ(ToolBar::FindButtonsByCommand(999, found), 0);

        struct Case {
            bool image, text;
            Qt::ToolButtonStyle look;
        };
        for (const Case c : {Case{true, false, Qt::ToolButtonIconOnly}, Case{false, true, Qt::ToolButtonTextOnly},
                             Case{true, true, Qt::ToolButtonTextBesideIcon}}) {
            ASSERT_TRUE(first.SetButtonLook(100, c.image, c.text));
            EXPECT_EQ(first.Button(100)->toolButtonStyle(), c.look);
        }
        EXPECT_FALSE(first.SetButtonLook(555, true, true));
        ASSERT_TRUE(first.SetButtonText(100, u"Open"));
        EXPECT_EQ(first.Button(100)->text(), QStringLiteral("Open"));
    }
    EXPECT_EQ(ToolBar::All().size(), before);
}

TEST_F(Bars, StretchedToolBarFillsARowOfItsOwn)
{
    ToolBar left(frame), stretched(frame);
    ASSERT_TRUE(left.LoadToolBar(400));
    ASSERT_TRUE(stretched.LoadToolBar(400));
    stretched.MakeStretched();
    ToolBar after(frame);
    ASSERT_TRUE(after.LoadToolBar(400));
    Show();
    EXPECT_TRUE(stretched.IsStretched());
    EXPECT_EQ(stretched.Bar()->width(), main->width());
    EXPECT_GT(stretched.Bar()->y(), left.Bar()->y());
    EXPECT_GT(after.Bar()->y(), stretched.Bar()->y());
}

TEST_F(Bars, StatusPaneProgressReplacesTheTextInProportion)
{
    StatusBar status(frame);
    const UINT ids[] = {0, 210};
    ASSERT_TRUE(status.SetIndicators(ids, 2));
    ASSERT_TRUE(status.SetPaneInfo(1, 210, SBPS_NOBORDERS, 200));
    ASSERT_TRUE(status.SetPaneText(1, u"Copying"));
    EXPECT_FALSE(status.SetPaneProgress(1, 10)); // no indicator yet
    ASSERT_TRUE(status.EnablePaneProgressBar(1, 200, RGB(0, 160, 0)));
    Show();
    Rect pane;
    status.GetItemRect(1, &pane);
    struct Case {
        long position;
        long stored;
        int filled; // pixels from the pane's left
    };
    for (const Case c : {Case{50, 50, 50}, Case{0, 0, 0}, Case{500, 200, 200}, Case{-3, 0, 0}}) {
        ASSERT_TRUE(status.SetPaneProgress(1, c.position));
        EXPECT_EQ(status.GetPaneProgress(1), c.stored);
        const QImage shot = test::Render(*status.Bar());
        const int y = (pane.top + pane.bottom) / 2;
        if (c.filled > 0) {
            EXPECT_TRUE(test::PixelIs(shot, pane.left, y, RGB(0, 160, 0))) << c.position;
            EXPECT_TRUE(test::PixelIs(shot, pane.left + c.filled - 1, y, RGB(0, 160, 0))) << c.position;
        }
        if (c.filled < pane.Width()) {
            EXPECT_FALSE(test::PixelIs(shot, pane.left + c.filled, y, RGB(0, 160, 0))) << c.position;
        }
    }
    ASSERT_TRUE(status.EnablePaneProgressBar(1, 0)); // the text again
    EXPECT_FALSE(status.SetPaneProgress(1, 5));
}

} // namespace
} // namespace ui
