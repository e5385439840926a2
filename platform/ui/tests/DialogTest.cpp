#include "platform/ui/dlg/DataExchange.h"
#include "platform/ui/dlg/Dialog.h"
#include "platform/ui/dlg/MessageBox.h"
#include "platform/ui/dlg/WindowClasses.h"
#include "platform/ui/msgids.h"
#include "platform/ui/res/Res.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/MessageQueue.h"
#include "platform/ui/wnd/Styles.h"
#include "resources/uitest/ResourceIds.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <filesystem>

namespace ui {
namespace {

using namespace resources::uitest;

const std::filesystem::path kModules = UI_TEST_MODULES;

class Settings : public Dialog {
public:
    Settings() : Dialog(IDD_EVERY_CONTROL) {}
    int keep = 0;
    int choice = 0;
    int level = 0;
    int format = 0;
    std::u16string name;
    int count = 0;

    void DoDataExchange(DataExchange& dx) override
    {
        DDX_Check(dx, IDC_KEEP, keep);
        DDX_Radio(dx, IDC_FIRST, choice);
        DDX_Slider(dx, IDC_LEVEL, level);
        DDX_CBIndex(dx, IDC_FORMAT, format);
        DDX_Text(dx, IDC_NAME, name);
    }
    BOOL OnInitDialog() override
    {
        auto* combo = static_cast<QComboBox*>(GetDlgItem(IDC_FORMAT)->Widget());
        combo->addItems({QStringLiteral("JPEG"), QStringLiteral("PNG"), QStringLiteral("TIFF")});
        return Dialog::OnInitDialog();
    }
};

class UiDialogs : public test::UiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Res::LoadLanguageModule(kModules, u"uitest", u"1033"));
        RegisterWindowClass(u"TestSwatch", [](QWidget* p, const DialogItemTemplate&) { return new QWidget(p); });
    }
    void TearDown() override
    {
        SetMessageBoxSink(nullptr);
        Res::Reset();
        test::UiTest::TearDown();
    }
};

TEST_F(UiDialogs, TemplateOfEveryClassBuildsItsControlsWithIdsAndRectangles)
{
    Settings dlg;
    ASSERT_TRUE(dlg.Create(nullptr));
    const int ids[] = {IDC_NAME, IDC_KEEP, IDC_FIRST, IDC_SECOND, IDC_OTHER, IDC_FORMAT, IDC_LEVEL, IDC_AREA, IDC_LIST, IDC_REPORT, IDC_TREE, IDC_SPIN, IDC_TABS, IDC_PROGRESS, IDC_SWATCH, 1, 2};
    for (int id : ids)
        ASSERT_NE(dlg.GetDlgItem(id), nullptr) << id;
    RECT expected{10, 10, 110, 24};
    dlg.MapDialogRect(&expected);
    const QRect edit = dlg.GetDlgItem(IDC_NAME)->Widget()->geometry();
    EXPECT_EQ(edit.left(), expected.left);
    EXPECT_EQ(edit.top(), expected.top);
    EXPECT_EQ(edit.right() + 1, expected.right);
    EXPECT_EQ(edit.bottom() + 1, expected.bottom);
    EXPECT_GT(expected.right - expected.left, 100) << "dialog units are wider than pixels with an 8 point font";
    EXPECT_TRUE(dlg.GetDlgItem(IDC_AREA)->Widget()->isHidden()) << "an item without WS_VISIBLE only marks an area";
    EXPECT_EQ(dlg.GetDefID(), IDOK);
}

TEST_F(UiDialogs, StaticTextMnemonicMovesTheFocusToTheControlAfterIt)
{
    Dialog dlg(IDD_EXPORT);
    ASSERT_TRUE(dlg.Create(nullptr));
    dlg.Widget()->show();
    dlg.Widget()->activateWindow();
    ASSERT_TRUE(test::WaitFor([&] { return QApplication::activeWindow() == dlg.Widget(); }));
    QWidget* name = dlg.GetDlgItem(IDC_EXPORT_FILE_NAME)->Widget();
    dlg.GetDlgItem(IDC_EXPORT_FORMAT)->SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(test::WaitFor([&] { return name->hasFocus(); })) << "Alt+F of \"&File name:\"";
}

TEST_F(UiDialogs, UnknownClassFailsTheDialogInsteadOfShowingHalfOfIt)
{
    Dialog broken(202);
    EXPECT_EQ(broken.DoModal(), -1);
    Dialog missing(9999);
    EXPECT_EQ(missing.DoModal(), -1);
}

TEST_F(UiDialogs, CheckValuesAreNormalisedOnTheWayInAndOut)
{
    struct Case { int stored; bool shownChecked; int readBack; };
    const Case cases[] = {{0, false, 0}, {1, true, 1}, {2, true, 1}, {3, false, 0}, {-1, false, 0}};
    for (const Case& c : cases) {
        Settings dlg;
        dlg.keep = c.stored;
        ASSERT_TRUE(dlg.Create(nullptr));
        EXPECT_EQ(static_cast<QCheckBox*>(dlg.GetDlgItem(IDC_KEEP)->Widget())->isChecked(), c.shownChecked) << c.stored;
        ASSERT_TRUE(dlg.UpdateData(TRUE));
        EXPECT_EQ(dlg.keep, c.readBack) << c.stored;
    }
}

TEST_F(UiDialogs, RadioGroupsFollowWsGroupAndReadMinusOneWhenNoneIsChecked)
{
    struct Case { int stored; bool first; bool second; int readBack; };
    const Case cases[] = {{0, true, false, 0}, {1, false, true, 1}, {-1, false, false, -1}, {5, false, false, -1}};
    for (const Case& c : cases) {
        Settings dlg;
        dlg.choice = c.stored;
        ASSERT_TRUE(dlg.Create(nullptr));
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_FIRST) == 1, c.first);
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_SECOND) == 1, c.second);
        ASSERT_TRUE(dlg.UpdateData(TRUE));
        EXPECT_EQ(dlg.choice, c.readBack);
    }
    Settings dlg;
    ASSERT_TRUE(dlg.Create(nullptr));
    static_cast<QRadioButton*>(dlg.GetDlgItem(IDC_OTHER)->Widget())->click();
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_FIRST), 1u) << "IDC_OTHER starts a group of its own";
    static_cast<QRadioButton*>(dlg.GetDlgItem(IDC_SECOND)->Widget())->click();
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_FIRST), 0u);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_OTHER), 1u);
}

TEST_F(UiDialogs, EnterAndEscapeEndTheModalLoop)
{
    struct Case { Qt::Key key; INT_PTR result; };
    for (const Case c : {Case{Qt::Key_Return, IDOK}, Case{Qt::Key_Escape, IDCANCEL}}) {
        Settings dlg;
        dlg.level = 40;
        PostToUi([&] {
            auto* edit = static_cast<QLineEdit*>(dlg.GetDlgItem(IDC_NAME)->Widget());
            edit->setText(QStringLiteral("Holiday"));
            static_cast<QSlider*>(dlg.GetDlgItem(IDC_LEVEL)->Widget())->setValue(75);
            QKeyEvent key(QEvent::KeyPress, c.key, Qt::NoModifier);
            QApplication::sendEvent(edit, &key);
        });
        EXPECT_EQ(dlg.DoModal(), c.result);
        EXPECT_EQ(dlg.level, c.result == IDOK ? 75 : 40);
        EXPECT_EQ(dlg.name, c.result == IDOK ? u"Holiday" : u"");
    }
}

class NumberDialog : public Dialog {
public:
    NumberDialog() : Dialog(IDD_EVERY_CONTROL) {}
    int count = 3;
    void DoDataExchange(DataExchange& dx) override { DDX_Text(dx, IDC_NAME, count); }
};

TEST_F(UiDialogs, BadNumberKeepsTheDialogOpenAndTheValue)
{
    std::vector<std::u16string> complaints;
    SetMessageBoxSink([&](const MessageBoxRequest& r) {
        complaints.push_back(r.text);
        return IDOK;
    });
    NumberDialog dlg;
    ASSERT_TRUE(dlg.Create(nullptr));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_NAME), u"3");
    dlg.SetDlgItemText(IDC_NAME, u"twelve");
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.count, 3);
    ASSERT_EQ(complaints.size(), 1u);
    dlg.SetDlgItemText(IDC_NAME, u"12");
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.count, 12);
}

TEST_F(UiDialogs, ChildPageIsCreatedHiddenWhereItsOwnerPutsIt)
{
    Wnd sheet;
    ASSERT_TRUE(sheet.Create(u"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 300}, nullptr, 0));
    Dialog page(201);
    ASSERT_TRUE(page.Create(&sheet));
    EXPECT_FALSE(page.IsWindowVisible());
    EXPECT_EQ(page.GetParent(), &sheet);
    page.SetWindowPos(nullptr, 120, 10, 250, 200, SWP_NOZORDER | SWP_SHOWWINDOW);
    EXPECT_TRUE(page.IsWindowVisible());
    EXPECT_EQ(page.Widget()->geometry(), QRect(120, 10, 250, 200));
    EXPECT_EQ(page.GetDlgItemText(1101), u"page");
}

class Swatch : public Wnd {};

TEST_F(UiDialogs, ControlsPlacedOverTemplateItemsKeepGeometryAndTabOrder)
{
    Settings dlg;
    ASSERT_TRUE(dlg.Create(nullptr));
    QWidget* before = dlg.GetDlgItem(IDC_NAME)->Widget();
    const QRect where = dlg.GetDlgItem(IDC_KEEP)->Widget()->geometry();

    Swatch swatch;
    ASSERT_TRUE(dlg.PlaceOver(IDC_KEEP, swatch));
    EXPECT_EQ(dlg.GetDlgItem(IDC_KEEP), &swatch);
    EXPECT_EQ(swatch.Widget()->geometry(), where);
    EXPECT_EQ(before->nextInFocusChain(), swatch.Widget());

    Wnd combo;
    ASSERT_TRUE(dlg.SubclassDlgItem(IDC_FORMAT, combo));
    EXPECT_NE(qobject_cast<QComboBox*>(combo.Widget()), nullptr) << "subclassing keeps the template's widget";
    EXPECT_EQ(dlg.GetDlgItem(IDC_FORMAT), &combo);
    EXPECT_FALSE(dlg.SubclassDlgItem(4242, combo));
}

TEST_F(UiDialogs, MessageBoxFlagsChooseButtonsDefaultAndAnswer)
{
    struct Case { UINT flags; std::vector<int> buttons; int defaultButton; };
    const Case cases[] = {
        {MB_OK, {IDOK}, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, {IDOK, IDCANCEL}, IDCANCEL},
        {MB_YESNOCANCEL | MB_ICONQUESTION, {IDYES, IDNO, IDCANCEL}, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {IDABORT, IDRETRY, IDIGNORE}, IDIGNORE},
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDRETRY},
        {MB_CANCELTRYCONTINUE, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}, IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON3, {IDYES, IDNO}, IDYES}, // no third button: the first is default
    };
    for (const Case& c : cases) {
        MessageBoxRequest seen;
        SetMessageBoxSink([&](const MessageBoxRequest& r) {
            seen = r;
            return 999; // not a button of any box: the default answers
        });
        EXPECT_EQ(MessageBox(nullptr, u"Text", u"Caption", c.flags), c.defaultButton) << c.flags;
        EXPECT_EQ(seen.buttons, c.buttons) << c.flags;
    }
    SetMessageBoxSink([](const MessageBoxRequest&) { return IDNO; });
    EXPECT_EQ(MessageBox(nullptr, 1034, MB_YESNO), IDNO);
}

} // namespace
} // namespace ui
