// Label items of toolbars and the customisation dialog, worked through its own
// widgets: labels show text and run nothing, customised button lists and text
// labels come back from the settings store into a frame built afresh, reset
// brings the resource's list back, and closing propagates the shortcuts that
// the buttons' tips then show.

#include "platform/registry/testsupport/TestHives.h"
#include "platform/ui/bars/BarState.h"
#include "platform/ui/bars/ToolBar.h"
#include "platform/ui/bars/ToolBarCustomize.h"
#include "platform/ui/cmd/FrameWnd.h"
#include "platform/ui/res/Res.h"
#include "platform/ui/testkit/PixelProbe.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Styles.h"

#include <optional>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace ui {
namespace {

constexpr UINT SortLabel = 900;
const std::u16string FrameKey = u"Software\\Qel Systems\\Korvane\\ToolBarFrame";

class RecordingFrame : public FrameWnd {
public:
    std::vector<UINT> commands;

protected:
    void OnAny(UINT id) { commands.push_back(id); }
    UI_DECLARE_MESSAGE_MAP()
};

UI_BEGIN_MESSAGE_MAP(RecordingFrame, FrameWnd)
    UI_ON_COMMAND_RANGE(1, 0xFFFF, OnAny)
UI_END_MESSAGE_MAP()

// A frame as the program builds it: the toolbar of resource 400 with a label after its first button.
struct Frame {
    RecordingFrame frame;
    std::unique_ptr<ToolBar> tools;

    Frame()
    {
        EXPECT_TRUE(frame.LoadFrame(400, WS_OVERLAPPEDWINDOW, RECT{0, 0, 640, 480}, u"Tools"));
        tools = std::make_unique<ToolBar>(frame);
        EXPECT_TRUE(tools->LoadToolBar(400));
        EXPECT_TRUE(tools->InsertLabel(SortLabel, u"Sort by:", 1));
        Main()->show();
        test::Drain();
    }
    QMainWindow* Main() { return static_cast<QMainWindow*>(frame.Widget()); }
};

class ToolBarCustomisation : public test::UiTest {
protected:
    std::optional<regtest::TestHives> hives;

    void SetUp() override
    {
        hives.emplace("korvane-toolbars");
        ASSERT_TRUE(hives->IsValid());
        ASSERT_TRUE(Res::LoadLanguageModule(UI_TEST_MODULES, u"uitest", u""));
    }
    void TearDown() override
    {
        ToolBarCustomize::SetAcceleratorPropagation(nullptr);
        Res::Reset();
        hives.reset();
        test::UiTest::TearDown();
    }
};

template <typename W>
W* Child(QWidget& parent, const char* name)
{
    W* w = parent.findChild<W*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

void Press(QDialog& dialog, const char* button) { QTest::mouseClick(Child<QPushButton>(dialog, button), Qt::LeftButton); }

// Picks the entry with that id in one of the dialog's lists.
void Pick(QDialog& dialog, const char* list, UINT id)
{
    QListWidget* w = Child<QListWidget>(dialog, list);
    for (int row = 0; row < w->count(); ++row)
        if (w->item(row)->data(Qt::UserRole).toUInt() == id) {
            w->setCurrentRow(row);
            return;
        }
    ADD_FAILURE() << "no entry " << id << " in " << list;
}

TEST_F(ToolBarCustomisation, LabelShowsItsTextAndRunsNoCommand)
{
    Frame f;
    ToolBar& bar = *f.tools;
    EXPECT_EQ(bar.GetButtons(), (std::vector<UINT>{100, SortLabel, 0, 101}));
    EXPECT_TRUE(bar.IsLabel(SortLabel));
    EXPECT_EQ(bar.Button(SortLabel), nullptr);
    for (UINT taken : {0u, 100u, SortLabel})
        EXPECT_FALSE(bar.InsertLabel(taken, u"again")) << taken;

    QLabel* label = bar.Bar()->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), QStringLiteral("Sort by:"));
    const QRect open = bar.Button(100)->geometry();
    const QRect save = bar.Button(101)->geometry();
    EXPECT_GE(label->geometry().left(), open.right());
    EXPECT_LE(label->geometry().right(), save.left());

    // The text is painted in the bar's normal text colour, not a disabled grey.
    const QImage shot = test::Render(*bar.Bar());
    const QRect area = label->geometry();
    int inked = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            inked += qGray(shot.pixel(x, y)) < 60;
    EXPECT_GT(inked, 10);

    QTest::mouseClick(bar.Bar(), Qt::LeftButton, {}, area.center());
    test::Drain();
    EXPECT_TRUE(f.frame.commands.empty());
    QTest::mouseClick(bar.Button(100), Qt::LeftButton);
    test::Drain();
    EXPECT_EQ(f.frame.commands, std::vector<UINT>{100});

    ASSERT_TRUE(bar.SetButtonText(SortLabel, u"Order:"));
    EXPECT_EQ(label->text(), QStringLiteral("Order:"));
}

TEST_F(ToolBarCustomisation, CustomisedButtonsAndTextLabelsComeBackFromTheStore)
{
    const std::vector<UINT> customised{SortLabel, 101, 0, 100};
    {
        Frame f;
        ToolBarCustomize dialog(f.frame, 0);
        dialog.show();
        ASSERT_EQ(dialog.Current(), f.tools.get());
        Pick(dialog, "buttons", 101);
        Press(dialog, "up"); // 100, label, 101, separator
        Pick(dialog, "buttons", 100);
        Press(dialog, "remove"); // label, 101, separator
        Pick(dialog, "commands", 100);
        Pick(dialog, "buttons", 0);
        Press(dialog, "add");
        Child<QCheckBox>(dialog, "textLabels")->click();
        dialog.reject();

        EXPECT_EQ(f.tools->GetButtons(), customised);
        ASSERT_TRUE(f.tools->TextLabels());
        EXPECT_EQ(f.tools->Button(101)->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        ASSERT_EQ(BarState::Write(FrameKey, BarState::Save(*f.Main(), {f.tools.get()})), ERROR_SUCCESS);
    }

    Frame fresh;
    QByteArray stored;
    ASSERT_EQ(BarState::Read(FrameKey, stored), ERROR_SUCCESS);
    ASSERT_TRUE(BarState::Load(*fresh.Main(), {fresh.tools.get()}, stored));
    EXPECT_EQ(fresh.tools->GetButtons(), customised);
    EXPECT_TRUE(fresh.tools->TextLabels());
    EXPECT_EQ(fresh.tools->Button(100)->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    // The bar shows what the list says, in that order.
    const QList<QAction*> shown = fresh.tools->Bar()->actions();
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[0]->text(), QStringLiteral("Sort by:"));
    EXPECT_TRUE(shown[2]->isSeparator());
    EXPECT_EQ(fresh.tools->Bar()->widgetForAction(shown[3]), fresh.tools->Button(100));
}

TEST_F(ToolBarCustomisation, ResetBringsBackTheResourcesListAndLabelsStayPut)
{
    Frame f;
    f.tools->SetButtons({101});
    ToolBarCustomize dialog(f.frame, 0);
    dialog.show();
    // A label cannot be picked for removal or moving.
    EXPECT_EQ(Child<QListWidget>(dialog, "buttons")->count(), 1);
    Press(dialog, "reset");
    EXPECT_EQ(f.tools->GetButtons(), (std::vector<UINT>{100, SortLabel, 0, 101}));
    Pick(dialog, "buttons", SortLabel);
    for (const char* edit : {"remove", "up", "down"})
        EXPECT_FALSE(Child<QPushButton>(dialog, edit)->isEnabled()) << edit;
    // Only commands of the resource that are not on the bar are offered, and the separator.
    Pick(dialog, "buttons", 101);
    Press(dialog, "remove");
    QListWidget* offered = Child<QListWidget>(dialog, "commands");
    ASSERT_EQ(offered->count(), 2);
    EXPECT_EQ(offered->item(0)->data(Qt::UserRole).toUInt(), 0u);
    EXPECT_EQ(offered->item(1)->data(Qt::UserRole).toUInt(), 101u);
}

TEST_F(ToolBarCustomisation, ListsFromElsewhereKeepOnlyWhatTheBarKnows)
{
    Frame f;
    struct Case {
        std::vector<UINT> given;
        std::vector<UINT> kept;
    };
    const Case cases[] = {
        {{555, 101, 0}, {101, 0}},             // a command an older resource had
        {{901, SortLabel, 100}, {SortLabel, 100}}, // a label the program no longer makes
        {{}, {}},
    };
    for (const Case& c : cases) {
        f.tools->SetButtons(c.given);
        EXPECT_EQ(f.tools->GetButtons(), c.kept);
        EXPECT_EQ(f.tools->Bar()->actions().size(), static_cast<qsizetype>(c.kept.size()));
    }
}

TEST_F(ToolBarCustomisation, ClosingPropagatesShortcutsOnceAndTipsShowThem)
{
    Frame f;
    EXPECT_EQ(f.tools->Button(100)->toolTip(), QStringLiteral("Open (Ctrl+O)"));
    EXPECT_EQ(f.tools->Button(101)->toolTip(), QStringLiteral("Save (Ctrl+Shift+S)"));

    std::vector<std::pair<FrameWnd*, int>> calls;
    ToolBarCustomize::SetAcceleratorPropagation([&](FrameWnd& frame, int kind) {
        calls.emplace_back(&frame, kind);
        frame.SetAccelTable(AccelTable({ACCEL{FVIRTKEY | FALT, static_cast<WORD>(VK_F1 + 4), 101}}));
    });
    {
        ToolBarCustomize dialog(f.frame, 1);
        dialog.show();
        EXPECT_TRUE(calls.empty());
        dialog.accept();
        dialog.reject();
    }
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, &f.frame);
    EXPECT_EQ(calls[0].second, 1);
    EXPECT_EQ(f.tools->Button(100)->toolTip(), QStringLiteral("Open"));
    EXPECT_EQ(f.tools->Button(101)->toolTip(), QStringLiteral("Save (Alt+F5)"));
}

} // namespace
} // namespace ui
