#include "core/settings/RegSettings.h"
#include "plugins/certificate/PicCertificate.h"
#include "plugins/host/tests/PlugInTestFolder.h"

namespace {

using namespace plugins::certificate;
using plugintest::PlugInTestFolder;

class Certification : public PlugInTestFolder {
protected:
    void SetUp() override
    {
        PlugInTestFolder::SetUp();
        m_key = RsaPrivateKey::Generate(1024);
        m_appInfo.certificateKey = m_key->PublicRecord();
    }
    std::string Certify(const std::string& fixture, std::uint32_t types, const char* verdict = "Certified")
    {
        const std::string path = Install(fixture);
        PicDocument document;
        document.version = "1.0.0.0";
        document.developerName = "Fixture Works";
        document.types = types;
        document.certification = verdict;
        EXPECT_EQ(CertifyFile(*m_key, document, path, true), kPicOk);
        return path;
    }
    std::unique_ptr<plugins::CPlugInManager> Start(bool acceptUncertified)
    {
        auto manager = std::make_unique<plugins::CPlugInManager>();
        manager->Init(m_appInfo, acceptUncertified);
        manager->ScanFolders(0xFFFFFFFFu);
        return manager;
    }
    std::unique_ptr<RsaPrivateKey> m_key;
};

TEST_F(Certification, ACertifiedModuleLoadsAndSaysSo)
{
    Certify("fixboth", APL_KIND_DECODER | APL_KIND_ENCODER);
    auto manager = Start(false);
    ASSERT_EQ(manager->AllPlugIns().size(), 2u);
    for (const plugins::PlugIn* plugIn : manager->AllPlugIns())
        EXPECT_EQ(plugIn->CertificationText(), "Certified");
    EXPECT_EQ(manager->PreloadPlugIn("fixboth.apl"), 0);
}

TEST_F(Certification, RefusalsCountOnlyWhenUncertifiedModulesAreNotAccepted)
{
    Certify("fixboth", APL_KIND_DECODER); // does not cover the encoder the file also serves
    Install("fixdec");                 // no certificate at all
    EXPECT_EQ(Start(false)->AllPlugIns().size(), 0u);
    auto accepting = Start(true);
    EXPECT_EQ(accepting->AllPlugIns().size(), 3u);
    for (const plugins::PlugIn* plugIn : accepting->AllPlugIns())
        EXPECT_EQ(plugIn->CertificationText(), "Uncertified");
}

TEST_F(Certification, AnUncertifiedVerdictAsksWhetherToRefuse)
{
    Certify("fixdec", APL_KIND_DECODER, "Uncertified");
    auto manager = std::make_unique<plugins::CPlugInManager>();
    manager->Init(m_appInfo, false);
    int asked = 0;
    manager->SetRefuseUncertified([&](const std::string&) { return ++asked == 1; });
    EXPECT_EQ(manager->ScanFolders(0xFFFFFFFFu), 0);
    EXPECT_EQ(asked, 1);
    // The refusal is remembered with the file and not asked again.
    manager = Start(false);
    EXPECT_EQ(manager->AllPlugIns().size(), 0u);
}

TEST_F(Certification, ListedFilesAreUncertifiedWithoutACheck)
{
    Certify("fixdec", APL_KIND_DECODER);
    const std::string names("fixdec.apl\0other.apl", 20); // the last name without its NUL
    std::vector<std::uint8_t> list;
    ASSERT_EQ(m_key->Encrypt(std::vector<std::uint8_t>(names.begin(), names.end()), list), kRsaOk);
    RegSettings(HKEY_CURRENT_USER, u"Software\\Qel Systems\\PlugIns\\V2")
        .WriteBinary(u"EL", list.data(), static_cast<DWORD>(list.size()));
    auto manager = Start(false);
    ASSERT_EQ(manager->Decoders().size(), 1u);
    EXPECT_EQ(manager->Decoders()[0]->CertificationText(), "Uncertified");
}

} // namespace
