// Lossless formats decoded by our codecs and by OpenCV's imread from the same
// files, which OpenCV wrote from a real photograph in set-up: every sample must
// agree, in every layout the format offers.

#ifdef KORVANE_OPENCV_YARDSTICK

#include "plugins/modules/codecs/bmp/BmpDecoder.h"
#include "plugins/modules/codecs/j2k/J2kDecoder.h"
#include "plugins/modules/codecs/png/PngDecoder.h"
#include "plugins/modules/codecs/tiff/TiffDecoder.h"
#include "plugins/modules/codecs/webp/WebpDecoder.h"
#include "plugins/modules/codecs/tests/OpenCvReference.h"
#include "platform/sync/tests/TempDir.h"

#include "imaging/testing/Photographs.h"
#include "imaging/testing/RunProgram.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <cstdlib>
#include <functional>
#include <memory>

namespace codecs {
namespace {

namespace fs = std::filesystem;
using testing::LargestDifference;
using testing::ReadFile;
using testing::ReferenceFromMat;

struct Case {
    const char* name;
    const char* extension;
    std::function<cv::Mat(const cv::Mat& bgr)> layout;
    std::function<std::unique_ptr<PictureDecoder>(std::span<const std::uint8_t>)> open;
    int bits; // of the DIB we deliver
    std::vector<int> writeParameters = {};
};

cv::Mat Same(const cv::Mat& bgr) { return bgr; }

cv::Mat Grey(const cv::Mat& bgr)
{
    cv::Mat grey;
    cv::cvtColor(bgr, grey, cv::COLOR_BGR2GRAY);
    return grey;
}

// Alpha falling from opaque at the left to clear at the right.
cv::Mat WithAlpha(const cv::Mat& bgr)
{
    cv::Mat bgra;
    cv::cvtColor(bgr, bgra, cv::COLOR_BGR2BGRA);
    for (int y = 0; y < bgra.rows; ++y)
        for (int x = 0; x < bgra.cols; ++x)
            bgra.at<cv::Vec4b>(y, x)[3] = cv::saturate_cast<std::uint8_t>(255 - x * 255 / bgra.cols);
    return bgra;
}

cv::Mat SixteenBits(const cv::Mat& bgr)
{
    cv::Mat wide;
    bgr.convertTo(wide, CV_16UC3, 257.0);
    return wide;
}

template <class Decoder>
std::unique_ptr<PictureDecoder> OpenAs(std::span<const std::uint8_t> data)
{
    return std::make_unique<Decoder>(data);
}

const Case Cases[] = {
    {"png-bgr", ".png", Same, OpenAs<PngDecoder>, 24},
    {"png-grey", ".png", Grey, OpenAs<PngDecoder>, 8},
    {"png-alpha", ".png", WithAlpha, OpenAs<PngDecoder>, 32},
    {"png-16-bit", ".png", SixteenBits, OpenAs<PngDecoder>, 24},
    {"tiff-bgr", ".tiff", Same, OpenAs<TiffDecoder>, 24},
    {"tiff-grey", ".tiff", Grey, OpenAs<TiffDecoder>, 24},
    {"tiff-16-bit", ".tiff", SixteenBits, OpenAs<TiffDecoder>, 24},
    {"webp-lossless", ".webp", Same, OpenAs<WebpDecoder>, 24, {cv::IMWRITE_WEBP_QUALITY, 101}},
    {"bmp-bgr", ".bmp", Same, OpenAs<BmpDecoder>, 24},
    {"bmp-grey", ".bmp", Grey, OpenAs<BmpDecoder>, 8},
    {"jp2-bgr", ".jp2", Same, OpenAs<J2kDecoder>, 24},
    {"jp2-grey", ".jp2", Grey, OpenAs<J2kDecoder>, 8},
    {"jp2-alpha", ".jp2", WithAlpha, OpenAs<J2kDecoder>, 32},
};

class LosslessDecoderTest : public ::testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite()
    {
        temporary_ = new TempDir;
        folder_ = temporary_->Path();
        const auto photographs = testsupport::Photographs();
        ASSERT_FALSE(photographs.empty());
        const fs::path small = folder_ / "small.ppm";
        ASSERT_TRUE(testsupport::RunProgram(
            {"djpeg", "-scale", "1/8", "-outfile", small.string(), photographs.front().string()}));
        photograph_ = cv::imread(small.string(), cv::IMREAD_COLOR);
        ASSERT_FALSE(photograph_.empty());
    }
    static void TearDownTestSuite()
    {
        delete temporary_;
    }

    static inline TempDir* temporary_ = nullptr;
    static inline fs::path folder_;
    static inline cv::Mat photograph_;
};

TEST_P(LosslessDecoderTest, EverySampleMatchesOpenCv)
{
    const Case& c = GetParam();
    const fs::path file = folder_ / (std::string(c.name) + c.extension);
    ASSERT_TRUE(cv::imwrite(file.string(), c.layout(photograph_), c.writeParameters));
    cv::Mat reference = cv::imread(file.string(), cv::IMREAD_UNCHANGED);
    if (reference.depth() == CV_16U)
        reference.convertTo(reference, CV_8U, 1.0 / 257.0);
    const auto data = ReadFile(file);
    const auto decoder = c.open(data);
    const DecodedPage page = decoder->Decode({});
    EXPECT_EQ(LargestDifference(page.dib, ReferenceFromMat(reference)), 0);
    EXPECT_EQ(page.dib.Bits(), c.bits);
}

// Fewer resolution levels give a picture of at least the wanted size, close to the full one reduced.
TEST_F(LosslessDecoderTest, Jpeg2000DecodesFewerLevelsForSmallerSizes)
{
    const fs::path file = folder_ / "levels.jp2";
    ASSERT_TRUE(cv::imwrite(file.string(), photograph_));
    const auto data = ReadFile(file);
    J2kDecoder decoder(data);
    DecodeRequest quarter;
    quarter.wantedWidth = photograph_.cols / 4;
    quarter.wantedHeight = photograph_.rows / 4;
    const DecodedPage page = decoder.Decode(quarter);
    EXPECT_EQ(page.dib.Width(), (photograph_.cols + 3) / 4);
    EXPECT_EQ(page.dib.Height(), (photograph_.rows + 3) / 4);
    cv::Mat reduced;
    cv::resize(photograph_, reduced, cv::Size(page.dib.Width(), page.dib.Height()), 0, 0, cv::INTER_AREA);
    const int difference = LargestDifference(page.dib, ReferenceFromMat(reduced));
    EXPECT_GE(difference, 0);
    EXPECT_LT(difference, 128); // the same picture, filtered differently
}

INSTANTIATE_TEST_SUITE_P(Formats, LosslessDecoderTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
} // namespace codecs

#endif
