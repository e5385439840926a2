#include "plugins/host/PlugInErrorTexts.h"
#include "plugins/host/PlugInLookups.h"
#include "plugins/host/tests/PlugInTestFolder.h"

#include <algorithm>
#include <fstream>

namespace {

using plugintest::MemorySource;
using plugintest::PlugInTestFolder;

class Lookups : public PlugInTestFolder {
protected:
    std::vector<std::string> Opens()
    {
        std::vector<std::string> opens;
        for (const std::string& line : LogLines())
            if (line.find(" open-") != std::string::npos)
                opens.push_back(line.substr(0, line.find(' ')));
        return opens;
    }
};

TEST_F(Lookups, TheOrderWordDecidesBetweenDecodersOfOneExtension)
{
    Install("fixdec", "alpha.apl");
    Install("fixnew", "Beta.apl");
    auto manager = StartManager();
    plugins::PlugInLookups lookups(*manager);
    int index = -1;
    EXPECT_EQ(lookups.FindDecoderByExtension("FXD", &index)->FileName(), "alpha.apl");
    EXPECT_EQ(index, 0);
    manager->Decoders()[1]->SetOrder(0);
    manager->Decoders()[0]->SetOrder(1);
    manager->SortKind(APL_KIND_DECODER);
    EXPECT_EQ(lookups.FindDecoderByExtension("fxd")->FileName(), "Beta.apl");
    EXPECT_EQ(lookups.FindDecoderByExtension("png", &index), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(lookups.GetFormatIdForExtension("png"), APL_FORMAT_NONE);
    EXPECT_EQ(lookups.GetFormatIdForFile("/pictures/noextension"), APL_FORMAT_NONE);
    EXPECT_EQ(lookups.GetFormatIdForFile("/pictures/a.fixd"), APL_FORMAT_ID('F', 'I', 'X', 'D'));
    EXPECT_EQ(lookups.GetFormatColor(APL_FORMAT_ID('F', 'I', 'X', 'D')), 0x00FF00u);
    EXPECT_EQ(lookups.GetFormatColor(APL_FORMAT_ID('N', 'O', 'N', 'E')), 0xFFFFFFFFu);
    EXPECT_EQ(lookups.GetFormatName(APL_FORMAT_ID('F', 'I', 'X', 'D'), true), "Fixture pictures");
}

TEST_F(Lookups, TiffNamesAreOfferedToTheRawDecoderFirst)
{
    Install("fixtiff");
    Install("fixcr2");
    auto manager = StartManager();
    plugins::PlugInLookups lookups(*manager);
    void* image = nullptr;
    plugins::ID_PlugIn* decoder =
        lookups.OpenImageWithDecoder(MemorySource("/pictures/a.tif", "FIXDx"), nullptr, &image, true);
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->FileName(), "fixcr2.apl");
    decoder->CloseImage(image);

    EXPECT_EQ(lookups.OpenImageWithDecoder(MemorySource("/pictures/b.tif", "none"), nullptr, nullptr, true), nullptr);
    EXPECT_EQ(Opens(), (std::vector<std::string>{"fixcr2", "fixcr2", "fixtiff"}));
    EXPECT_EQ(lookups.FindEncoderByExtension("TIF")->FileName(), "fixtiff.apl");
    EXPECT_EQ(lookups.GetEncoderExtension(APL_FORMAT_ID('T', 'I', 'F', 'F')), "fxd");
}

TEST_F(Lookups, UnlistedExtensionsOpenOnlyThroughTheStandardDecoderWhenAllowed)
{
    m_appInfo.roles.standardDecoder = "fixdec.apl";
    Install("fixdec");
    Install("fixcr2");
    const std::string picture = m_program + "/picture.xyz";
    std::ofstream(picture) << "FIXDx";
    auto manager = StartManager();
    plugins::PlugInLookups lookups(*manager);
    const MemorySource named(picture, "FIXDx");
    EXPECT_EQ(lookups.OpenImageWithDecoder(named, nullptr, nullptr, true), nullptr);
    manager->SetIgnoreFileExtension(true);
    ASSERT_NE(lookups.OpenImageWithDecoder(named, nullptr, nullptr, true), nullptr);
    EXPECT_EQ(lookups.OpenImageWithDecoder(named, nullptr, nullptr, true)->FileName(), "fixdec.apl");
    EXPECT_TRUE(StartManager()->GetIgnoreFileExtension());

    // Bytes without a name are offered to every decoder in order.
    EXPECT_EQ(lookups.OpenImageWithDecoder(MemorySource("", "FIXDx"), nullptr, nullptr, false)->FileName(),
              "fixcr2.apl");
    EXPECT_EQ(lookups.OpenImageWithDecoder(MemorySource("", "zzzz"), nullptr, nullptr, false), nullptr);
    const std::vector<std::string> opens = Opens();
    EXPECT_EQ(std::count(opens.end() - 2, opens.end(), "fixdec"), 1);
}

TEST_F(Lookups, ArchiversAreFoundByExtension)
{
    Install("fixarch");
    auto manager = StartManager();
    plugins::PlugInLookups lookups(*manager);
    int index = 5;
    EXPECT_NE(lookups.FindArchiverByExtension("FXA", &index), nullptr);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(lookups.FindArchiverByExtension("zip", &index), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_TRUE(lookups.IsArchiveFile("/a/b.fxa"));
    EXPECT_TRUE(lookups.FindArchiverForSource("/a/b.fxa")->IsLoaded());
    EXPECT_NE(lookups.FindArchiverForSource("/a/noextension"), nullptr);
    EXPECT_EQ(lookups.FindArchiverForSource("/a/b.zip"), nullptr);
    EXPECT_FALSE(lookups.IsArchiveFile("/a/b"));
}

} // namespace

namespace {

TEST_F(Lookups, DialogListsAreBuiltFromTheFormatRecords)
{
    m_appInfo.roles.rawDecoder = "fixboth.apl";
    Install("fixboth");
    auto manager = StartManager();
    plugins::PlugInLookups lookups(*manager);
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(lookups.BuildOpenFileFilter(true), (Pairs{{"FXD Fixture pictures (*.fxd;*.fixd)", "*.fxd;*.fixd"}}));
    EXPECT_EQ(lookups.BuildOpenFileFilter(false), (Pairs{{"All pictures", "*.fxd;*.fixd"}}));
    int selected = -1;
    EXPECT_TRUE(lookups.BuildSaveFormatList(APL_FORMAT_ID('F', 'I', 'X', 'D'), 0, selected).empty());
    EXPECT_EQ(lookups.BuildSaveFormatList(APL_FORMAT_ID('F', 'I', 'X', 'D'), 4, selected),
              (Pairs{{"fxd - Fixture pictures", "*.fxd"}}));
    EXPECT_EQ(selected, 0);
    EXPECT_TRUE(lookups.GetEncoderPlugIns(false).empty());
    EXPECT_EQ(lookups.GetEncoderPlugIns(true).size(), 1u);
}

TEST_F(Lookups, ErrorTextsComeFromTheModuleOrTheTable)
{
    Install("fixdec");
    auto manager = StartManager();
    plugins::PlugIn* decoder = manager->Decoders()[0];
    std::string text;
    EXPECT_EQ(plugins::GetPlugInErrorText(plugins::DecoderKind(), decoder, -1200, 64, text), 0);
    EXPECT_EQ(text, "fixture failure");
    EXPECT_EQ(plugins::GetPlugInErrorText(plugins::DecoderKind(), decoder, -1300, 64, text), 0);
    EXPECT_EQ(text, "The plug-in reported an error.");
    EXPECT_EQ(plugins::GetPlugInErrorText(plugins::DecoderKind(), nullptr, -7, 64, text), 0);
    EXPECT_EQ(text, "The file is in quarantine.");
    EXPECT_EQ(plugins::GetPlugInErrorText(plugins::ArchiveKind(), nullptr, -6, 10, text), 0);
    EXPECT_EQ(text, "A passwor");
}

} // namespace
