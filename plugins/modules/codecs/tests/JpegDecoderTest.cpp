// JPEG decoding checked against djpeg of libjpeg-turbo on real photographs
// and camera pictures, at full size and through each DCT reduction.

#include "plugins/modules/codecs/CodecError.h"
#include "plugins/modules/codecs/jpeg/JpegDecoder.h"
#include "plugins/modules/codecs/tests/ReferenceDecode.h"

#include "imaging/testing/Photographs.h"

#include <gtest/gtest.h>

namespace codecs {
namespace {

using testing::LargestDifference;
using testing::ReadFile;
using testing::ReferenceFromTool;

const std::filesystem::path Fixtures = KORVANE_CAMERA_FIXTURES;

TEST(JpegDecoderTest, EveryReductionMatchesDjpeg)
{
    const auto photographs = testsupport::Photographs();
    ASSERT_FALSE(photographs.empty());
    const std::filesystem::path file = photographs.front();
    const auto data = ReadFile(file);
    JpegDecoder decoder(data);
    const PageFacts facts = decoder.Page(0);
    for (int denominator : {1, 2, 4, 8}) {
        SCOPED_TRACE(denominator);
        DecodeRequest request;
        request.wantedWidth = (facts.width + denominator - 1) / denominator;
        request.wantedHeight = (facts.height + denominator - 1) / denominator;
        const DecodedPage page = decoder.Decode(request);
        const auto reference =
            ReferenceFromTool({"djpeg", "-scale", "1/" + std::to_string(denominator), "-pnm", file.string()});
        ASSERT_TRUE(reference);
        EXPECT_EQ(LargestDifference(page.dib, *reference), 0);
    }
}

TEST(JpegDecoderTest, CameraPicturesMatchDjpegAndCarryTheirMetadata)
{
    for (const char* name : {"canon-powershot-s40.jpg", "nikon-d2h-gps-iptc-xmp.jpg", "bush-dog-iptc-xmp.jpg"}) {
        SCOPED_TRACE(name);
        const auto data = ReadFile(Fixtures / name);
        JpegDecoder decoder(data);
        const DecodedPage page = decoder.Decode({});
        const auto reference = ReferenceFromTool({"djpeg", "-pnm", (Fixtures / name).string()});
        ASSERT_TRUE(reference);
        EXPECT_EQ(LargestDifference(page.dib, *reference), 0);
        const MetadataBlocks& metadata = decoder.Metadata();
        ASSERT_GE(metadata.exif.size(), 8u);
        EXPECT_TRUE(metadata.exif[0] == 'I' || metadata.exif[0] == 'M');
        EXPECT_EQ(std::vector<std::uint8_t>(data.begin() + std::ptrdiff_t(metadata.exifFileOffset),
                                            data.begin() + std::ptrdiff_t(metadata.exifFileOffset + 8)),
                  std::vector<std::uint8_t>(metadata.exif.begin(), metadata.exif.begin() + 8));
    }
    const auto tagged = ReadFile(Fixtures / "bush-dog-iptc-xmp.jpg");
    JpegDecoder decoder(tagged);
    EXPECT_NE(decoder.Metadata().xmp.find("<x:xmpmeta"), std::string::npos);
    ASSERT_GE(decoder.Metadata().iptc.size(), 5u);
    EXPECT_EQ(decoder.Metadata().iptc[0], 0x1C); // an IIM dataset tag
}

TEST(JpegDecoderTest, TheExifThumbnailServesSmallRequestsOnly)
{
    const auto data = ReadFile(Fixtures / "canon-powershot-s40.jpg");
    JpegDecoder decoder(data);
    DecodeRequest small;
    small.embeddedPreviewAllowed = true;
    small.wantedWidth = 80;
    small.wantedHeight = 60;
    const DecodedPage preview = decoder.Decode(small);
    EXPECT_TRUE(preview.fromEmbeddedPreview);
    EXPECT_LT(preview.dib.Width(), decoder.Page(0).width);

    DecodeRequest large = small;
    large.wantedWidth = decoder.Page(0).width;
    large.wantedHeight = decoder.Page(0).height;
    EXPECT_FALSE(decoder.Decode(large).fromEmbeddedPreview);
}

TEST(JpegDecoderTest, TruncatedAndForeignDataFailWithTheirCodes)
{
    const auto data = ReadFile(Fixtures / "canon-powershot-s40.jpg");
    const std::vector<std::uint8_t> half(data.begin(), data.begin() + std::ptrdiff_t(data.size() / 2));
    JpegDecoder decoder(half);
    try {
        decoder.Decode({});
        FAIL() << "a truncated file decoded";
    } catch (const CodecError& error) {
        EXPECT_EQ(error.Status(), CodecStatus::Truncated);
    }
    const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 13, 10, 26, 10};
    try {
        JpegDecoder foreign(png);
        FAIL() << "PNG bytes taken for a JPEG";
    } catch (const CodecError& error) {
        EXPECT_EQ(error.Status(), CodecStatus::NotThisFormat);
    }
}

} // namespace
} // namespace codecs
