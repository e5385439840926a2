// The program's toolbar: command texts turn buttons into drop-downs and
// change their looks, plug-in commands keep theirs, and background kinds pick
// the scheme's bar colours.

#include "app/controls/ColorSchemes.h"
#include "app/controls/VantixToolBar.h"
#include "platform/ui/cmd/FrameWnd.h"
#include "platform/ui/res/Res.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Styles.h"

#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace controls {
namespace {

class VantixToolBarTest : public ui::test::UiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ui::Res::LoadLanguageModule(CONTROLS_TEST_MODULES, u"controlstest", u"1033"));
        ASSERT_TRUE(frame.LoadFrame(500, ui::WS_OVERLAPPEDWINDOW, RECT{0, 0, 640, 300}, u"Manage"));
        bar = std::make_unique<VantixToolBar>(frame);
        bar->SetCommandExtensions({2503});
        ASSERT_TRUE(bar->LoadToolBar(500));
    }
    void TearDown() override
    {
        bar.reset();
        ui::Res::Reset();
        ui::test::UiTest::TearDown();
    }
    ui::FrameWnd frame;
    std::unique_ptr<VantixToolBar> bar;
};

TEST_F(VantixToolBarTest, CommandTextFlagsMakeDropDownsAndLooks)
{
    QToolButton* catalogue = bar->Button(2333);
    ASSERT_NE(catalogue, nullptr);
    ASSERT_NE(catalogue->menu(), nullptr);
    EXPECT_EQ(catalogue->popupMode(), QToolButton::MenuButtonPopup) << "2333 keeps its command";
    EXPECT_EQ(catalogue->menu()->actions().size(), 1);
    EXPECT_EQ(catalogue->text(), QStringLiteral("Catalogue"));

    QToolButton* sort = bar->Button(2500);
    ASSERT_NE(sort->menu(), nullptr);
    EXPECT_EQ(sort->popupMode(), QToolButton::InstantPopup) << "other drop-downs only open their menu";
    EXPECT_EQ(sort->menu()->actions().size(), 2);

    EXPECT_EQ(bar->Button(2501)->toolButtonStyle(), Qt::ToolButtonTextOnly);
    EXPECT_EQ(bar->Button(2502)->menu(), nullptr) << "a command without text keeps its button";
    EXPECT_NE(bar->Button(2503)->toolButtonStyle(), Qt::ToolButtonTextOnly) << "plug-in commands keep their looks";
}

TEST_F(VantixToolBarTest, BackgroundKindsPickTheSchemesBarColours)
{
    SetColorScheme(2);
    const std::pair<int, COLORREF> cases[] = {
        {0, GetBarBack0()}, {1, GetBarBack1()}, {2, GetBarBack2()}, {3, GetBarBack3()}, {9, GetBarBack3()}};
    for (auto [kind, colour] : cases) {
        bar->SetBackgroundKind(kind);
        EXPECT_EQ(bar->GetBackgroundColor(), colour) << kind;
    }
    EXPECT_EQ(VantixToolBar::FromBar(bar->Bar()), bar.get());
    EXPECT_TRUE(bar->HasSchemeBackground());
    bar->ClearSchemeBackground();
    EXPECT_FALSE(bar->HasSchemeBackground());
}

} // namespace
} // namespace controls
