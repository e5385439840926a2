// HEIF and AVIF files made by heif-enc from a camera picture, decoded by us
// and by heif-convert (whose PNG OpenCV reads): the same pixels, the camera's
// EXIF carried over, and the thumbnail heif-enc embeds serving small requests.

#ifdef KORVANE_OPENCV_YARDSTICK

#include "plugins/modules/codecs/heif/HeifDecoder.h"
#include "plugins/modules/codecs/tests/OpenCvReference.h"
#include "platform/sync/tests/TempDir.h"

#include "imaging/testing/RunProgram.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace codecs {
namespace {

namespace fs = std::filesystem;
using testing::LargestDifference;
using testing::ReadFile;
using testing::ReferenceFromMat;

const fs::path Fixtures = KORVANE_CAMERA_FIXTURES;

class HeifDecoderTest : public ::testing::TestWithParam<const char*> {
protected:
    TempDir temporary_;
    const fs::path folder_ = temporary_.Path();
};

TEST_P(HeifDecoderTest, MatchesHeifConvertAndKeepsTheCamerasExif)
{
    const bool avif = std::string(GetParam()) == "avif";
    const fs::path file = folder_ / (std::string("picture.") + GetParam());
    std::vector<std::string> encode = {"heif-enc", "-q", "60", "-t", "96", "-o", file.string(),
                                       (Fixtures / "canon-powershot-s40.jpg").string()};
    if (avif)
        encode.insert(encode.begin() + 1, "-A");
    ASSERT_TRUE(testsupport::RunProgram(encode));
    const fs::path png = folder_ / "reference.png";
    ASSERT_TRUE(testsupport::RunProgram({"heif-convert", file.string(), png.string()}));
    const cv::Mat reference = cv::imread(png.string(), cv::IMREAD_COLOR);
    ASSERT_FALSE(reference.empty());

    const auto data = ReadFile(file);
    EXPECT_EQ(IsAvif(data), avif);
    EXPECT_EQ(IsHeic(data), !avif);
    HeifDecoder decoder(data);
    EXPECT_TRUE(decoder.Upright());
    const DecodedPage page = decoder.Decode({});
    EXPECT_FALSE(page.fromEmbeddedPreview);
    EXPECT_EQ(LargestDifference(page.dib, ReferenceFromMat(reference)), 0);
    ASSERT_GE(decoder.Metadata().exif.size(), 8u);
    EXPECT_EQ(decoder.Metadata().exif[0], 'I'); // the Canon's EXIF is little-endian

    DecodeRequest small;
    small.embeddedPreviewAllowed = true;
    small.wantedWidth = 64;
    small.wantedHeight = 48;
    const DecodedPage preview = decoder.Decode(small);
    EXPECT_TRUE(preview.fromEmbeddedPreview);
    EXPECT_LE(preview.dib.Width(), 96);
}

INSTANTIATE_TEST_SUITE_P(Brands, HeifDecoderTest, ::testing::Values("heic", "avif"));

} // namespace
} // namespace codecs

#endif
