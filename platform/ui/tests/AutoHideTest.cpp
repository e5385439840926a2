// Caption buttons and auto-hidden panes: each button's hit code does its
// action; a pinned-off pane leaves its dock area for a tab on that side's
// strip, shows over the frame against that side when its tab is used, docks
// where and as large as it was when pinned back, and the frame's saved value
// brings the auto-hidden panes back.

#include "platform/ui/bars/AutoHideBars.h"
#include "platform/ui/bars/DockingPane.h"
#include "platform/ui/bars/PaneCaption.h"
#include "platform/ui/cmd/FrameWnd.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/visual/VisualManager.h"
#include "platform/ui/wnd/Styles.h"

#include <QAbstractButton>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include <memory>
#include <vector>

namespace ui {
namespace {

class SpyManager : public VisualManager {
public:
    static inline std::vector<bool> filled; // the vertical flag of each auto-hide button fill
    static inline int borders = 0;
    void OnFillAutoHideButton(DC& dc, const RECT& rc, bool vertical) override
    {
        filled.push_back(vertical);
        VisualManager::OnFillAutoHideButton(dc, rc, vertical);
    }
    void OnDrawAutoHideButtonBorder(DC& dc, const RECT& rc) override
    {
        ++borders;
        VisualManager::OnDrawAutoHideButtonBorder(dc, rc);
    }
};

class AutoHide : public test::UiTest {
protected:
    FrameWnd frame;
    QMainWindow* main = nullptr;
    std::vector<std::unique_ptr<DockingPane>> panes;

    void SetUp() override
    {
        ASSERT_TRUE(frame.Create(u"Frame", WS_OVERLAPPEDWINDOW, RECT{0, 0, 800, 600}, nullptr, 0));
        main = static_cast<QMainWindow*>(frame.Widget());
        main->setCentralWidget(new QWidget);
        main->menuBar()->addMenu(QStringLiteral("File"));
        main->statusBar()->showMessage(QStringLiteral("ready"));
    }
    void TearDown() override
    {
        panes.clear();
        VisualManager::Install(nullptr);
        test::UiTest::TearDown();
    }
    DockingPane& AddPane(UINT id, Qt::DockWidgetArea area, int depth = 150)
    {
        panes.push_back(std::make_unique<DockingPane>());
        DockingPane& pane = *panes.back();
        EXPECT_TRUE(pane.Create(u"Pane", frame, id, area));
        main->show();
        test::Drain();
        const bool vertical = area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
        main->resizeDocks({pane.Dock()}, {depth}, vertical ? Qt::Horizontal : Qt::Vertical);
        test::Drain();
        return pane;
    }
    AutoHideBars& Bars() { return AutoHideBars::Of(*main); }
};

TEST_F(AutoHide, EachCaptionButtonDoesWhatItsHitCodeSays)
{
    EXPECT_EQ(CaptionActionOf(HTOBJECT), CaptionAction::Close);
    EXPECT_EQ(CaptionActionOf(HTMAXBUTTON), CaptionAction::TogglePin);
    EXPECT_EQ(CaptionActionOf(HTMINBUTTON), CaptionAction::ToggleFloat);
    EXPECT_EQ(CaptionActionOf(HTCAPTION), CaptionAction::None);

    struct Case {
        int code;
        bool hidden, autoHidden, floating;
    };
    const Case cases[] = {
        {HTOBJECT, true, false, false},
        {HTMAXBUTTON, true, true, false}, // a pinned-off pane is hidden until its tab is used
        {HTMINBUTTON, false, false, true},
    };
    UINT id = 100;
    for (const Case& c : cases) {
        DockingPane& pane = AddPane(++id, Qt::LeftDockWidgetArea);
        PaneCaption* caption = pane.Caption();
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->Buttons(), (std::vector<int>{HTOBJECT, HTMAXBUTTON, HTMINBUTTON}));
        QAbstractButton* button = caption->Button(c.code);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(caption->HitTest(button->geometry().center()), c.code);
        QTest::mouseClick(button, Qt::LeftButton);
        test::Drain();
        EXPECT_EQ(!pane.Dock()->isVisible(), c.hidden) << c.code;
        EXPECT_EQ(pane.IsAutoHide(), c.autoHidden) << c.code;
        EXPECT_EQ(pane.IsFloating(), c.floating) << c.code;
        EXPECT_TRUE(IsWindow(pane.GetSafeHwnd())) << "a closed pane is hidden, never destroyed";
    }
    // Away from the buttons the caption is the caption.
    EXPECT_EQ(panes.front()->Caption()->HitTest(QPoint(2, 2)), HTCAPTION);
}

TEST_F(AutoHide, PinningOffMovesThePaneToATabOnItsSideStrip)
{
    VisualManager::Install(std::make_unique<SpyManager>());
    SpyManager::filled.clear();
    DockingPane& pane = AddPane(200, Qt::LeftDockWidgetArea);
    ASSERT_TRUE(pane.SetAutoHide(true));
    test::Drain();

    EXPECT_TRUE(pane.IsAutoHide());
    EXPECT_FALSE(pane.Dock()->isVisible());
    EXPECT_EQ(main->dockWidgetArea(pane.Dock()), Qt::NoDockWidgetArea);
    QToolBar* strip = Bars().Strip(Qt::LeftDockWidgetArea);
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(main->toolBarArea(strip), Qt::LeftToolBarArea);
    QWidget* tab = Bars().Tab(pane);
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(strip->isAncestorOf(tab));
    EXPECT_GT(tab->height(), tab->width()) << "tabs run along a side strip";
    EXPECT_EQ(Bars().Strip(Qt::RightDockWidgetArea), nullptr);

    // The tab is the visual manager's auto-hide button.
    tab->grab();
    ASSERT_FALSE(SpyManager::filled.empty());
    EXPECT_TRUE(SpyManager::filled.back());
    EXPECT_GT(SpyManager::borders, 0);

    // Twice, or a pane that may not auto-hide, or a floating one: refused.
    EXPECT_FALSE(pane.SetAutoHide(true));
    DockingPane& fixed = AddPane(201, Qt::LeftDockWidgetArea);
    fixed.SetAutoHideAllowed(false);
    EXPECT_FALSE(fixed.SetAutoHide(true));
    DockingPane& floating = AddPane(202, Qt::RightDockWidgetArea);
    floating.SetFloating(true);
    EXPECT_FALSE(floating.SetAutoHide(true));
    EXPECT_TRUE(fixed.Dock()->isVisible());
}

TEST_F(AutoHide, TheShownPaneLiesOverTheFrameAgainstItsSide)
{
    const Qt::DockWidgetArea sides[] = {Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea, Qt::TopDockWidgetArea,
                                        Qt::BottomDockWidgetArea};
    UINT id = 300;
    for (Qt::DockWidgetArea side : sides) {
        DockingPane& pane = AddPane(++id, side, 140);
        const bool vertical = side == Qt::LeftDockWidgetArea || side == Qt::RightDockWidgetArea;
        const int depth = vertical ? pane.Dock()->width() : pane.Dock()->height();
        ASSERT_TRUE(pane.SetAutoHide(true));
        test::Drain();
        QWidget* tab = Bars().Tab(pane);
        QTest::mouseClick(tab, Qt::LeftButton, {}, QPoint(3, 3));
        test::Drain();
        ASSERT_EQ(Bars().Shown(), &pane);
        ASSERT_TRUE(pane.Dock()->isVisible());

        const QRect g = pane.Dock()->geometry();
        const QRect strip = Bars().Strip(side)->geometry();
        const int menuBottom = main->menuBar()->geometry().bottom();
        const int statusTop = main->statusBar()->geometry().top();
        EXPECT_EQ(vertical ? g.width() : g.height(), depth);
        switch (side) {
        case Qt::LeftDockWidgetArea: EXPECT_EQ(g.left(), strip.right() + 1); break;
        case Qt::RightDockWidgetArea: EXPECT_EQ(g.right(), strip.left() - 1); break;
        case Qt::TopDockWidgetArea: EXPECT_EQ(g.top(), strip.bottom() + 1); break;
        default: EXPECT_EQ(g.bottom(), strip.top() - 1); break;
        }
        EXPECT_GT(g.top(), menuBottom);
        EXPECT_LT(g.bottom(), statusTop);
        EXPECT_EQ(g, Bars().OverlayRect(pane));

        // Clicking the tab again puts it away; the pane stays auto-hidden.
        QTest::mouseClick(tab, Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_EQ(Bars().Shown(), nullptr);
        EXPECT_FALSE(pane.Dock()->isVisible());
        EXPECT_TRUE(pane.IsAutoHide());
    }
}

TEST_F(AutoHide, PinningBackDocksThePaneWhereAndAsLargeAsItWas)
{
    DockingPane& other = AddPane(400, Qt::LeftDockWidgetArea);
    DockingPane& pane = AddPane(401, Qt::RightDockWidgetArea, 180);
    const int width = pane.Dock()->width();
    ASSERT_TRUE(pane.SetAutoHide(true));
    Bars().Show(pane);
    test::Drain();

    // The pin on the shown pane's caption pins it back.
    QTest::mouseClick(pane.Caption()->Button(HTMAXBUTTON), Qt::LeftButton);
    test::Drain();
    EXPECT_FALSE(pane.IsAutoHide());
    EXPECT_EQ(main->dockWidgetArea(pane.Dock()), Qt::RightDockWidgetArea);
    EXPECT_TRUE(pane.Dock()->isVisible());
    EXPECT_NEAR(pane.Dock()->width(), width, 2);
    EXPECT_EQ(Bars().Strip(Qt::RightDockWidgetArea), nullptr) << "an empty strip goes";
    EXPECT_EQ(main->dockWidgetArea(other.Dock()), Qt::LeftDockWidgetArea);
}

TEST_F(AutoHide, TheSavedValueBringsTheAutoHiddenPanesBack)
{
    DockingPane& left = AddPane(500, Qt::LeftDockWidgetArea, 160);
    DockingPane& bottom = AddPane(501, Qt::BottomDockWidgetArea, 120);
    DockingPane& docked = AddPane(502, Qt::RightDockWidgetArea);
    ASSERT_TRUE(left.SetAutoHide(true));
    ASSERT_TRUE(bottom.SetAutoHide(true));
    const QRect leftOverlay = Bars().OverlayRect(left);
    const QByteArray state = Bars().SaveState();

    left.SetAutoHide(false);
    bottom.SetAutoHide(false);
    ASSERT_TRUE(docked.SetAutoHide(true));
    test::Drain();

    ASSERT_TRUE(Bars().LoadState(state));
    test::Drain();
    EXPECT_TRUE(left.IsAutoHide());
    EXPECT_TRUE(bottom.IsAutoHide());
    EXPECT_FALSE(docked.IsAutoHide());
    EXPECT_EQ(main->dockWidgetArea(docked.Dock()), Qt::RightDockWidgetArea);
    EXPECT_EQ(Bars().SideOf(left), Qt::LeftDockWidgetArea);
    EXPECT_EQ(Bars().SideOf(bottom), Qt::BottomDockWidgetArea);
    EXPECT_EQ(Bars().OverlayRect(left).width(), leftOverlay.width());

    // Values this class did not write change nothing.
    QByteArray damaged = state;
    damaged.chop(1);
    for (const QByteArray& bad : {QByteArray(), QByteArray("not a state"), damaged}) {
        EXPECT_FALSE(Bars().LoadState(bad));
        EXPECT_TRUE(left.IsAutoHide());
        EXPECT_TRUE(bottom.IsAutoHide());
    }
}

TEST_F(AutoHide, APaneDestroyedWhileHiddenTakesItsTabAlong)
{
    DockingPane& pane = AddPane(600, Qt::TopDockWidgetArea);
    ASSERT_TRUE(pane.SetAutoHide(true));
    Bars().Show(pane);
    test::Drain();
    panes.clear();
    test::Drain();
    EXPECT_EQ(Bars().Strip(Qt::TopDockWidgetArea), nullptr);
    EXPECT_EQ(Bars().Shown(), nullptr);
    main->grab(); // nothing left that paints a pane that is gone
}

} // namespace
} // namespace ui
