// Qt's bars, menus, buttons, tabs, dock captions, combo boxes and scroll bars
// reach the installed manager's roles, and the plain manager's roles draw
// what their states and flags ask for.

#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/gfx/SystemColors.h"
#include "platform/ui/testkit/PixelProbe.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/visual/KitStyle.h"
#include "platform/ui/visual/VisualManager.h"

#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace ui {
namespace {

using test::PixelIs;

constexpr COLORREF TrackColour = RGB(200, 0, 0);
constexpr COLORREF ThumbColour = RGB(0, 160, 0);
constexpr COLORREF ArrowColour = RGB(0, 0, 220);

// Records which roles ran and paints scroll-bar parts in colours of their own.
class SpyManager : public VisualManager {
public:
    std::multiset<std::string> roles;
    int colourUpdates = 0;
    bool ownerDrawnScrollBars = true;

    void OnUpdateSystemColors() override { ++colourUpdates; }
    void OnFillBarBackground(DC& dc, QWidget* bar, const RECT& rc, COLORREF colour) override
    {
        roles.insert("bar");
        VisualManager::OnFillBarBackground(dc, bar, rc, colour);
    }
    void OnFillPopupMenuBackground(DC& dc, const RECT& rc, int gutter) override
    {
        roles.insert("popup-menu");
        VisualManager::OnFillPopupMenuBackground(dc, rc, gutter);
    }
    COLORREF OnFillPaneCaption(DC& dc, QWidget* pane, const RECT& rc, bool active) override
    {
        roles.insert("pane-caption");
        return VisualManager::OnFillPaneCaption(dc, pane, rc, active);
    }
    void OnFillHighlightedArea(DC&, const RECT&, HighlightState state) override
    {
        roles.insert("highlight-" + std::to_string(static_cast<int>(state)));
    }
    void OnDrawButtonBorder(DC&, const RECT&, HighlightState) override { roles.insert("border"); }
    void OnDrawMenuButtonSplitLine(DC&, const RECT&, bool) override { roles.insert("split-line"); }
    void OnDrawComboDropButton(DC&, const RECT&, bool, bool) override { roles.insert("combo-drop"); }
    void OnEraseTabArea(DC&, const RECT&) override { roles.insert("tab-area"); }
    void OnDrawTab(DC&, const RECT&, bool active) override { roles.insert(active ? "tab-active" : "tab"); }
    bool OwnerDrawnScrollBars() const override { return ownerDrawnScrollBars; }
    void OnScrollBarTrack(DC& dc, const RECT& rc, const ScrollBarPart&) override
    {
        roles.insert("scroll-track");
        dc.FillSolidRect(rc, TrackColour);
    }
    void OnScrollBarThumb(DC& dc, const RECT& rc, const ScrollBarPart&) override
    {
        roles.insert("scroll-thumb");
        dc.FillSolidRect(rc, ThumbColour);
    }
    void OnScrollBarArrow(DC& dc, const RECT& rc, const ScrollBarPart& part) override
    {
        roles.insert(part.first ? "scroll-arrow-first" : "scroll-arrow-last");
        dc.FillSolidRect(rc, ArrowColour);
    }
};

class Visual : public test::UiTest {
protected:
    SpyManager* spy = nullptr;
    void SetUp() override
    {
        auto manager = std::make_unique<SpyManager>();
        spy = manager.get();
        VisualManager::Install(std::move(manager));
    }
    void TearDown() override
    {
        VisualManager::Install(nullptr);
        test::UiTest::TearDown();
    }
};

TEST_F(Visual, EachQtElementReachesItsRole)
{
    struct Case {
        const char* name;
        std::function<QWidget*()> make;
        std::set<std::string> expected;
    };
    const Case cases[] = {
        {"tool bar", [] { auto* b = new QToolBar; b->addAction(QStringLiteral("a")); return b; }, {"bar"}},
        {"menu bar", [] { auto* b = new QMenuBar; b->addMenu(QStringLiteral("File")); return b; }, {"bar"}},
        {"popup menu", [] { auto* m = new QMenu; m->addAction(QStringLiteral("Open")); return m; }, {"popup-menu"}},
        {"tabs", [] { auto* t = new QTabBar; t->addTab(QStringLiteral("A")); t->addTab(QStringLiteral("B")); return t; },
         {"tab-active", "tab"}},
        {"menu button",
         [] {
             auto* b = new QToolButton;
             b->setMenu(new QMenu(b));
             b->setPopupMode(QToolButton::MenuButtonPopup);
             b->setCheckable(true);
             b->setChecked(true);
             return b;
         },
         {"split-line", "highlight-3", "border"}},
        {"combo box", [] { auto* c = new QComboBox; c->addItem(QStringLiteral("x")); return c; }, {"combo-drop"}},
        {"scroll bar",
         [] { auto* s = new QScrollBar(Qt::Horizontal); s->setRange(0, 100); s->resize(200, 16); return s; },
         {"scroll-track", "scroll-thumb", "scroll-arrow-first", "scroll-arrow-last"}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QWidget> widget(c.make());
        widget->resize(widget->sizeHint().expandedTo(QSize(120, 24)));
        spy->roles.clear();
        test::Render(*widget);
        for (const std::string& role : c.expected)
            EXPECT_EQ(spy->roles.count(role) > 0, true) << c.name << " did not reach " << role;
    }
}

TEST_F(Visual, DockedPaneCaptionComesFromTheManager)
{
    QMainWindow frame;
    auto* dock = new QDockWidget(QStringLiteral("Folders"), &frame);
    dock->setWidget(new QWidget);
    frame.addDockWidget(Qt::LeftDockWidgetArea, dock);
    frame.resize(400, 300);
    frame.show();
    test::Drain();
    test::Render(frame);
    EXPECT_GT(spy->roles.count("pane-caption"), 0u);
}

TEST_F(Visual, ScrollBarPartsArePaintedByTheirRolesWhereTheStylePutsThem)
{
    QScrollBar bar(Qt::Horizontal);
    bar.setRange(0, 100);
    bar.setPageStep(20);
    bar.setValue(0);
    bar.resize(240, 16);
    QStyleOptionSlider opt;
    opt.initFrom(&bar);
    opt.orientation = Qt::Horizontal;
    opt.minimum = 0;
    opt.maximum = 100;
    opt.pageStep = 20;
    opt.singleStep = 1;
    opt.sliderPosition = opt.sliderValue = 0;
    auto centre = [&](QStyle::SubControl part) {
        return bar.style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, &bar).center();
    };
    const QImage shown = test::Render(bar);
    const QPoint thumb = centre(QStyle::SC_ScrollBarSlider);
    const QPoint track = centre(QStyle::SC_ScrollBarAddPage);
    const QPoint first = centre(QStyle::SC_ScrollBarSubLine);
    const QPoint last = centre(QStyle::SC_ScrollBarAddLine);
    EXPECT_TRUE(PixelIs(shown, thumb.x(), thumb.y(), ThumbColour));
    EXPECT_TRUE(PixelIs(shown, track.x(), track.y(), TrackColour));
    EXPECT_TRUE(PixelIs(shown, first.x(), first.y(), ArrowColour));
    EXPECT_TRUE(PixelIs(shown, last.x(), last.y(), ArrowColour));

    spy->ownerDrawnScrollBars = false;
    spy->roles.clear();
    test::Render(bar);
    EXPECT_TRUE(spy->roles.empty());
}

TEST_F(Visual, PaletteChangeRereadsTheColours)
{
    EXPECT_EQ(spy->colourUpdates, 1); // on installing
    const QPalette before = QApplication::palette();
    QPalette changed = before;
    changed.setColor(QPalette::Button, QColor(10, 20, 30));
    QApplication::setPalette(changed);
    test::Drain();
    EXPECT_EQ(spy->colourUpdates, 2);
    QApplication::setPalette(before);
    test::Drain();
}

// The plain manager's drawing, straight onto an image.
class PlainRoles : public test::UiTest {
protected:
    QImage image{60, 40, QImage::Format_RGB32};
    void SetUp() override { image.fill(qRgb(255, 0, 255)); }
};

TEST_F(PlainRoles, HighlightDrawsOnlyForHotPressedAndChecked)
{
    struct Case {
        HighlightState state;
        bool draws;
    };
    const Case cases[] = {{HighlightState::None, false}, {HighlightState::Hot, true}, {HighlightState::Pressed, true},
                          {HighlightState::Checked, true}, {HighlightState::Disabled, false}};
    VisualManager plain;
    for (const Case& c : cases) {
        SetUp();
        {
            DC dc(image);
            plain.OnFillHighlightedArea(dc, Rect(10, 10, 30, 30), c.state);
            plain.OnDrawButtonBorder(dc, Rect(10, 10, 30, 30), c.state);
        }
        const bool untouched = PixelIs(image, 20, 20, RGB(255, 0, 255)) && PixelIs(image, 10, 10, RGB(255, 0, 255));
        EXPECT_EQ(!untouched, c.draws) << static_cast<int>(c.state);
        if (c.draws) {
            EXPECT_TRUE(PixelIs(image, 10, 10, GetSysColor(COLOR_HIGHLIGHT)));
        }
    }
}

class GutterSwitch : public VisualManager {
public:
    bool gutter = true;
    bool HasMenuGutter() const override { return gutter; }
};

TEST_F(PlainRoles, PopupMenuGutterFollowsTheFlag)
{
    for (bool gutter : {true, false}) {
        SetUp();
        GutterSwitch manager;
        manager.gutter = gutter;
        {
            DC dc(image);
            manager.OnFillPopupMenuBackground(dc, Rect(0, 0, 60, 40), 24);
        }
        const COLORREF menu = GetSysColor(COLOR_MENU);
        EXPECT_TRUE(PixelIs(image, 0, 20, gutter ? GetSysColor(COLOR_3DLIGHT) : menu)) << gutter;
        EXPECT_TRUE(PixelIs(image, 0, 0, menu)) << gutter; // the column leaves the top row alone
        EXPECT_TRUE(PixelIs(image, 30, 20, menu)) << gutter;
    }
}

} // namespace
} // namespace ui
