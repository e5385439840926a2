// The program-wide group: the current catalogue and its history, derived
// folders, and the start-up entry kept in step with the setting.

#include "app/options/CGlobalOptions.h"
#include "app/options/OptionCodec.h"
#include "app/options/StartupEntry.h"
#include "app/options/tests/OptionsTestKey.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace optionstest;

namespace {

const std::filesystem::path kProgram = "/opt/Vantix Korvane/bin/torvane";

class GlobalOptions : public OptionsTest {
protected:
    void SetUp() override
    {
        m_config = std::filesystem::temp_directory_path() / ("korvane-global-" + std::to_string(::getpid()));
        setenv("XDG_CONFIG_HOME", m_config.c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(m_config);
    }

    static std::unique_ptr<CGlobalOptions> Loaded()
    {
        auto global = std::make_unique<CGlobalOptions>(kKeyPath, kProgram);
        global->Load();
        return global;
    }

private:
    std::filesystem::path m_config;
};

TEST_F(GlobalOptions, AnEmptyKeyGivesTheDefaultsAndSavingRecordsTheCatalogue)
{
    const std::unique_ptr<CGlobalOptions> global = Loaded();
    const std::pair<CGlobalOptions::Field, int> flags[] = {
        {CGlobalOptions::RunInTray, 0},
        {CGlobalOptions::ShowTrayIcon, 0},
        {CGlobalOptions::ShowNewDeviceDlg, 1},
        {CGlobalOptions::AutoDetectInserts, 1},
        {CGlobalOptions::UseExceptionFilter, 1},
        {CGlobalOptions::ShowQuickStart, 1},
        {CGlobalOptions::ShowStartupWizard, 1},
        {CGlobalOptions::EnableOpenCL, 1},
        {CGlobalOptions::FileAssocsDoNotAskMeAgain, 0},
        {CGlobalOptions::FileAssocsOption, 0},
    };
    for (const auto& [field, value] : flags) {
        EXPECT_EQ(global->Int(field), value) << field;
        global->SetValue(field, 1 - value);
    }
    EXPECT_EQ(global->GetDBFile(), CGlobalOptions::GetDefaultDBFile());
    EXPECT_NE(global->GetDBFile().find(u"Qel Systems/Catalogs/90Kor/Default.dbin"), std::u16string::npos);
    EXPECT_EQ(global->GetActionsPath(), CGlobalOptions::GetDefaultActionsPath());
    EXPECT_TRUE(global->Texts(CGlobalOptions::DBFileHistory).empty());
    EXPECT_FALSE(global->GetRunOnStartup());

    ASSERT_TRUE(global->Save());
    EXPECT_EQ(global->Texts(CGlobalOptions::DBFileHistory), OptionTexts{global->GetDBFile()});
    const std::unique_ptr<CGlobalOptions> fresh = Loaded();
    for (const auto& [field, value] : flags)
        EXPECT_EQ(fresh->Int(field), 1 - value) << field;
    EXPECT_EQ(fresh->Texts(CGlobalOptions::DBFileHistory), OptionTexts{global->GetDBFile()});

    global->SetActionsPath(u"/scripts");
    global->SetValue(CGlobalOptions::ShowTrayIcon, 0);
    ASSERT_TRUE(global->SaveActionsPath());
    EXPECT_EQ(Loaded()->GetActionsPath(), u"/scripts");
    EXPECT_EQ(Loaded()->Int(CGlobalOptions::ShowTrayIcon), 1) << "only the actions folder was written";

    Store(EncodeOption(u"DBFile", OptionText()));
    EXPECT_EQ(Loaded()->GetDBFile(), CGlobalOptions::GetDefaultDBFile()) << "an empty stored catalogue";
}

TEST_F(GlobalOptions, TheHistoryKeepsTheNewestCataloguesOnceEach)
{
    OptionTexts stored;
    for (int i = 0; i < 12; ++i)
        stored.push_back(u"/c/" + std::u16string(1, char16_t(u'a' + i)) + u".dbin");
    Store(EncodeOption(u"DBFileHistory", stored));
    const std::unique_ptr<CGlobalOptions> global = Loaded();
    EXPECT_EQ(global->Texts(CGlobalOptions::DBFileHistory), OptionTexts(stored.begin() + 2, stored.end()));

    global->SetDBFile(u"  /C/E.DBIN \t");
    EXPECT_EQ(global->GetDBFile(), u"/C/E.DBIN");
    OptionTexts expected(stored.begin() + 2, stored.end());
    expected.erase(expected.begin() + 2);
    expected.push_back(u"/C/E.DBIN");
    EXPECT_EQ(global->Texts(CGlobalOptions::DBFileHistory), expected);
    ASSERT_TRUE(global->Save());
    EXPECT_EQ(Loaded()->Texts(CGlobalOptions::DBFileHistory), expected);
}

TEST_F(GlobalOptions, StartingWithTheSessionFollowsTheStartupEntryOnly)
{
    StoreDword(u"RunOnStartup", 1);
    const std::unique_ptr<CGlobalOptions> global = Loaded();
    EXPECT_FALSE(global->GetRunOnStartup()) << "the group's own value is never read";

    global->SetRunOnStartup(true);
    ASSERT_TRUE(global->Save());
    std::ifstream entry(StartupEntry::File());
    std::stringstream text;
    text << entry.rdbuf();
    EXPECT_NE(text.str().find("Exec=\"/opt/Vantix Korvane/bin/torvane\" /tray\n"), std::string::npos) << text.str();
    EXPECT_TRUE(Loaded()->GetRunOnStartup());

    global->SetRunOnStartup(false);
    ASSERT_TRUE(global->Save());
    EXPECT_FALSE(std::filesystem::exists(StartupEntry::File()));
    EXPECT_EQ(StartupEntry::ExecLine("/a \"b\"/$c"), "\"/a \\\"b\\\"/\\$c\" /tray");
}

} // namespace
