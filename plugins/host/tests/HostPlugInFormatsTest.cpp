#include "plugins/host/HostPlugInFormats.h"
#include "plugins/host/tests/PlugInTestFolder.h"
#include "platform/text/Utf.h"

#include <algorithm>

namespace {

using plugintest::PlugInTestFolder;

constexpr int kFixd = static_cast<int>(APL_FORMAT_ID('F', 'I', 'X', 'D'));
constexpr int kCr2 = static_cast<int>(APL_FORMAT_ID('C', 'R', '2', 0));
constexpr int kTiff = static_cast<int>(APL_FORMAT_ID('T', 'I', 'F', 'F'));
constexpr int kUnknown = static_cast<int>(APL_FORMAT_ID('N', 'O', 'N', 'E'));

class HostFormats : public PlugInTestFolder {
protected:
    void SetUp() override
    {
        PlugInTestFolder::SetUp();
        Install("fixdec");
        Install("fixcr2");
        Install("fixtiff");
        Install("fixarch");
    }
};

TEST_F(HostFormats, PathsGetTheFormatOfTheDecoderThatListsTheirExtension)
{
    const auto manager = StartManager();
    const plugins::HostPlugInFormats formats(*manager);
    const struct {
        const WCHAR* path;
        int formatId;
    } cases[] = {
        {u"/pictures/a.FXD", kFixd},
        {u"/pictures/b.fixd", kFixd},
        {u"/pictures/c.Cr2", kCr2},
        {u"/pictures/d.tiff", kTiff},
        {u"/pictures/noextension", 1},
        {u"/pictures.fxd/noextension", 1},
        {u"/pictures/e.png", 1},
        {u"/pictures/archive.fxa", 1},
        {u"", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formats.FormatIdFromExtension(c.path), c.formatId) << text::ToUtf8(c.path);
}

TEST_F(HostFormats, DecodersCarryTheirFormatsAndFlagsFromRegistrationAndFromTheCache)
{
    const struct {
        int formatId;
        DWORD formatFlags;
        DWORD plugInFlags;
    } cases[] = {
        {kFixd, 0, 1},
        {kCr2, PlugInFormat::kRawCamera, 0x40},
        {kTiff, 0, 1},
    };
    // The second host reads the plug-ins' descriptions from its information cache.
    for (int start = 0; start < 2; ++start) {
        const auto manager = StartManager();
        const plugins::HostPlugInFormats formats(*manager);
        for (const auto& c : cases) {
            int index = -1;
            const std::optional<DecoderPlugIn> decoder = formats.FindDecoderByFormatId(c.formatId, &index);
            ASSERT_TRUE(decoder.has_value()) << c.formatId;
            EXPECT_EQ(decoder->flags, c.plugInFlags);
            ASSERT_EQ(index, 0);
            ASSERT_EQ(decoder->formats.size(), 1u);
            EXPECT_EQ(decoder->formats[0].formatId, c.formatId);
            EXPECT_EQ(decoder->formats[0].flags, c.formatFlags);
            EXPECT_EQ(decoder->formats[0].description, u"Fixture pictures");
        }
        int index = 0;
        EXPECT_FALSE(formats.FindDecoderByFormatId(kUnknown, &index).has_value());
        EXPECT_EQ(index, -1);
    }
    const std::vector<std::string> lines = LogLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "fixcr2 IDP_Init"), 1);
}

TEST_F(HostFormats, EncodersArchivesAndColoursAreLookedUpByTheirOwnKeys)
{
    const auto manager = StartManager();
    const plugins::HostPlugInFormats formats(*manager);
    const IPlugInFormats& host = formats;

    for (const WCHAR* extension : {u"TIF", u"tiff"})
        EXPECT_TRUE(host.FindEncoderByExtension(extension).has_value()) << text::ToUtf8(extension);
    for (const WCHAR* extension : {u"cr2", u"png", u""})
        EXPECT_FALSE(host.FindEncoderByExtension(extension).has_value()) << text::ToUtf8(extension);

    EXPECT_TRUE(host.IsArchiveExtension(u"/a/b.FXA"));
    EXPECT_FALSE(host.IsArchiveExtension(u"/a/b.fxd"));
    EXPECT_FALSE(host.IsArchiveExtension(u"/a.fxa/b"));

    EXPECT_EQ(host.GetFormatColor(kFixd), 0x00FF00);
    EXPECT_EQ(host.GetFormatColor(kUnknown), -1);
}

TEST_F(HostFormats, ContentProbingFollowsTheHostsIgnoreFileExtensionSetting)
{
    const auto manager = StartManager();
    const plugins::HostPlugInFormats formats(*manager);
    EXPECT_FALSE(formats.IsContentProbeEnabled());
    manager->SetIgnoreFileExtension(true);
    EXPECT_TRUE(formats.IsContentProbeEnabled());
    const auto restarted = StartManager();
    EXPECT_TRUE(plugins::HostPlugInFormats(*restarted).IsContentProbeEnabled());
    EXPECT_TRUE(formats.GetDefaultDevelopSettings().IsEmpty());
}

} // namespace
