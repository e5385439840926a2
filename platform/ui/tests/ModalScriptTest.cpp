#include "platform/ui/dlg/DataExchange.h"
#include "platform/ui/dlg/Dialog.h"
#include "platform/ui/dlg/DialogProc.h"
#include "platform/ui/msgids.h"
#include "platform/ui/res/Res.h"
#include "platform/ui/testkit/ModalScript.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/MessageQueue.h"

#include <gtest/gtest-spi.h>

#include <QApplication>
#include <QLineEdit>

#include <filesystem>
#include <vector>

namespace ui {
namespace {

const std::filesystem::path kModules = UI_TEST_MODULES;
constexpr UINT kRename = 203;
constexpr int kNameEdit = 3100;

class UiModal : public test::UiTest {
protected:
    void SetUp() override { ASSERT_TRUE(Res::LoadLanguageModule(kModules, u"uitest", u"1033")); }
    void TearDown() override
    {
        Res::Reset();
        test::UiTest::TearDown();
    }
};

class RenameDialog : public Dialog {
public:
    RenameDialog() : Dialog(kRename) {}
    std::u16string name = u"holiday.jpg";
    bool initialised = false;

    void DoDataExchange(DataExchange& dx) override { DDX_Text(dx, kNameEdit, name); }
    BOOL OnInitDialog() override
    {
        initialised = true;
        return Dialog::OnInitDialog();
    }
};

TEST_F(UiModal, ScriptRunsAfterInitAndEndsTheDialogByClicks)
{
    struct Case { int button; INT_PTR result; std::u16string name; };
    const Case cases[] = {
        {IDOK, IDOK, u"beach.jpg"},
        {IDCANCEL, IDCANCEL, u"holiday.jpg"},
    };
    for (const Case& c : cases) {
        RenameDialog dlg;
        bool sawInit = false;
        const INT_PTR result = test::RunModal(dlg, [&](Dialog& d) {
            sawInit = dlg.initialised;
            EXPECT_EQ(d.GetDlgItemText(kNameEdit), u"holiday.jpg");
            EXPECT_EQ(test::ActiveModal(), &d);
            d.SetDlgItemText(kNameEdit, u"beach.jpg");
            EXPECT_TRUE(test::Click(d, c.button));
        });
        EXPECT_TRUE(sawInit);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(dlg.name, c.name);
    }
}

TEST_F(UiModal, ScriptThatLeavesTheDialogOpenFailsInsteadOfHanging)
{
    RenameDialog dlg;
    INT_PTR result = 0;
    EXPECT_NONFATAL_FAILURE(result = test::RunModal(dlg, [](Dialog&) {}, std::chrono::milliseconds(50)),
                            "still open");
    EXPECT_EQ(result, IDABORT);
}

// The procedure of a rename dialog: the initial name comes in as the parameter.
struct RenameRecord {
    std::u16string name;
    std::vector<UINT> commands;
    QString fontFamily;
    int pointSize = 0;
};

INT_PTR RenameProc(Hwnd dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    static RenameRecord* record = nullptr;
    Dialog* d = dynamic_cast<Dialog*>(Wnd::FromHandle(dialog));
    switch (message) {
    case WM_INITDIALOG:
        record = reinterpret_cast<RenameRecord*>(lParam);
        d->SetDlgItemText(kNameEdit, record->name);
        record->fontFamily = d->Widget()->font().family();
        record->pointSize = d->Widget()->font().pointSize();
        return TRUE;
    case WM_COMMAND:
        if (HIWORD(wParam) != BN_CLICKED)
            return FALSE; // the edit's change notices
        record->commands.push_back(LOWORD(wParam));
        if (LOWORD(wParam) == IDOK) {
            record->name = d->GetDlgItemText(kNameEdit);
            EndDialog(dialog, IDOK);
        }
        return TRUE; // Cancel is ignored on purpose: only OK ends this dialog
    default:
        return FALSE;
    }
}

TEST_F(UiModal, ProcedureDialogGetsItsParameterAndEndsOnlyWhenItSays)
{
    RenameRecord record{u"old name.jpg", {}, {}, 0};
    PostToUi([] {
        Dialog* d = test::ActiveModal();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->GetDlgItemText(kNameEdit), u"old name.jpg");
        test::Click(*d, IDCANCEL);
        PostToUi([] {
            Dialog* still = test::ActiveModal();
            ASSERT_NE(still, nullptr) << "Cancel must not end a procedure dialog that ignores it";
            still->SetDlgItemText(kNameEdit, u"new name.jpg");
            test::Click(*still, IDOK);
        });
    });
    const INT_PTR result = DialogBoxWithShellFont(nullptr, kRename, nullptr, RenameProc, reinterpret_cast<LPARAM>(&record));
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(record.name, u"new name.jpg");
    EXPECT_EQ(record.commands, (std::vector<UINT>{IDCANCEL, IDOK}));
    EXPECT_EQ(record.fontFamily, QApplication::font().family()) << "the template's face gives way to the system font";
    EXPECT_EQ(record.pointSize, 10) << "its size stays";

    EXPECT_EQ(DialogBoxWithShellFont(nullptr, 99999, nullptr, RenameProc, 0), -1);
    EXPECT_EQ(DialogBoxWithShellFont(nullptr, kRename, nullptr, nullptr, 0), -1);
}

} // namespace
} // namespace ui
