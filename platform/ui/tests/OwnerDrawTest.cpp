// Controls that paint themselves: the colours a parent chooses reach its
// children, owner-drawn buttons get their state and report clicks the way the
// window code expects, and tool tips find the tool under the pointer.

#include "platform/text/Utf.h"
#include "platform/ui/cmd/MessageMap.h"
#include "platform/ui/ctl/CtlColor.h"
#include "platform/ui/ctl/OwnerDrawButton.h"
#include "platform/ui/ctl/ToolTipCtrl.h"
#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/gfx/SystemColors.h"
#include "platform/ui/msgids.h"
#include "platform/ui/testkit/PixelProbe.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Styles.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <string>
#include <vector>

namespace ui {
namespace {

using test::PixelIs;

constexpr COLORREF ParentBack = RGB(0, 0, 200);
constexpr COLORREF ParentText = RGB(255, 255, 0);
constexpr COLORREF OwnBack = RGB(0, 150, 0);

std::vector<std::string>* g_log = nullptr;

// A dialog-like parent that colours its statics and logs the commands it gets.
class Parent : public Wnd {
public:
    bool answers = true;
    Brush back{ParentBack};
    std::vector<std::pair<UINT, UINT>> commands; // id, code

protected:
    LRESULT OnCtlColorStatic(WPARAM wParam, LPARAM lParam)
    {
        if (!answers || CtlColorControl(lParam) == nullptr)
            return 0;
        CtlColorDC(wParam)->SetTextColor(ParentText);
        CtlColorDC(wParam)->SetBkMode(TRANSPARENT);
        return CtlColorAnswer(back);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return Wnd::OnCommand(wParam, lParam);
    }
    void OnGo()
    {
        if (g_log)
            g_log->push_back("parent");
    }
    UI_DECLARE_MESSAGE_MAP()
};
UI_BEGIN_MESSAGE_MAP(Parent, Wnd)
    UI_ON_MESSAGE(WM_CTLCOLORSTATIC, OnCtlColorStatic)
    UI_ON_CONTROL(BN_CLICKED, 7, OnGo)
UI_END_MESSAGE_MAP()

// A static that chooses its own background through the reflected query.
class SelfColouring : public Wnd {
public:
    Brush own{OwnBack};

protected:
    LRESULT OnReflectedCtlColor(WPARAM, LPARAM) { return CtlColorAnswer(own); }
    UI_DECLARE_MESSAGE_MAP()
};
UI_BEGIN_MESSAGE_MAP(SelfColouring, Wnd)
    UI_ON_MESSAGE(WM_REFLECT_BASE + WM_CTLCOLORSTATIC, OnReflectedCtlColor)
UI_END_MESSAGE_MAP()

class Controls : public test::UiTest {
protected:
    Parent parent;
    void SetUp() override
    {
        ASSERT_TRUE(parent.Create(u"Parent", WS_OVERLAPPEDWINDOW, RECT{0, 0, 300, 200}, nullptr, 0));
    }
};

TEST_F(Controls, ColourNegotiationAsksTheControlThenItsParent)
{
    struct Case {
        const char* name;
        bool selfColouring;
        bool parentAnswers;
        UINT type;
        COLORREF back, text;
    };
    const Case cases[] = {
        {"parent chooses", false, true, CTLCOLOR_STATIC, ParentBack, ParentText},
        {"control chooses first", true, true, CTLCOLOR_STATIC, OwnBack, GetSysColor(COLOR_BTNTEXT)},
        {"nobody answers", false, false, CTLCOLOR_STATIC, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNTEXT)},
        {"edit default", false, true, CTLCOLOR_EDIT, GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT)},
    };
    for (const Case& c : cases) {
        parent.answers = c.parentAnswers;
        SelfColouring selfish;
        Wnd plain;
        Wnd& child = c.selfColouring ? static_cast<Wnd&>(selfish) : plain;
        ASSERT_TRUE(child.Create(u"", WS_CHILD, RECT{0, 0, 50, 20}, &parent, 10));
        QImage image(4, 4, QImage::Format_RGB32);
        DC dc(image);
        const Brush brush = NegotiateCtlColor(dc, child, c.type);
        EXPECT_EQ(brush.Color(), c.back) << c.name;
        EXPECT_EQ(dc.GetTextColor(), c.text) << c.name;
    }
}

TEST_F(Controls, ParentColoursReachAControlQtPaints)
{
    Wnd label;
    ASSERT_TRUE(label.Attach(new QLabel(QStringLiteral("Name"), parent.Widget()), true));
    label.Widget()->setGeometry(10, 10, 80, 20);
    ApplyCtlColor(label, CTLCOLOR_STATIC);
    EXPECT_EQ(label.Widget()->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    const QImage shown = test::Render(*label.Widget());
    EXPECT_TRUE(PixelIs(shown, 78, 1, ParentBack));
}

// Fills its face in a colour that names the state, so pixels show what DrawItem got.
class RecordingButton : public OwnerDrawButton {
public:
    UINT lastState = 0;
    RECT lastRect{};
    int paints = 0;
    bool reflectedTakesIt = false;

protected:
    void DrawItem(DrawItemStruct& dis) override
    {
        ++paints;
        lastState = dis.itemState;
        lastRect = dis.rcItem;
        const COLORREF face = dis.itemState & ODS_DISABLED ? RGB(128, 128, 128)
                              : dis.itemState & ODS_SELECTED ? RGB(255, 0, 0)
                              : dis.itemState & ODS_HOTLIGHT ? RGB(0, 255, 0)
                                                             : RGB(0, 0, 255);
        dis.hDC->FillSolidRect(dis.rcItem, face);
    }
    BOOL OnClickedReflected()
    {
        if (g_log)
            g_log->push_back("button");
        return reflectedTakesIt ? TRUE : FALSE;
    }
    UI_DECLARE_MESSAGE_MAP()
};
UI_BEGIN_MESSAGE_MAP(RecordingButton, OwnerDrawButton)
    UI_ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClickedReflected)
UI_END_MESSAGE_MAP()

TEST_F(Controls, DrawItemGetsTheStateOfEachInteraction)
{
    parent.Widget()->show();
    parent.Widget()->activateWindow();
    RecordingButton button;
    ASSERT_TRUE(button.Create(u"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{10, 10, 90, 40}, &parent, 1));
    QAbstractButton* qt = button.Button();
    struct Case {
        const char* name;
        std::function<void()> act;
        UINT expected;
        COLORREF face;
    };
    const Case cases[] = {
        {"idle", [] {}, 0, RGB(0, 0, 255)},
        {"hover", [&] { QEvent enter(QEvent::Enter); QApplication::sendEvent(qt, &enter); }, ODS_HOTLIGHT, RGB(0, 255, 0)},
        {"press", [&] { qt->setDown(true); }, ODS_HOTLIGHT | ODS_SELECTED, RGB(255, 0, 0)},
        {"release and leave",
         [&] {
             qt->setDown(false);
             QEvent leave(QEvent::Leave);
             QApplication::sendEvent(qt, &leave);
         },
         0, RGB(0, 0, 255)},
        {"focus", [&] { qt->setFocus(); test::WaitFor([&] { return qt->hasFocus(); }); }, ODS_FOCUS, RGB(0, 0, 255)},
        {"checked", [&] { button.SendMessage(BM_SETCHECK, BST_CHECKED); }, ODS_FOCUS | ODS_CHECKED, RGB(0, 0, 255)},
        {"default", [&] { button.SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE); },
         ODS_FOCUS | ODS_CHECKED | ODS_DEFAULT, RGB(0, 0, 255)},
        {"disabled", [&] { button.SendMessage(BM_SETCHECK, BST_UNCHECKED); button.SendMessage(BM_SETSTYLE, BS_PUSHBUTTON); qt->setEnabled(false); },
         ODS_DISABLED, RGB(128, 128, 128)},
    };
    for (const Case& c : cases) {
        c.act();
        const QImage shown = test::Render(*qt);
        EXPECT_EQ(button.lastState, c.expected) << c.name;
        EXPECT_TRUE(PixelIs(shown, 79, 29, c.face)) << c.name; // the buffer reaches the last pixel
    }
    EXPECT_EQ(Rect(button.lastRect).Width(), 80);
    EXPECT_EQ(button.GetStyle() & BS_TYPEMASK, BS_OWNERDRAW);
}

TEST_F(Controls, ClicksReachTheButtonThenTheParentAndDoubleClicksCount)
{
    std::vector<std::string> log;
    g_log = &log;
    parent.Widget()->show();
    RecordingButton button;
    ASSERT_TRUE(button.Create(u"Go", WS_CHILD | WS_VISIBLE, RECT{10, 10, 90, 40}, &parent, 7));
    QTest::mouseClick(button.Button(), Qt::LeftButton);
    EXPECT_EQ(log, (std::vector<std::string>{"button", "parent"}));
    ASSERT_EQ(parent.commands.size(), 1u);
    EXPECT_EQ(parent.commands[0], std::make_pair(7u, BN_CLICKED));

    // A fast second click arrives as press, release, double click, release.
    parent.commands.clear();
    QAbstractButton* qt = button.Button();
    QTest::mouseClick(qt, Qt::LeftButton);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), qt->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(qt, &dbl);
    QTest::mouseRelease(qt, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(parent.commands.size(), 2u);

    button.reflectedTakesIt = true;
    parent.commands.clear();
    log.clear();
    button.SendMessage(BM_CLICK);
    EXPECT_EQ(log, (std::vector<std::string>{"button"})); // taken by the button: the parent's handler stays out
    EXPECT_EQ(parent.commands.size(), 1u);
    g_log = nullptr;
}

TEST_F(Controls, DisablingTheFocusedButtonMovesTheFocusOn)
{
    parent.Widget()->show();
    parent.Widget()->activateWindow();
    RecordingButton first, second;
    ASSERT_TRUE(first.Create(u"A", WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{10, 10, 90, 40}, &parent, 1));
    ASSERT_TRUE(second.Create(u"B", WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{10, 50, 90, 80}, &parent, 2));
    first.Button()->setFocusPolicy(Qt::StrongFocus);
    second.Button()->setFocusPolicy(Qt::StrongFocus);
    first.Button()->setFocus();
    ASSERT_TRUE(test::WaitFor([&] { return first.Button()->hasFocus(); }));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(first.Button(), &enter);
    ASSERT_TRUE(first.IsHot());
    first.EnableWindow(FALSE);
    EXPECT_TRUE(second.Button()->hasFocus());
    EXPECT_FALSE(first.IsHot());
}

TEST_F(Controls, SubclassedButtonKeepsItsTypeAndDefaultRole)
{
    auto* existing = new QPushButton(QStringLiteral("OK"), parent.Widget());
    existing->resize(60, 24);
    RecordingButton button;
    button.ModifyStyle(0, BS_DEFPUSHBUTTON | WS_TABSTOP);
    ASSERT_TRUE(button.Attach(existing, false));
    EXPECT_EQ(button.ButtonType(), BS_DEFPUSHBUTTON);
    EXPECT_EQ(button.GetStyle() & BS_TYPEMASK, BS_OWNERDRAW);
    EXPECT_TRUE(button.GetStyle() & WS_TABSTOP);
    EXPECT_TRUE(PixelIs(test::Render(*existing), 30, 12, RGB(0, 0, 255)));
    EXPECT_TRUE(button.lastState & ODS_DEFAULT);
    EXPECT_EQ(button.SendMessage(BM_GETCHECK), BST_UNCHECKED);
    button.SendMessage(BM_SETCHECK, BST_CHECKED);
    EXPECT_EQ(button.SendMessage(BM_GETCHECK), BST_CHECKED);
}

TEST_F(Controls, ToolTipsFindTheirToolAndShowItsText)
{
    Wnd view;
    ASSERT_TRUE(view.Create(u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 100}, &parent, 3));
    ToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(&parent));
    const RECT left{0, 0, 100, 100};
    ASSERT_TRUE(tips.AddTool(&view, u"&Left half", &left, 1));
    ASSERT_TRUE(tips.AddTool(&view, u"Everywhere else", nullptr, 2));
    EXPECT_FALSE(tips.AddTool(&view, u"again", nullptr, 2));
    EXPECT_EQ(tips.GetToolCount(), 2);

    struct Case {
        POINT pt;
        std::u16string expected;
    };
    for (const Case& c : {Case{{10, 10}, u"Left half"}, Case{{150, 10}, u"Everywhere else"}, Case{{250, 10}, u""}})
        EXPECT_EQ(tips.TipAt(view, c.pt), c.expected) << c.pt.x;

    {
        ToolTipCtrl raw;
        raw.Create(&parent, TTS_NOPREFIX);
        raw.AddTool(&view, u"Save && close");
        EXPECT_EQ(raw.TipAt(view, {5, 5}), u"Save && close");
    }

    tips.UpdateTipText(u"Changed", &view, 2);
    tips.Activate(FALSE);
    EXPECT_EQ(tips.TipAt(view, {150, 10}), u"");
    tips.Activate(TRUE);
    tips.DelTool(&view, 1);
    EXPECT_EQ(tips.TipAt(view, {10, 10}), u"Changed");

    parent.Widget()->show();
    QHelpEvent help(QEvent::ToolTip, QPoint(150, 10), view.Widget()->mapToGlobal(QPoint(150, 10)));
    QApplication::sendEvent(view.Widget(), &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Changed"));
    QToolTip::hideText();
}

TEST_F(Controls, LongTipsWrapAtTheMaximumWidth)
{
    Wnd view;
    ASSERT_TRUE(view.Create(u"", WS_CHILD, RECT{0, 0, 100, 100}, &parent, 3));
    ToolTipCtrl tips;
    tips.Create(&parent);
    const std::u16string text = u"one two three four five six seven eight nine ten";
    tips.AddTool(&view, text);
    EXPECT_EQ(tips.SetMaxTipWidth(60), -1);
    const QString wrapped = text::ToQString(tips.TipAt(view, {1, 1}));
    const QFontMetrics fm(view.Widget()->font());
    EXPECT_GT(wrapped.count(u'\n'), 1);
    for (const QString& line : wrapped.split(u'\n'))
        EXPECT_LE(fm.horizontalAdvance(line), 60) << line.toStdString();
    EXPECT_EQ(wrapped.split(u'\n').join(u' '), text::ToQString(text));
}

} // namespace
} // namespace ui
