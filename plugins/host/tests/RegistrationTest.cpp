#include "core/settings/RegSettings.h"
#include "platform/text/Utf.h"
#include "plugins/host/PlugInGeneralInfo.h"
#include "plugins/host/tests/PlugInTestFolder.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

using plugintest::PlugInTestFolder;

class Registration : public PlugInTestFolder {
protected:
    std::size_t Loads(const std::string& fixture)
    {
        const std::vector<std::string> lines = LogLines();
        return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.starts_with(fixture + " ") && line.find("_Init") != std::string::npos;
        }));
    }
};

TEST_F(Registration, AFileOfTwoKindsIsFiledOncePerKindAndOnlyOnce)
{
    const std::string path = Install("fixboth");
    auto manager = StartManager(false);
    EXPECT_TRUE(manager->RegisterPlugInFile(0xFFFFFFFFu, path));
    EXPECT_FALSE(manager->RegisterPlugInFile(0xFFFFFFFFu, path));
    EXPECT_EQ(manager->Decoders().size(), 1u);
    EXPECT_EQ(manager->Encoders().size(), 1u);
    EXPECT_EQ(manager->AllPlugIns().size(), 2u);
    EXPECT_FALSE(manager->Decoders()[0]->IsLoaded());
    EXPECT_EQ(manager->Encoders()[0]->Info()->EncoderFormat(0)->formatId, APL_FORMAT_ID('F', 'I', 'X', 'D'));
    EXPECT_EQ(manager->Decoders()[0]->CompanyText(), "Fixture Works");
    EXPECT_EQ(manager->Decoders()[0]->CertificationText(), "Uncertified");
}

TEST_F(Registration, AnUnchangedFileIsNotLoadedAgainAndAChangedOneIs)
{
    const std::string path = Install("fixboth");
    Install("fixdec");
    EXPECT_EQ(StartManager()->AllPlugIns().size(), 3u);
    EXPECT_EQ(Loads("fixboth"), 2u); // decoder and encoder
    EXPECT_EQ(Loads("fixdec"), 1u);

    auto again = StartManager();
    EXPECT_EQ(again->AllPlugIns().size(), 3u);
    EXPECT_EQ(Loads("fixboth"), 2u);
    EXPECT_EQ(Loads("fixdec"), 1u);
    EXPECT_EQ(again->Decoders()[0]->Info()->Formats()[0].extensions, (std::vector<std::string>{"fxd", "fixd"}));

    std::ofstream(path, std::ios::app) << "appended";
    StartManager();
    EXPECT_EQ(Loads("fixboth"), 4u);
    EXPECT_EQ(Loads("fixdec"), 1u);
}

TEST_F(Registration, AFailedInitIsNotRememberedSoTheNextStartTriesAgain)
{
    Install("fixnoinit");
    Install("fixmissing");
    EXPECT_EQ(StartManager(false)->ScanFolders(0xFFFFFFFFu), 0);
    StartManager();
    EXPECT_EQ(Loads("fixnoinit"), 2u);
    // A module that is no decoder is remembered as such and not loaded again.
    EXPECT_EQ(Loads("fixmissing"), 0u);
}

TEST_F(Registration, ScanningNumbersOrderedKindsAndTakesTheNewestFile)
{
    const std::string second = m_program + "/more";
    std::filesystem::create_directories(second);
    ::chmod(second.c_str(), 0755);
    Install("fixdec", "same.apl");
    const std::string newer = Install("fixnew", "same.apl", second);
    Install("fixdec", "versioned.apl", second);
    Install("fixnover", "versioned.apl");
    Install("fixcr2");
    auto manager = StartManager(false);
    ASSERT_TRUE(manager->AddFolder(second));
    EXPECT_FALSE(manager->AddFolder(second));
    EXPECT_EQ(manager->ScanFolders(0xFFFFFFFFu), 3);
    const std::vector<plugins::ID_PlugIn*> decoders = manager->Decoders();
    ASSERT_EQ(decoders.size(), 3u);
    EXPECT_EQ(decoders[0]->FileName(), "fixcr2.apl");
    EXPECT_EQ(decoders[1]->Path(), newer);
    EXPECT_EQ(decoders[2]->Path(), second + "/versioned.apl");
    for (std::size_t i = 0; i < decoders.size(); ++i)
        EXPECT_EQ(decoders[i]->Order(), i);
}

TEST_F(Registration, RefusedUntrustedAndFilteredFilesAreNotRegistered)
{
    m_appInfo.roles.cabArchive = "fixcab.apl";
    const std::string cab = Install("fixarch", "fixcab.apl");
    const std::string archive = Install("fixarch");
    const std::string writable = Install("fixdec", "writable.apl");
    ::chmod(writable.c_str(), 0666);
    const std::string link = m_plugIns + "/link.apl";
    std::filesystem::create_symlink(archive, link);
    const std::string filtered = Install("fixdec", "filtered.apl");
    auto manager = StartManager(false);
    manager->SetFileNameFilter([](const std::string& name) { return name != "filtered.apl"; });
    EXPECT_FALSE(manager->RegisterPlugInFile(0xFFFFFFFFu, cab));
    EXPECT_FALSE(manager->RegisterPlugInFile(0xFFFFFFFFu, writable));
    EXPECT_FALSE(manager->RegisterPlugInFile(0xFFFFFFFFu, link));
    EXPECT_FALSE(manager->RegisterPlugInFile(0xFFFFFFFFu, filtered));
    EXPECT_TRUE(manager->RegisterPlugInFile(0xFFFFFFFFu, "FIXARCH.apl"));
    ASSERT_EQ(manager->Archivers().size(), 1u);
    EXPECT_EQ(manager->Archivers()[0]->Path(), archive);
}

TEST_F(Registration, OnlyAWholeGeneralRecordOfTheSameFileIsBelieved)
{
    const std::string path = Install("fixdec");
    StartManager();
    RegSettings general(HKEY_CURRENT_USER, u"Software\\Qel Systems\\PlugIns\\V2\\InfoCache\\General");
    const std::u16string name = text::ToUtf16(path);
    DWORD size = 0;
    auto bytes = general.ReadValueAlloc(name.c_str(), &size);
    ASSERT_EQ(size, sizeof(plugins::PlugInGeneralInfo));
    plugins::PlugInGeneralInfo record;
    std::memcpy(&record, bytes.get(), sizeof record);
    EXPECT_STREQ(record.company, "Fixture Works");
    EXPECT_EQ(record.kindMask, 0xFFFFFFFFu);
    std::strcpy(record.company, "Cached Company");

    general.WriteBinary(name.c_str(), reinterpret_cast<const BYTE*>(&record), sizeof record);
    EXPECT_EQ(StartManager()->Decoders()[0]->CompanyText(), "Cached Company");
    // A cut record is not believed: the file is checked again and its record rewritten.
    general.WriteBinary(name.c_str(), reinterpret_cast<const BYTE*>(&record), sizeof record - 1);
    EXPECT_EQ(StartManager()->Decoders()[0]->CompanyText(), "Fixture Works");
    bytes = general.ReadValueAlloc(name.c_str(), &size);
    ASSERT_EQ(size, sizeof(plugins::PlugInGeneralInfo));
    std::memcpy(&record, bytes.get(), sizeof record);
    EXPECT_EQ(record.certificationState, plugins::kCertRefused | plugins::kCertTextUncertified);

    RegSettings version(HKEY_CURRENT_USER, u"Software\\Qel Systems\\PlugIns\\V2\\fixdec");
    char text[32] = {};
    DWORD textSize = sizeof text;
    DWORD type = 0;
    ASSERT_EQ(version.QueryValueA(u"version", &type, reinterpret_cast<BYTE*>(text), &textSize), 0);
    EXPECT_STREQ(text, "2.0.0.0001");
}

TEST_F(Registration, PreloadLoadsEveryKindOfTheFile)
{
    Install("fixboth");
    auto manager = StartManager();
    EXPECT_EQ(manager->PreloadPlugIn("absent.apl"), -1);
    EXPECT_EQ(manager->PreloadPlugIn("FIXBOTH.APL"), 0);
    EXPECT_TRUE(manager->Decoders()[0]->IsLoaded());
    EXPECT_TRUE(manager->Encoders()[0]->IsLoaded());
}

} // namespace

namespace {

TEST_F(Registration, AComponentThatCameOrWentRenewsTheCachedInformation)
{
    m_appInfo.roles.mediaDecoder = "fixdec.apl";
    Install("fixdec");
    StartManager();
    StartManager();
    // Remembered as absent at the first start; unchanged at the second.
    EXPECT_EQ(Loads("fixdec"), 1u);
    RegSettings settings(HKEY_CURRENT_USER, u"Software\\Qel Systems\\PlugIns\\V2");
    EXPECT_EQ(settings.ReadDword(u"LAST-QT-STATE", 7), 0u);
    settings.WriteDword(u"LAST-DX-STATE", 1);
    StartManager();
    EXPECT_EQ(Loads("fixdec"), 2u);
}

} // namespace
