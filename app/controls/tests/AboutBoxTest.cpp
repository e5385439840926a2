// The About box in a plain application: what it shows for its parameters,
// where it takes its resources from, the code word and the shared link font.

#include "app/controls/AboutBox.h"
#include "platform/ui/dlg/Dialog.h"
#include "platform/ui/dlg/DialogCodes.h"
#include "platform/ui/msgids.h"
#include "platform/ui/res/Res.h"
#include "platform/ui/testkit/UiTest.h"

#include <QLabel>
#include <QTest>

namespace controls {
namespace {

using namespace about_items;

class AboutBoxTest : public ui::test::UiTest {
protected:
    void SetUp() override
    {
        module = ui::ResourceModule::Open(std::filesystem::path(KORVANE_PROGRAM_DIR) / "1033" / "torvane.rcc");
        ASSERT_TRUE(module);
        InitAboutBoxParams(params);
        params.resourceModule = module;
        params.modeless = true;
        params.productName = u"Vantix Korvane";
        params.fileVersion = {4, 2, 0, 1234};
        params.datedNumber = 2026;
        params.notice = u"Licensed to the tester";
        params.codeWord = u"vantix";
    }
    void TearDown() override
    {
        SetCreditsDialog(nullptr);
        ui::test::UiTest::TearDown();
    }
    static ui::Dialog& AsDialog(ui::Wnd* box) { return static_cast<ui::Dialog&>(*box); }
    static bool Visible(ui::Wnd* box, int id) { return box->GetDlgItem(id)->Widget()->isVisible(); }
    static void Close(ui::Wnd* box) { box->SendMessage(ui::WM_COMMAND, ui::IDOK); }

    std::shared_ptr<ui::ResourceModule> module;
    AboutBoxParams params;
};

TEST_F(AboutBoxTest, ShowsTheFixedItemsAndOnlyTheLinksItIsGiven)
{
    ui::Wnd* box = ShowAboutBox(params);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetWindowText(), u"About Vantix Korvane");
    EXPECT_EQ(AsDialog(box).GetDlgItemText(IDC_VERSION), u"Version 4.2 (build 1234)");
    EXPECT_EQ(AsDialog(box).GetDlgItemText(IDC_DATED), u"Copyright \u00a9 2003-2026. All rights reserved.");
    EXPECT_TRUE(Visible(box, IDC_NOTICE));
    for (int link : {IDC_HELP, IDC_DOCUMENT, IDC_EXTRA})
        EXPECT_FALSE(Visible(box, link)) << link;
    Close(box);

    params.helpFilePath = u"help";
    params.documentPath = u"/tmp/readme.txt";
    params.extraLink = true;
    params.extraLinkText = u"Website";
    params.notice.clear();
    box = ShowAboutBox(params);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(Visible(box, IDC_NOTICE));
    for (int link : {IDC_HELP, IDC_DOCUMENT, IDC_EXTRA})
        EXPECT_TRUE(Visible(box, link)) << link;
    EXPECT_EQ(AsDialog(box).GetDlgItemText(IDC_EXTRA), u"Website");
    Close(box);
}

TEST_F(AboutBoxTest, WithoutAResourceModuleTheVersionModuleServes)
{
    params.resourceModule = nullptr;
    params.versionModule = module;
    ui::Wnd* box = ShowAboutBox(params);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(AsDialog(box).GetDlgItemText(IDC_VERSION), u"Version 4.2 (build 1234)");
    Close(box);

    params.versionModule = nullptr;
    ui::Res::Reset();
    EXPECT_EQ(ShowAboutBox(params), nullptr) << "no module holds the template";
    EXPECT_EQ(OpenAboutBoxes(), 0);
}

TEST_F(AboutBoxTest, TheCodeWordOpensTheCreditsEachTimeItIsTyped)
{
    int credits = 0;
    SetCreditsDialog([&](const AboutBoxParams& p) {
        EXPECT_EQ(p.productName, u"Vantix Korvane");
        ++credits;
    });
    ui::Wnd* box = ShowAboutBox(params);
    ASSERT_NE(box, nullptr);
    ui::Dialog& dialog = AsDialog(box);
    ui::Wnd* code = box->GetDlgItem(IDC_CODE);
    EXPECT_FALSE(code->Widget()->isVisible());

    QTest::mouseDClick(box->GetDlgItem(IDC_ICON)->Widget(), Qt::LeftButton);
    EXPECT_TRUE(code->Widget()->isVisible());
    EXPECT_LT(code->Widget()->geometry().right(), 0) << "the edit lies outside the visible area";

    dialog.SetDlgItemText(IDC_CODE, u"vanti");
    EXPECT_EQ(credits, 0);
    dialog.SetDlgItemText(IDC_CODE, u"Vantix");
    EXPECT_EQ(credits, 0) << "the word is compared case-sensitively";
    dialog.SetDlgItemText(IDC_CODE, u"vantix");
    EXPECT_EQ(credits, 1);
    EXPECT_EQ(dialog.GetDlgItemText(IDC_CODE), u"");
    dialog.SetDlgItemText(IDC_CODE, u"vantix");
    EXPECT_EQ(credits, 2);
    Close(box);
}

TEST_F(AboutBoxTest, OpenBoxesShareTheLinkFontUntilTheLastCloses)
{
    bool closed = false;
    params.onClose = [&] { closed = true; };
    params.helpFilePath = u"help";
    ui::Wnd* first = ShowAboutBox(params);
    ui::Wnd* second = ShowAboutBox(params);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(OpenAboutBoxes(), 2);
    const QFont a = first->GetDlgItem(IDC_HELP)->Widget()->font();
    const QFont b = second->GetDlgItem(IDC_HELP)->Widget()->font();
    EXPECT_TRUE(a.underline());
    EXPECT_EQ(a, b);
    Close(first);
    EXPECT_TRUE(closed);
    EXPECT_EQ(OpenAboutBoxes(), 1);
    Close(second);
    EXPECT_EQ(OpenAboutBoxes(), 0);
}

} // namespace
} // namespace controls
