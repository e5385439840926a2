// What each format adds beyond plain pixels: WebP's scaled decoding against
// dwebp, TIFF's pages, GIF's animation with its disposal methods, BMP's run
// lengths. Expected pixels come from Debian's tools or are worked out by hand
// for pictures written here with the formats' own libraries.

#include "plugins/modules/codecs/CodecError.h"
#include "plugins/modules/codecs/bmp/BmpDecoder.h"
#include "plugins/modules/codecs/gif/GifDecoder.h"
#include "plugins/modules/codecs/tests/ReferenceDecode.h"
#include "platform/sync/tests/TempDir.h"
#include "plugins/modules/codecs/tests/TestGif.h"
#include "plugins/modules/codecs/tiff/TiffDecoder.h"
#include "plugins/modules/codecs/webp/WebpDecoder.h"

#include "imaging/testing/Photographs.h"
#include "imaging/testing/RunProgram.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace codecs {
namespace {

namespace fs = std::filesystem;
using testing::LargestDifference;
using testing::ReadFile;
using testing::ReferenceFromTool;
using testing::WriteGif;

class FormatDecoderTest : public ::testing::Test {
protected:

    // The first photograph reduced to 1/denominator, as a PPM file.
    fs::path Photograph(int denominator)
    {
        const auto photographs = testsupport::Photographs();
        const fs::path ppm = folder_ / ("photo-" + std::to_string(denominator) + ".ppm");
        if (photographs.empty() ||
            !testsupport::RunProgram({"djpeg", "-scale", "1/" + std::to_string(denominator), "-outfile", ppm.string(),
                                      photographs.front().string()}))
            ADD_FAILURE() << "no photograph";
        return ppm;
    }

    TempDir temporary_;
    const fs::path folder_ = temporary_.Path();
};

TEST_F(FormatDecoderTest, WebpMatchesDwebpAtFullAndReducedSize)
{
    const fs::path webp = folder_ / "lossy.webp";
    ASSERT_TRUE(testsupport::RunProgram({"cwebp", "-quiet", "-q", "80", Photograph(8).string(), "-o", webp.string()}));
    const auto data = ReadFile(webp);
    WebpDecoder decoder(data);
    const PageFacts facts = decoder.Page(0);
    const DecodedPage full = decoder.Decode({});
    auto reference = ReferenceFromTool({"dwebp", "-quiet", "-pam", webp.string(), "-o", "-"});
    ASSERT_TRUE(reference);
    EXPECT_EQ(LargestDifference(full.dib, *reference), 0);

    DecodeRequest half;
    half.wantedWidth = facts.width / 2;
    half.wantedHeight = facts.height / 2;
    const DecodedPage reduced = decoder.Decode(half);
    EXPECT_GE(reduced.dib.Width(), half.wantedWidth);
    EXPECT_GE(reduced.dib.Height(), half.wantedHeight);
    EXPECT_LT(reduced.dib.Width(), facts.width);
    reference = ReferenceFromTool({"dwebp", "-quiet", "-pam", "-resize", std::to_string(reduced.dib.Width()),
                                   std::to_string(reduced.dib.Height()), webp.string(), "-o", "-"});
    ASSERT_TRUE(reference);
    EXPECT_EQ(LargestDifference(reduced.dib, *reference), 0);
}

TEST_F(FormatDecoderTest, EveryTiffPageDecodesWithItsOwnSize)
{
    const fs::path small = folder_ / "small.tif", large = folder_ / "large.tif", pages = folder_ / "pages.tif";
    ASSERT_TRUE(testsupport::RunProgram({"ppm2tiff", "-c", "lzw", Photograph(8).string(), small.string()}));
    ASSERT_TRUE(testsupport::RunProgram({"ppm2tiff", "-c", "none", Photograph(4).string(), large.string()}));
    ASSERT_TRUE(testsupport::RunProgram({"tiffcp", small.string(), large.string(), pages.string()}));
    const auto data = ReadFile(pages);
    TiffDecoder decoder(data);
    ASSERT_EQ(decoder.PageCount(), 2);
    DecodeRequest second;
    second.page = 1;
    const DecodedPage page = decoder.Decode(second);
    const auto reference = ReferenceFromTool({"djpeg", "-scale", "1/4", "-pnm", testsupport::Photographs().front().string()});
    ASSERT_TRUE(reference);
    EXPECT_EQ(LargestDifference(page.dib, *reference), 0);
    EXPECT_EQ(decoder.Page(0).width * 2, decoder.Page(1).width);
    second.page = 2;
    EXPECT_THROW(decoder.Decode(second), CodecError);
}

// The BGRA pixel of the page's top-down position.
std::vector<int> Pixel(const PackedDib& dib, int x, int y)
{
    const std::uint8_t* p = dib.TopRow(y) + 4 * x;
    return {p[0], p[1], p[2], p[3]};
}

TEST_F(FormatDecoderTest, GifPagesAreTheAnimationAfterEachFrame)
{
    const auto data = WriteGif(folder_ / "animation.gif", 4, 2,
                               {{0, 0, 4, 2, {1, 1, 1, 1, 1, 1, 1, 1}, NO_TRANSPARENT_COLOR, 20, DISPOSE_DO_NOT},
                                {2, 0, 2, 2, {2, 3, 3, 0}, 0, 50, DISPOSE_BACKGROUND},
                                {0, 1, 1, 1, {3}, NO_TRANSPARENT_COLOR, 0, DISPOSE_DO_NOT}});
    GifDecoder decoder(data);
    ASSERT_EQ(decoder.PageCount(), 3);
    EXPECT_TRUE(decoder.Animated());
    EXPECT_EQ(decoder.Page(0).delayMs, 200u);
    EXPECT_EQ(decoder.Page(1).delayMs, 500u);
    EXPECT_EQ(decoder.Metadata().comment, "made by the test");
    const std::vector<int> red{0, 0, 255, 255}, green{0, 255, 0, 255}, blue{255, 0, 0, 255}, clear{0, 0, 0, 0};
    DecodeRequest request;
    request.page = 1;
    const DecodedPage second = decoder.Decode(request);
    EXPECT_EQ(Pixel(second.dib, 1, 0), red);
    EXPECT_EQ(Pixel(second.dib, 2, 0), green);
    EXPECT_EQ(Pixel(second.dib, 3, 0), blue);
    EXPECT_EQ(Pixel(second.dib, 2, 1), blue);
    EXPECT_EQ(Pixel(second.dib, 3, 1), red); // transparent: the frame below shows
    request.page = 2;
    const DecodedPage third = decoder.Decode(request);
    EXPECT_EQ(Pixel(third.dib, 0, 1), blue);
    EXPECT_EQ(Pixel(third.dib, 1, 1), red);
    EXPECT_EQ(Pixel(third.dib, 2, 0), clear); // the second frame's area went back to the background
    EXPECT_EQ(Pixel(third.dib, 3, 1), clear);
}

// A 4 x 2 BMP of three colours whose rows are run-length coded (RLE8).
std::vector<std::uint8_t> RleBmp()
{
    const std::vector<std::uint8_t> runs = {
        3, 1, 1, 2, 0, 0,             // bottom row: three of 1, one of 2, end of line
        0, 3, 1, 2, 1, 0, 1, 0, 0, 1, // top row: literal 1 2 1 (padded), one of 0, end of picture
    };
    const std::uint32_t offset = 14 + 40 + 3 * 4;
    std::vector<std::uint8_t> file(offset, 0);
    auto put32 = [&](std::size_t at, std::uint32_t value) { std::memcpy(file.data() + at, &value, 4); };
    file[0] = 'B', file[1] = 'M';
    put32(2, offset + std::uint32_t(runs.size()));
    put32(10, offset);
    put32(14, 40);
    put32(18, 4);
    put32(22, 2);
    file[26] = 1, file[28] = 8;
    put32(30, BI_RLE8);
    put32(46, 3);
    const std::uint8_t palette[] = {0, 0, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0}; // black, red, blue
    std::memcpy(file.data() + 54, palette, sizeof palette);
    file.insert(file.end(), runs.begin(), runs.end());
    return file;
}

TEST_F(FormatDecoderTest, RunLengthBmpExpandsToItsPaletteIndices)
{
    const auto data = RleBmp();
    BmpDecoder decoder(data);
    const DecodedPage page = decoder.Decode({});
    ASSERT_EQ(page.dib.Bits(), 8);
    const std::vector<int> top(page.dib.TopRow(0), page.dib.TopRow(0) + 4);
    const std::vector<int> bottom(page.dib.TopRow(1), page.dib.TopRow(1) + 4);
    EXPECT_EQ(top, (std::vector<int>{1, 2, 1, 0}));
    EXPECT_EQ(bottom, (std::vector<int>{1, 1, 1, 2}));
    EXPECT_EQ(page.dib.Colors()[2].rgbBlue, 255);
    const std::vector<std::uint8_t> cut(data.begin(), data.end() - 6);
    EXPECT_THROW(BmpDecoder(cut).Decode({}), CodecError);
}

} // namespace
} // namespace codecs
