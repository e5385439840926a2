#include "core/settings/RegSettings.h"
#include "platform/text/Utf.h"
#include "platform/ui/testkit/UiTest.h"
#include "plugins/host/tests/PlugInTestFolder.h"
#include "plugins/ui/PlugInErrorDialog.h"
#include "plugins/ui/PlugInSettingsPage.h"
#include "plugins/ui/PlugInSettingsSheet.h"
#include "plugins/ui/QuarantineDialog.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTreeWidget>

namespace {

using plugintest::PlugInTestFolder;

class PlugInSheet : public PlugInTestFolder {
public:
    static void SetUpTestSuite() { ui::test::UiTest::SetUpTestSuite(); }
};

TEST_F(PlugInSheet, PagesFollowTheKindOrderAndMovesChangeOrderWords)
{
    Install("fixdec", "a.apl");
    Install("fixnew", "b.apl");
    auto manager = StartManager();
    EXPECT_EQ(plugins::ui::ShowPlugInSettings(*manager, nullptr, 0), -1);
    for (plugins::PlugIn* plugIn : manager->Decoders())
        plugIn->SetOrder(5);
    {
        plugins::ui::PlugInSettingsSheet sheet(*manager, 0xFF);
        ASSERT_EQ(sheet.PageCount(), 6);
        EXPECT_EQ(sheet.Page(0)->Kind().bit, APL_KIND_DECODER);
        EXPECT_EQ(sheet.Page(5)->Kind().bit, APL_KIND_PANE);
        plugins::ui::PlugInSettingsPage* page = sheet.Page(0);
        ASSERT_EQ(page->List()->topLevelItemCount(), 2);
        EXPECT_EQ(page->List()->topLevelItem(0)->text(0), "a.apl");
        page->List()->setCurrentItem(page->List()->topLevelItem(1));
        page->MoveUp();
        EXPECT_EQ(page->List()->topLevelItem(0)->text(0), "b.apl");
        // The table itself is sorted when the sheet closes: a is still first there.
        EXPECT_EQ(manager->Decoders()[1]->Order() + 2, manager->Decoders()[0]->Order());
        sheet.accept();
    }
    EXPECT_EQ(manager->Decoders()[0]->FileName(), "b.apl");
    EXPECT_EQ(StartManager()->Decoders()[0]->FileName(), "b.apl");
}

TEST_F(PlugInSheet, OkKeepsASwitchedOffPlugInOffAndCancelPutsItBack)
{
    Install("fixboth");
    auto manager = StartManager();
    for (bool accept : {false, true}) {
        plugins::ui::PlugInSettingsSheet sheet(*manager, APL_KIND_ENCODER);
        QTreeWidget* list = sheet.Page(0)->List();
        list->setCurrentItem(list->topLevelItem(0));
        list->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        EXPECT_FALSE(manager->Encoders()[0]->IsUsable());
        accept ? sheet.accept() : sheet.reject();
        EXPECT_EQ(manager->Encoders()[0]->IsUsable(), !accept);
        EXPECT_EQ(StartManager()->Encoders()[0]->IsUsable(), !accept);
    }
    EXPECT_TRUE(StartManager()->Decoders()[0]->IsUsable());
}

TEST_F(PlugInSheet, TheErrorDialogSwitchesOffForThisRunOrForGood)
{
    Install("fixdec");
    for (bool keepOff : {false, true}) {
        auto manager = StartManager();
        plugins::PlugIn& decoder = *manager->Decoders()[0];
        decoder.SetUsable(true);
        manager->SaveCachedInfoOfKinds(APL_KIND_DECODER);
        plugins::ui::PlugInErrorDialog dialog(*manager, decoder);
        dialog.KeepOff()->setChecked(keepOff);
        dialog.accept();
        EXPECT_FALSE(decoder.IsUsable());
        EXPECT_EQ(StartManager()->Decoders()[0]->IsUsable(), !keepOff);
    }
}

TEST_F(PlugInSheet, TheQuarantineDialogWritesOnlyOnOk)
{
    Install("fixdec");
    auto manager = StartManager();
    plugins::PlugInQuarantine& quarantine = manager->Quarantine();
    quarantine.OfferQuarantine(*manager->Decoders()[0], "/pictures/one.fxd", true);
    quarantine.OfferQuarantine(*manager->Decoders()[0], "/pictures/two.fxd", true);
    for (bool accept : {false, true}) {
        plugins::ui::QuarantineDialog dialog(quarantine);
        ASSERT_EQ(dialog.List()->topLevelItemCount(), 2);
        EXPECT_EQ(dialog.List()->topLevelItem(0)->text(1), "/pictures");
        EXPECT_FALSE(dialog.RemoveButton()->isEnabled());
        dialog.List()->topLevelItem(0)->setSelected(true);
        EXPECT_TRUE(dialog.RemoveButton()->isEnabled());
        dialog.RemoveButton()->click();
        accept ? dialog.accept() : dialog.reject();
        plugins::PlugInQuarantine reread;
        EXPECT_EQ(reread.Files().size(), accept ? 1u : 2u);
    }
    plugins::PlugInQuarantine reread;
    EXPECT_EQ(reread.Files(), (std::vector<std::string>{"/pictures/two.fxd"}));
}

} // namespace

#include "plugins/ui/RegistrationWindow.h"

#include <QApplication>

namespace {

TEST_F(PlugInSheet, TheRegistrationWindowNamesLoadedFilesUnlessTheProgramIsQuiet)
{
    Install("fixdec");
    const auto windows = [] {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            count += dynamic_cast<plugins::ui::RegistrationWindow*>(widget) != nullptr;
        return count;
    };
    for (bool quiet : {true, false}) {
        m_appInfo.quiet = quiet;
        plugins::CPlugInManager manager;
        manager.Init(m_appInfo, true);
        plugins::ui::InstallRegistrationWindow(manager, nullptr);
        manager.RegisterPlugInFile(0xFFFFFFFFu, "fixdec.apl");
        ASSERT_EQ(windows(), quiet ? 0 : 1);
        if (!quiet) {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* window = dynamic_cast<plugins::ui::RegistrationWindow*>(widget)) {
                    EXPECT_EQ(window->FileName(), "fixdec.apl");
                }
            }
        }
        manager.CloseRegistrationWindow();
        EXPECT_EQ(windows(), 0);
        // Forget the cached information so that the next registration loads the file again.
        RegSettings(HKEY_CURRENT_USER, u"Software\\Qel Systems\\PlugIns\\V2\\InfoCache\\IDP")
            .DeleteValue(text::ToUtf16(m_plugIns + "/fixdec.apl").c_str());
    }
}

} // namespace
