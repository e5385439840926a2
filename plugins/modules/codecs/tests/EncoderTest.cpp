// Our encoders write a real photograph with real metadata; programs written
// elsewhere read the files back: OpenCV's imread and djpeg/dwebp for the
// pixels, exiftool for the metadata.

#ifdef KORVANE_OPENCV_YARDSTICK

#include "plugins/modules/codecs/encode/BmpEncoder.h"
#include "plugins/modules/codecs/encode/JpegEncoder.h"
#include "plugins/modules/codecs/encode/PngEncoder.h"
#include "plugins/modules/codecs/encode/TiffWriter.h"
#include "plugins/modules/codecs/encode/WebpEncoder.h"
#include "plugins/modules/codecs/jpeg/JpegDecoder.h"
#include "plugins/modules/codecs/jpeg/JpegMarkers.h"
#include "plugins/modules/codecs/tests/OpenCvReference.h"
#include "platform/sync/tests/TempDir.h"

#include "imaging/testing/Photographs.h"
#include "imaging/testing/RunProgram.h"

#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdlib>
#include <fstream>
#include <functional>

namespace codecs {
namespace {

namespace fs = std::filesystem;
using testing::LargestDifference;
using testing::ReadFile;
using testing::ReferenceFromMat;
using testing::ReferenceFromTool;

const fs::path Fixtures = KORVANE_CAMERA_FIXTURES;
const fs::path Profile = "/usr/share/color/icc/ghostscript/srgb.icc";

// What exiftool prints for the tag, without a newline; empty when the file has none.
std::string ExifTool(const std::string& tag, const fs::path& file)
{
    std::string value = testsupport::RunProgram({"exiftool", "-s3", "-" + tag, file.string()}).value_or("");
    while (!value.empty() && value.back() == '\n')
        value.pop_back();
    return value;
}

class EncoderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        temporary_ = new TempDir;
        folder_ = temporary_->Path();
        const auto photographs = testsupport::Photographs();
        ASSERT_FALSE(photographs.empty());
        const auto data = ReadFile(photographs.front());
        DecodeRequest eighth;
        eighth.wantedWidth = 1;
        eighth.wantedHeight = 1;
        photograph_ = new PackedDib(JpegDecoder(data).Decode(eighth).dib);
        // EXIF of a camera, IPTC and XMP of a news picture, a real profile and a comment.
        metadata_.exif = ReadJpegMetadata(ReadFile(Fixtures / "canon-powershot-s40.jpg")).exif;
        const MetadataBlocks news = ReadJpegMetadata(ReadFile(Fixtures / "bush-dog-iptc-xmp.jpg"));
        metadata_.iptc = news.iptc;
        metadata_.xmp = news.xmp;
        metadata_.icc = ReadFile(Profile);
        metadata_.comment = "written by the test";
    }
    static void TearDownTestSuite()
    {
        delete photograph_;
        delete temporary_;
    }

    static EncodeSource Source(const PackedDib& dib) { return EncodeSource(dib.Data(), dib.TopRow(dib.Height() - 1)); }

    static fs::path Write(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        const fs::path file = folder_ / name;
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return file;
    }

    static inline TempDir* temporary_ = nullptr;
    static inline fs::path folder_;
    static inline PackedDib* photograph_ = nullptr;
    static inline MetadataBlocks metadata_;
};

TEST_F(EncoderTest, JpegIsCloseToTheOriginalAndCarriesEveryBlock)
{
    JpegSettings settings;
    settings.quality = 95;
    settings.subsampling = 0;
    const fs::path file = Write("photo.jpg", EncodeJpeg(Source(*photograph_), settings, metadata_));
    const auto decoded = ReferenceFromTool({"djpeg", "-pnm", file.string()});
    ASSERT_TRUE(decoded);
    const int difference = LargestDifference(*photograph_, *decoded);
    EXPECT_GE(difference, 0);
    EXPECT_LE(difference, 40);
    EXPECT_EQ(ExifTool("EXIF:Make", file), "Canon");
    EXPECT_EQ(ExifTool("IPTC:Headline", file), "BUSH");
    EXPECT_EQ(ExifTool("XMP-photoshop:Headline", file), "BUSH");
    EXPECT_EQ(ExifTool("ProfileDescription", file), "Artifex Software sRGB ICC Profile");
    EXPECT_EQ(ExifTool("Comment", file), "written by the test");
    EXPECT_EQ(ExifTool("YCbCrSubSampling", file).substr(0, 10), "YCbCr4:4:4");
}

struct LosslessCase {
    const char* name;
    std::function<std::vector<std::uint8_t>(const EncodeSource&, const MetadataBlocks&)> encode;
    std::vector<const char*> tagsCarried; // exiftool tags that must come back
};

const LosslessCase LosslessCases[] = {
    {"photo.png", [](const EncodeSource& s, const MetadataBlocks& m) { return EncodePng(s, 6, m); },
     {"EXIF:Make", "XMP-photoshop:Headline", "ProfileDescription", "Comment"}},
    {"photo.tif",
     [](const EncodeSource& s, const MetadataBlocks& m) {
         TiffWriter writer;
         writer.AddPage(s, TiffCompression::Lzw, m);
         return writer.Finish();
     },
     {"IPTC:Headline", "XMP-photoshop:Headline", "ProfileDescription"}},
    {"photo.webp", [](const EncodeSource& s, const MetadataBlocks& m) { return EncodeWebp(s, {100, true}, m); },
     {"EXIF:Make", "XMP-photoshop:Headline", "ProfileDescription"}},
    {"photo.bmp", [](const EncodeSource& s, const MetadataBlocks&) { return EncodeBmp(s); }, {}},
};

TEST_F(EncoderTest, LosslessFormatsGiveBackEverySampleAndTheirBlocks)
{
    for (const LosslessCase& c : LosslessCases) {
        SCOPED_TRACE(c.name);
        const fs::path file = Write(c.name, c.encode(Source(*photograph_), metadata_));
        const cv::Mat read = cv::imread(file.string(), cv::IMREAD_UNCHANGED);
        ASSERT_FALSE(read.empty());
        EXPECT_EQ(LargestDifference(*photograph_, ReferenceFromMat(read)), 0);
        for (const char* tag : c.tagsCarried)
            EXPECT_NE(ExifTool(tag, file), "") << tag;
        EXPECT_EQ(ExifTool("ProfileDescription", file) == "Artifex Software sRGB ICC Profile",
                  std::string(c.name) != "photo.bmp");
    }
}

TEST_F(EncoderTest, PalettesAlphaAndPagesSurviveTheirFormats)
{
    // An 8-bit picture with a colour table of its own and a BGRA picture whose alpha falls across it.
    PackedDib palette(64, 32, 8);
    for (int i = 0; i < 256; ++i)
        palette.Colors()[i] = RGBQUAD{BYTE(i), BYTE(255 - i), BYTE(i * 7), 0};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            palette.TopRow(y)[x] = std::uint8_t(x * 4 + y);
    PackedDib alpha(64, 32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            std::uint8_t* p = alpha.TopRow(y) + 4 * x;
            p[0] = std::uint8_t(x * 4), p[1] = std::uint8_t(y * 8), p[2] = 200, p[3] = std::uint8_t(255 - x * 4);
        }
    const MetadataBlocks none;
    for (const auto* dib : {&palette, &alpha}) {
        const fs::path png = Write("picture.png", EncodePng(Source(*dib), 9, none));
        const fs::path bmp = Write("picture.bmp", EncodeBmp(Source(*dib)));
        for (const fs::path& file : {png, bmp}) {
            SCOPED_TRACE(file.filename().string() + std::to_string(dib->Bits()));
            const cv::Mat read = cv::imread(file.string(), cv::IMREAD_UNCHANGED);
            ASSERT_FALSE(read.empty());
            EXPECT_EQ(LargestDifference(*dib, ReferenceFromMat(read)), 0);
        }
    }
    TiffWriter writer;
    writer.AddPage(Source(*photograph_), TiffCompression::Deflate, none);
    writer.AddPage(Source(alpha), TiffCompression::None, none);
    const fs::path pages = Write("pages.tif", writer.Finish());
    std::vector<cv::Mat> read;
    ASSERT_TRUE(cv::imreadmulti(pages.string(), read, cv::IMREAD_UNCHANGED));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(LargestDifference(*photograph_, ReferenceFromMat(read[0])), 0);
    // OpenCV reads alpha TIFFs through libtiff's RGBA interface, which multiplies the colours by alpha.
    cv::Mat premultiplied = read[1].clone();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            const std::uint8_t* p = alpha.TopRow(y) + 4 * x;
            for (int c = 0; c < 3; ++c)
                premultiplied.at<cv::Vec4b>(y, x)[c] = std::uint8_t((p[c] * p[3] + 127) / 255);
            premultiplied.at<cv::Vec4b>(y, x)[3] = p[3];
        }
    EXPECT_LE(cv::norm(read[1], premultiplied, cv::NORM_INF), 1.0);
}

} // namespace
} // namespace codecs

#endif
