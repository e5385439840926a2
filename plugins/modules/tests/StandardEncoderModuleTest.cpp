// The standard-formats module's encoder half driven through its entries, as
// the host drives it; the files are read back by djpeg and OpenCV.

#include "plugins/host/contract/AplContract.h"
#include "plugins/modules/codecs/tests/ReferenceDecode.h"
#include "platform/sync/tests/TempDir.h"
#include "plugins/modules/tests/LoadedModule.h"

#include "imaging/testing/RunProgram.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

#ifdef KORVANE_OPENCV_YARDSTICK
#include <opencv2/imgcodecs.hpp>
#endif

namespace modules {
namespace {

namespace fs = std::filesystem;
using codecs::testing::LargestDifference;
using codecs::testing::ReferenceFromTool;

constexpr std::uint32_t Jpeg = APL_FORMAT_ID('J', 'P', 'G', 0);
constexpr std::uint32_t Png = APL_FORMAT_ID('P', 'N', 'G', 0);
constexpr std::uint32_t Tiff = APL_FORMAT_ID('T', 'I', 'F', 'F');

// A 24-bit packed DIB of colour bands, bottom-up.
struct Picture {
    std::vector<std::uint8_t> block;
    IEP_Page page{};

    Picture(int width, int height)
    {
        const int stride = (width * 3 + 3) / 4 * 4;
        block.resize(40 + std::size_t(stride) * std::size_t(height));
        APL_BitmapInfoHeader header{40, width, height, 1, 24, 0, std::uint32_t(stride * height), 0, 0, 0, 0};
        std::memcpy(block.data(), &header, sizeof header);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                std::uint8_t* pixel = block.data() + 40 + std::size_t(y) * std::size_t(stride) + std::size_t(x) * 3;
                pixel[0] = std::uint8_t(x * 255 / width), pixel[1] = std::uint8_t(y * 255 / height), pixel[2] = 128;
            }
        page.header = reinterpret_cast<const APL_BitmapInfoHeader*>(block.data());
        page.bits = block.data() + 40;
        page.pixelFormat = APL_PIXELS_BGR24;
        page.minusOne52 = -1;
    }
};

class StandardEncoderModuleTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(module_.Loaded()); }

    template <class Entry>
    Entry Get(const char* name)
    {
        auto entry = module_.Get<Entry>(name);
        EXPECT_NE(entry, nullptr) << name;
        return entry;
    }

    testing::LoadedModule module_{"qelstd.apl"};
    TempDir temporary_;
    const fs::path folder_ = temporary_.Path();
};

TEST_F(StandardEncoderModuleTest, TheHostsThumbnailSettingsEncodeIntoAnAllocatedBuffer)
{
    auto defaults = Get<IEP_GetDefaultEncodeParams_t>("IEP_GetDefaultEncodeParams");
    std::uint32_t size = 0;
    ASSERT_EQ(defaults(Jpeg, &size, nullptr), APL_OK);
    EXPECT_EQ(size, 36u);
    ASSERT_EQ(defaults(Png, &size, nullptr), APL_OK);
    EXPECT_EQ(size, 12u);

    auto encode = Get<IEP_ImageEncodeToBufferW_t>("IEP_ImageEncodeToBufferW");
    const std::uint32_t thumbnailSettings[9] = {36, 0, 90, 2, 1, 85, 2, 0, 0};
    const Picture picture(160, 120);
    void* buffer = nullptr;
    std::uint32_t count = 0;
    const IEP_BufferTarget target{0, Jpeg, nullptr, &buffer, &count};
    ASSERT_EQ(encode(&target, thumbnailSettings, nullptr, &picture.page, nullptr), APL_OK);
    ASSERT_NE(buffer, nullptr);
    const fs::path file = folder_ / "thumbnail.jpg";
    {
        std::FILE* out = std::fopen(file.c_str(), "wb");
        std::fwrite(buffer, 1, count, out);
        std::fclose(out);
    }
    const auto decoded = ReferenceFromTool({"djpeg", "-pnm", file.string()});
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 160);
    EXPECT_EQ(decoded->height, 120);

    // A caller's buffer that is too small learns the size it needs.
    std::vector<std::uint8_t> small(16);
    void* given = small.data();
    std::uint32_t capacity = std::uint32_t(small.size());
    const IEP_BufferTarget tooSmall{0, Jpeg, nullptr, &given, &capacity};
    EXPECT_EQ(encode(&tooSmall, thumbnailSettings, nullptr, &picture.page, nullptr), IEP_ERROR_BUFFER_TOO_SMALL);
    EXPECT_EQ(capacity, count);
    std::free(buffer);
}

TEST_F(StandardEncoderModuleTest, FilesReplaceTheirTargetWholeAndKeepItsPermissions)
{
    auto encode = Get<IEP_ImageEncodeW_t>("IEP_ImageEncodeW");
    const fs::path file = folder_ / "picture.png";
    std::fclose(std::fopen(file.c_str(), "wb"));
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);
    const std::u16string path = file.u16string();
    const IEP_Target target{0, Png, path.c_str()};
    const Picture picture(50, 30);
    ASSERT_EQ(encode(&target, nullptr, nullptr, &picture.page, nullptr), APL_OK);
    struct stat facts;
    ASSERT_EQ(stat(file.c_str(), &facts), 0);
    EXPECT_EQ(facts.st_mode & 0777, 0640u);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1); // no temporary left
#ifdef KORVANE_OPENCV_YARDSTICK
    const cv::Mat read = cv::imread(file.string(), cv::IMREAD_UNCHANGED);
    ASSERT_EQ(read.cols, 50);
    EXPECT_EQ(read.at<cv::Vec3b>(29, 49), (cv::Vec3b(49 * 255 / 50, 0, 128))); // the bottom row is the DIB's first
#endif

    // A cancelled encode leaves the earlier file as it was.
    const auto before = codecs::testing::ReadFile(file);
    const IEP_Progress cancel{[](void*, std::int32_t, std::uint32_t) { return 0; }, nullptr};
    const Picture other(20, 20);
    EXPECT_LT(encode(&target, nullptr, nullptr, &other.page, &cancel), 0);
    EXPECT_EQ(codecs::testing::ReadFile(file), before);
}

TEST_F(StandardEncoderModuleTest, NewFilesGetThePermissionsTheUmaskAllows)
{
    auto encode = Get<IEP_ImageEncodeW_t>("IEP_ImageEncodeW");
    const mode_t before = umask(027);
    const fs::path file = folder_ / "new.bmp";
    const std::u16string path = file.u16string();
    const IEP_Target target{0, APL_FORMAT_ID('B', 'M', 'P', 0), path.c_str()};
    const Picture picture(8, 8);
    const std::int32_t answer = encode(&target, nullptr, nullptr, &picture.page, nullptr);
    umask(before);
    ASSERT_EQ(answer, APL_OK);
    struct stat facts;
    ASSERT_EQ(stat(file.c_str(), &facts), 0);
    EXPECT_EQ(facts.st_mode & 0777, 0640u);
}

TEST_F(StandardEncoderModuleTest, TiffTakesSeveralPagesAndJpegSaysItHasNone)
{
    auto start = Get<IEP_ImageEncodeStartW_t>("IEP_ImageEncodeStartW");
    auto page = Get<IEP_ImageEncodePageW_t>("IEP_ImageEncodePageW");
    auto finish = Get<IEP_ImageEncodeFinish_t>("IEP_ImageEncodeFinish");
    const std::u16string jpegPath = (folder_ / "none.jpg").u16string();
    const IEP_Target jpeg{0, Jpeg, jpegPath.c_str()};
    void* handle = nullptr;
    EXPECT_EQ(start(1, &jpeg, nullptr, &handle), -4);

    const fs::path file = folder_ / "pages.tif";
    const std::u16string tiffPath = file.u16string();
    const IEP_Target tiff{0, Tiff, tiffPath.c_str()};
    ASSERT_EQ(start(1, &tiff, nullptr, &handle), APL_OK);
    const Picture first(40, 30), second(20, 10);
    ASSERT_EQ(page(handle, 0, nullptr, &first.page, nullptr), APL_OK);
    ASSERT_EQ(page(handle, 1, nullptr, &second.page, nullptr), APL_OK);
    ASSERT_EQ(finish(handle, nullptr), APL_OK);
    const auto info = testsupport::RunProgram({"tiffinfo", file.string()});
    ASSERT_TRUE(info);
    EXPECT_NE(info->find("Image Width: 40 Image Length: 30"), std::string::npos);
    EXPECT_NE(info->find("Image Width: 20 Image Length: 10"), std::string::npos);
}

TEST_F(StandardEncoderModuleTest, PixelFormatsFitTheCallersCapacity)
{
    auto formats = Get<IEP_GetValidPixelFormats_t>("IEP_GetValidPixelFormats");
    std::int32_t codes[IEP_PIXEL_FORMAT_CAPACITY];
    std::uint32_t count = IEP_PIXEL_FORMAT_CAPACITY;
    ASSERT_EQ(formats(Jpeg, nullptr, &count, codes), APL_OK);
    EXPECT_EQ(std::vector<std::int32_t>(codes, codes + count),
              (std::vector<std::int32_t>{APL_PIXELS_BGR24, APL_PIXELS_GREY8}));
    count = 1;
    EXPECT_LT(formats(Png, nullptr, &count, codes), 0);
}

} // namespace
} // namespace modules
