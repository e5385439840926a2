#include "plugins/host/tests/PlugInTestFolder.h"

#include <algorithm>
#include <fstream>
#include <thread>

namespace {

using plugintest::MemorySource;
using plugintest::PlugInTestFolder;

class PlugInLoad : public PlugInTestFolder {};

TEST_F(PlugInLoad, EveryFailingStepLeavesTheModuleUnloadedWithoutEntries)
{
    auto manager = StartManager(false);
    const std::string notElf = m_plugIns + "/text.apl";
    std::ofstream(notElf) << "not a module";
    struct Case { std::string path; int result; };
    const Case cases[] = {
        {m_plugIns + "/absent.apl", plugins::kNotLoadable},
        {notElf, plugins::kNotLoadable},
        {Install("fixmissing"), plugins::kMissingEntries},
        {Install("fixnoinit"), plugins::kInitFailed},
        {Install("fixnoinfo"), plugins::kNoInfo},
        {Install("fixmeta"), plugins::kNoInfo},
        {Install("fixdec"), plugins::kLoaded},
    };
    for (const Case& c : cases) {
        plugins::ID_PlugIn decoder(*manager);
        decoder.SetFile(c.path, 0, {});
        EXPECT_EQ(decoder.Load(), c.result) << c.path;
        EXPECT_EQ(decoder.IsLoaded(), c.result == plugins::kLoaded) << c.path;
        EXPECT_EQ(decoder.HasRequiredEntries(), c.result == plugins::kLoaded) << c.path;
        EXPECT_EQ(decoder.Info() != nullptr, c.result == plugins::kLoaded) << c.path;
    }
}

TEST_F(PlugInLoad, GuardedCallsAnswerTheCodesOfTheirKind)
{
    const std::string both = Install("fixboth");
    const std::string archive = Install("fixarch");
    auto manager = StartManager(false);
    plugins::ID_PlugIn decoder(*manager);
    plugins::IE_PlugIn encoder(*manager);
    plugins::AM_PlugIn archiver(*manager);
    decoder.SetFile(both, 0, {});
    encoder.SetFile(both, 0, {});
    archiver.SetFile(archive, 0, {});

    // Never loaded: the rotation questions answer -1 before anything else.
    EXPECT_EQ(decoder.IsAutoRotated(nullptr), -1);
    EXPECT_FALSE(decoder.IsLoaded());

    // Missing entries load the module first, then answer M.
    IDP_StartInfo start{};
    EXPECT_EQ(decoder.PageDecodeStart(nullptr, nullptr, &start), -4);
    void* handle = nullptr;
    EXPECT_EQ(encoder.ImageEncodeStart(1, m_program + "/x.fxd", &handle), -4);
    AMP_FileInfo member{};
    AMP_Output output{};
    void* extraction = nullptr;
    EXPECT_EQ(archiver.FileDecodeStart(nullptr, &extraction, member, &output), -7);
    EXPECT_TRUE(decoder.IsLoaded());

    // Unusable plug-ins answer F without being asked.
    decoder.SetUsable(false);
    encoder.SetUsable(false);
    archiver.SetUsable(false);
    EXPECT_EQ(decoder.GetImageInfo(nullptr, nullptr), -14);
    MemorySource source("/pictures/a.fxd", "FIXDx");
    EXPECT_EQ(decoder.OpenImage(source, &handle), -14);
    std::vector<std::int32_t> codes;
    EXPECT_EQ(encoder.GetValidPixelFormats(1, nullptr, codes), -12);
    AMP_ArchiveInfo info{};
    EXPECT_EQ(archiver.GetArchiveInfo(nullptr, &info), -12);
}

TEST_F(PlugInLoad, NarrowEntriesReceiveUtf8PathsAndTheirPartOfThePage)
{
    const std::string path = Install("fixnarrow");
    auto manager = StartManager(false);
    plugins::ID_PlugIn decoder(*manager);
    plugins::IE_PlugIn encoder(*manager);
    decoder.SetFile(path, 0, {});
    encoder.SetFile(path, 0, {});
    void* image = nullptr;
    ASSERT_EQ(decoder.OpenImage(MemorySource("/pictures/ä.fxd", "FIXDx"), &image), 0);
    decoder.CloseImage(image);
    const std::vector<std::string> log = LogLines();
    EXPECT_NE(std::find(log.begin(), log.end(), "fixnarrow open-named"), log.end());

    IEP_Page page{};
    page.alphaMeaningful = 1;
    const std::string target = m_program + "/out é.fxd";
    ASSERT_EQ(encoder.ImageEncode(APL_FORMAT_ID('F', 'I', 'X', 'D'), target, nullptr, page, nullptr), 0);
    std::string written;
    std::getline(std::ifstream(target), written);
    EXPECT_EQ(written, "narrow 0");
}

TEST_F(PlugInLoad, UnloadWaitsForARunningCall)
{
    const std::string path = Install("fixdec");
    auto manager = StartManager(false);
    manager->SetHandleExceptions(true);
    plugins::ID_PlugIn decoder(*manager);
    decoder.SetFile(path, 0, {});
    void* image = nullptr;
    ASSERT_EQ(decoder.OpenImage(MemorySource("/pictures/b.fxd", "FIXDB"), &image), 0);
    using Action = void (*)();
    const auto waitEntered = reinterpret_cast<Action>(FixtureSymbol(path, "Fixture_WaitEntered"));
    const auto release = reinterpret_cast<Action>(FixtureSymbol(path, "Fixture_Release"));
    const auto events = reinterpret_cast<const char* (*)()>(FixtureSymbol(path, "Fixture_Events"));
    ASSERT_TRUE(waitEntered && release && events);

    IDP_DecodeParams params{};
    IDP_DecodeResult result{};
    std::thread decoding([&] { EXPECT_EQ(decoder.PageDecode(image, &params, &result), 0); });
    waitEntered();
    std::thread unloading([&] { decoder.Unload(); });
    release();
    decoding.join();
    unloading.join();
    const std::string log = events();
    ASSERT_NE(log.find("IDP_Free"), std::string::npos);
    EXPECT_LT(log.find("decode-end"), log.find("IDP_Free"));
}

} // namespace
