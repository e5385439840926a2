// The standard-formats module loaded from the plug-in folder and driven
// through its decoder entries only, as the host drives it.

#include "plugins/host/contract/AplContract.h"
#include "plugins/modules/codecs/tests/ReferenceDecode.h"
#include "plugins/modules/tests/LoadedModule.h"

#include "imaging/testing/Photographs.h"
#include "imaging/testing/RunProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace modules {
namespace {

using codecs::testing::LargestDifference;
using codecs::testing::ReadFile;
using codecs::testing::ReferenceFromTool;

const std::filesystem::path Fixtures = KORVANE_CAMERA_FIXTURES;

struct Decoder {
    testing::LoadedModule module{"qelstd.apl"};
    IDP_OpenImageW_t open = module.Get<IDP_OpenImageW_t>("IDP_OpenImageW");
    IDP_CloseImage_t close = module.Get<IDP_CloseImage_t>("IDP_CloseImage");
    IDP_GetImageInfo_t imageInfo = module.Get<IDP_GetImageInfo_t>("IDP_GetImageInfo");
    IDP_GetPageInfo_t pageInfo = module.Get<IDP_GetPageInfo_t>("IDP_GetPageInfo");
    IDP_PageDecode_t decode = module.Get<IDP_PageDecode_t>("IDP_PageDecode");
    IDP_GetError_t error = module.Get<IDP_GetError_t>("IDP_GetError");

    static IDP_Source SourceOf(const std::vector<std::uint8_t>& data)
    {
        IDP_Source source{};
        source.flags = IDP_SOURCE_NOT_A_FILE;
        source.data = data.data();
        source.size = std::uint32_t(data.size());
        return source;
    }
};

// Every module exports its kinds' entries and nothing else (no symbol of the
// codec libraries inside), and carries the version note the host reads without loading it.
TEST(StandardDecoderModuleTest, ModulesExportOnlyContractEntriesAndCarryTheirVersionNotes)
{
    const struct {
        const char* file;
        std::vector<std::string> prefixes;
    } modules[] = {{"qelstd.apl", {"IDP_", "IEP_"}}, {"qelheif.apl", {"IDP_"}}, {"qelraw.apl", {"IDP_"}},
                   {"qelj2k.apl", {"IDP_"}},         {"qelzip.apl", {"AMP_"}}};
    for (const auto& [file, prefixes] : modules) {
        SCOPED_TRACE(file);
        const std::string path = (std::filesystem::path(KORVANE_PLUGIN_DIR) / file).string();
        const auto symbols = testsupport::RunProgram({"nm", "-D", "--defined-only", path});
        ASSERT_TRUE(symbols);
        std::istringstream lines(*symbols);
        int entries = 0;
        for (std::string address, type, name; lines >> address >> type >> name; ++entries)
            EXPECT_TRUE(std::any_of(prefixes.begin(), prefixes.end(),
                                    [&](const std::string& prefix) { return name.rfind(prefix, 0) == 0; }))
                << name;
        EXPECT_GE(entries, 8);
        const auto notes = testsupport::RunProgram({"readelf", "--notes", path});
        ASSERT_TRUE(notes);
        EXPECT_NE(notes->find(".note.apl"), std::string::npos);
    }
}

TEST(StandardDecoderModuleTest, DescribesItsFormatsWithTheirMetadataKinds)
{
    Decoder decoder;
    ASSERT_TRUE(decoder.module.Loaded());
    auto init = decoder.module.Get<IDP_Init_t>("IDP_Init");
    auto info = decoder.module.Get<IDP_GetPlugInInfo_t>("IDP_GetPlugInInfo");
    auto supported = decoder.module.Get<IDP_GetSupportedMetadata_t>("IDP_GetSupportedMetadata");
    APL_HostRecord host{};
    ASSERT_EQ(init(&host), APL_OK);
    void* record = nullptr;
    ASSERT_EQ(info(&record), APL_OK);
    const auto* plugIn = static_cast<const APL_PlugInInfo*>(record);
    ASSERT_GT(plugIn->recordCount, 0);
    const auto* formats = static_cast<const IDP_FormatInfo*>(plugIn->records);
    for (int i = 0; i < plugIn->recordCount; ++i) {
        SCOPED_TRACE(formats[i].shortName);
        // The extension list ends with an empty text within 256 bytes.
        std::size_t length = 0;
        while (formats[i].extensions[length] != '\0')
            length += std::strlen(formats[i].extensions + length) + 1;
        EXPECT_LT(length + 1, 256u);
        std::uint32_t count = 0;
        const APL_Guid* kinds = nullptr;
        ASSERT_EQ(supported(formats[i].formatId, &count, &kinds), APL_OK);
    }
    EXPECT_EQ(formats[0].formatId, APL_FORMAT_ID('J', 'P', 'G', 0));
    std::uint32_t count = 0;
    const APL_Guid* kinds = nullptr;
    EXPECT_LT(supported(APL_FORMAT_ID('N', 'O', 'N', 'E'), &count, &kinds), 0);
}

TEST(StandardDecoderModuleTest, DecodesAPhotographAtTheSizesDjpegGives)
{
    Decoder decoder;
    const auto photographs = testsupport::Photographs();
    ASSERT_FALSE(photographs.empty());
    const auto data = ReadFile(photographs.back());
    const IDP_Source source = Decoder::SourceOf(data);
    void* image = nullptr;
    ASSERT_EQ(decoder.open(&source, &image), APL_OK);
    IDP_ImageInfo imageInfo{};
    ASSERT_EQ(decoder.imageInfo(image, &imageInfo), APL_OK);
    EXPECT_EQ(imageInfo.pageCount, 1);
    EXPECT_EQ(imageInfo.formatId, APL_FORMAT_ID('J', 'P', 'G', 0));
    IDP_PageInfo page{};
    page.flags = IDP_PAGE_KIND_LIST;
    ASSERT_EQ(decoder.pageInfo(image, 0, &page), APL_OK);
    std::free(page.kinds);
    IDP_PageInfo beyond{};
    EXPECT_LT(decoder.pageInfo(image, 1, &beyond), 0);

    for (int denominator : {1, 8}) {
        SCOPED_TRACE(denominator);
        IDP_DecodeParams params{};
        params.mode = IDP_MODE_BOX_FIT;
        params.wantedWidth = page.width / denominator;
        params.wantedHeight = page.height / denominator;
        IDP_DecodeResult result{};
        ASSERT_EQ(decoder.decode(image, &params, &result), APL_OK);
        const auto reference = ReferenceFromTool(
            {"djpeg", "-scale", "1/" + std::to_string(denominator), "-pnm", photographs.back().string()});
        ASSERT_TRUE(reference);
        EXPECT_EQ(LargestDifference(result.dib, *reference), 0);
        EXPECT_EQ(result.flags & IDP_RESULT_FROM_PREVIEW, 0u);
        std::free(result.dib);
    }
    EXPECT_EQ(decoder.close(image), APL_OK);
}

TEST(StandardDecoderModuleTest, StepsHandOutTheRowsOfTheOneCallPictureTopFirst)
{
    Decoder decoder;
    auto start = decoder.module.Get<IDP_PageDecodeStart_t>("IDP_PageDecodeStart");
    auto step = decoder.module.Get<IDP_PageDecodeStep_t>("IDP_PageDecodeStep");
    auto stop = decoder.module.Get<IDP_PageDecodeStop_t>("IDP_PageDecodeStop");
    const auto data = ReadFile(Fixtures / "nikon-e4600-iptc-xmp.jpg");
    const IDP_Source source = Decoder::SourceOf(data);
    void* image = nullptr;
    ASSERT_EQ(decoder.open(&source, &image), APL_OK);
    IDP_DecodeParams params{};
    IDP_StartInfo facts{};
    ASSERT_EQ(start(image, &params, &facts), APL_OK);
    EXPECT_EQ(facts.delivery, IDP_DELIVER_ROWS_DOWN);
    EXPECT_EQ(facts.bitsPerPixel, 24);
    const auto reference = ReferenceFromTool({"djpeg", "-pnm", (Fixtures / "nikon-e4600-iptc-xmp.jpg").string()});
    ASSERT_TRUE(reference);
    ASSERT_EQ(facts.width, reference->width);
    ASSERT_EQ(facts.height, reference->height);
    int rows = 0, worst = 0;
    for (IDP_Step row{}; step(image, &row) == APL_OK && row.bottom > row.top; row = IDP_Step{}, ++rows) {
        ASSERT_EQ(row.top, rows);
        const auto* bgr = static_cast<const std::uint8_t*>(row.pixels);
        for (int x = 0; x < facts.width; ++x)
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(bgr[3 * x + 2 - c] -
                                                 reference->samples[(std::size_t(rows) * std::size_t(facts.width) + std::size_t(x)) * 3 + std::size_t(c)]));
        EXPECT_EQ(row.done, std::uint32_t(rows + 1));
        EXPECT_EQ(row.total, std::uint32_t(facts.height));
    }
    EXPECT_EQ(rows, facts.height);
    EXPECT_EQ(worst, 0);
    EXPECT_EQ(stop(image), APL_OK);
    IDP_Step after{};
    EXPECT_LT(step(image, &after), 0); // nothing started
    decoder.close(image);
}

TEST(StandardDecoderModuleTest, ThumbnailModeSaysThePixelsCameFromThePreview)
{
    Decoder decoder;
    const auto data = ReadFile(Fixtures / "canon-powershot-s40.jpg");
    const IDP_Source source = Decoder::SourceOf(data);
    void* image = nullptr;
    ASSERT_EQ(decoder.open(&source, &image), APL_OK);
    IDP_DecodeParams params{};
    params.mode = IDP_MODE_EMBEDDED_THUMBNAIL;
    params.wantedWidth = 100;
    params.wantedHeight = 75;
    IDP_DecodeResult result{};
    ASSERT_EQ(decoder.decode(image, &params, &result), APL_OK);
    EXPECT_EQ(result.flags & IDP_RESULT_FROM_PREVIEW, IDP_RESULT_FROM_PREVIEW);
    std::free(result.dib);
    decoder.close(image);
}

TEST(StandardDecoderModuleTest, RefusesForeignBytesAndExplainsItsFailures)
{
    Decoder decoder;
    const std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};
    const IDP_Source source = Decoder::SourceOf(text);
    void* image = nullptr;
    const std::int32_t refused = decoder.open(&source, &image);
    EXPECT_LE(refused, APL_OWN_ERROR_FIRST);
    EXPECT_EQ(image, nullptr);
    char message[16];
    ASSERT_EQ(decoder.error(refused, message, sizeof message), APL_OK);
    EXPECT_EQ(std::strlen(message), sizeof message - 1); // cut, and terminated
    EXPECT_LT(decoder.error(-3, message, sizeof message), 0);

    const auto data = ReadFile(Fixtures / "canon-powershot-s40.jpg");
    const std::vector<std::uint8_t> half(data.begin(), data.begin() + std::ptrdiff_t(data.size() / 2));
    const IDP_Source truncated = Decoder::SourceOf(half);
    ASSERT_EQ(decoder.open(&truncated, &image), APL_OK);
    IDP_DecodeParams params{};
    IDP_DecodeResult result{};
    EXPECT_LE(decoder.decode(image, &params, &result), APL_OWN_ERROR_FIRST);
    EXPECT_EQ(result.dib, nullptr);
    decoder.close(image);
}

} // namespace
} // namespace modules
