#include "imaging/dib/DIB.h"
#include "imaging/dib/DIBFactory.h"
#include "imaging/dib/ImagingTrace.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/dib/PixelMemory.h"
#include "imaging/swap/BitmapSwapFile.h"
#include "platform/fs/PrivateTempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::u16string& path)
{
    return std::string(path.begin(), path.end());
}

std::vector<std::uint8_t> ReadBytes(const std::u16string& path)
{
    std::ifstream in(Utf8(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const std::u16string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(Utf8(path), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::vector<std::uint8_t> Wide(const std::string& text)
{
    std::vector<std::uint8_t> out;
    for (char c : text) {
        out.push_back(static_cast<std::uint8_t>(c));
        out.push_back(0);
    }
    return out;
}

void FillPattern(CDIB& dib, int seed)
{
    for (std::int32_t i = 0; i < dib.GetHeight(); ++i) {
        BYTE* row = dib.GetRow(i);
        for (std::int32_t x = 0; x < dib.GetStride(); ++x)
            row[x] = static_cast<BYTE>(seed + i * 31 + x * 7);
    }
}

class BitmapSwapFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        CDIBFactory::CreateInstance();
        factory = CDIBFactory::GetInstance();
        CDIBFactory::SetPixelMemoryBudget(1ull << 30);
        SetImagingTraceSink([](std::string_view) {});
        path = MakeBitmapSwapFile();
        ASSERT_FALSE(path.empty());
    }
    void TearDown() override
    {
        std::filesystem::remove(Utf8(path));
        SetImagingTraceSink({});
        PixelMemory::SetLargestBlock(0);
        factory.reset();
        CDIBFactory::DestroyInstance();
    }

    std::shared_ptr<CDIBFactory> factory;
    std::u16string path;
};

struct RoundTripCase {
    std::int32_t width;
    std::int32_t height;
    int bits;
    bool grey;
    int format;
    std::string header;
};

class SwapRoundTrip : public BitmapSwapFileTest, public testing::WithParamInterface<RoundTripCase> {};

TEST_P(SwapRoundTrip, RowsComeBackExactlyWithTheirStride)
{
    const RoundTripCase& c = GetParam();
    CDIBPtr original = factory->GetDIB(c.width, c.height, c.bits, 0, nullptr, nullptr, c.grey);
    ASSERT_TRUE(original.IsValid());
    FillPattern(*original, c.bits);
    ASSERT_TRUE(WriteDIBToDiskFile(original, path));

    const auto bytes = ReadBytes(path);
    const auto header = Wide(c.header);
    ASSERT_GE(bytes.size(), header.size());
    EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin()));
    EXPECT_EQ(bytes.size(), header.size() + std::size_t(c.height) * original->GetStride());

    CDIBPtr back = GetDIBFromDiskFile(path);
    ASSERT_TRUE(back.IsValid());
    EXPECT_EQ(back->GetPixelFormat(), c.format);
    EXPECT_EQ(back->GetStride(), original->GetStride());
    EXPECT_EQ(back->IsPadded(), original->IsPadded());
    for (std::int32_t i = 0; i < c.height; ++i)
        EXPECT_EQ(0, std::memcmp(back->GetRow(i), original->GetRow(i), original->GetStride())) << "row " << i;
    EXPECT_EQ(ReadBytes(path), bytes) << "reading must leave the file as it was";
}

INSTANTIATE_TEST_SUITE_P(Formats, SwapRoundTrip,
    testing::Values(RoundTripCase{640, 3, 24, false, PF_BGR24, "640;3;24;1920;"},
                    RoundTripCase{7, 4, 24, false, PF_BGR24, "7;4;24;24;"},
                    RoundTripCase{5, 3, 32, false, PF_BGRA32, "5;3;32;32;"},
                    RoundTripCase{3, 5, 64, false, PF_RGBA64, "3;5;64;24;"},
                    RoundTripCase{9, 2, 8, false, PF_GREY8, "9;2;8;12;"}));

TEST_F(BitmapSwapFileTest, GreyBitmapReturnsWithTheRampWhateverTableItHad)
{
    std::vector<RGBQUAD> table(256);
    for (int i = 0; i < 256; ++i)
        table[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
    table[0].rgbReserved = 99; // still grey, but not the table we get back
    CDIBPtr original = factory->GetDIB(4, 4, 8, 256, table.data());
    ASSERT_EQ(original->GetPixelFormat(), PF_GREY8);
    ASSERT_TRUE(WriteDIBToDiskFile(original, path));
    CDIBPtr back = GetDIBFromDiskFile(path);
    ASSERT_TRUE(back.IsValid());
    ASSERT_EQ(back->GetColorCount(), 256u);
    for (int i = 0; i < 256; ++i) {
        const RGBQUAD e = back->GetColorTable()[i];
        EXPECT_TRUE(e.rgbBlue == i && e.rgbGreen == i && e.rgbRed == i && e.rgbReserved == 0) << i;
    }
}

TEST_F(BitmapSwapFileTest, UnparkableFormatsLeaveNoFile)
{
    std::vector<RGBQUAD> colours(256, RGBQUAD{10, 200, 30, 0});
    const CDIBPtr refused[] = {
        factory->GetDIB(4, 4, 16),                           // 5-5-5
        factory->GetDIB(4, 4, 8, 256, colours.data()),       // colour palette
        factory->GetDIB(4, 4, 16, 0, nullptr, nullptr, true), // 16-bit grey
        CDIBPtr(),
    };
    for (const CDIBPtr& dib : refused) {
        WriteBytes(path, {1, 2, 3});
        EXPECT_FALSE(WriteDIBToDiskFile(dib, path));
        EXPECT_FALSE(std::filesystem::exists(Utf8(path)));
    }
}

TEST_F(BitmapSwapFileTest, FileOfBandedBitmapStepsByTheFileStride)
{
    factory->SetBandingSwitch(true);
    // One block of 200000 rows of 24 bytes does not fit; 4 MiB bands of
    // 32-byte rows do.
    constexpr std::int32_t kRows = 200000;
    PixelMemory::SetLargestBlock(4500000);
    CDIBPtr banded = factory->GetDIB(3, kRows, 64);
    ASSERT_TRUE(banded.IsValid() && banded->IsBanded());
    ASSERT_EQ(banded->GetStride(), 32);
    FillPattern(*banded, 5);
    ASSERT_TRUE(WriteDIBToDiskFile(banded, path));

    PixelMemory::SetLargestBlock(0);
    CDIBPtr back = GetDIBFromDiskFile(path);
    ASSERT_TRUE(back.IsValid());
    EXPECT_FALSE(back->IsBanded());
    EXPECT_EQ(back->GetStride(), 24);
    for (std::int32_t i = 0; i < kRows; ++i)
        ASSERT_EQ(0, std::memcmp(back->GetRow(i), banded->GetRow(i), 24)) << "row " << i;
}

struct ForcedBandsCase {
    std::int32_t width;
    std::int32_t height;
    int bits;
    int format;
    std::size_t bands;
};

class SwapForcedBands : public BitmapSwapFileTest, public testing::WithParamInterface<ForcedBandsCase> {};

TEST_P(SwapForcedBands, ReadsBackBandedAndPixelIdentical)
{
    const ForcedBandsCase& c = GetParam();
    CDIBPtr original = factory->GetDIB(c.width, c.height, c.bits);
    ASSERT_TRUE(original.IsValid() && !original->IsBanded());
    FillPattern(*original, c.bits + 1);
    ASSERT_TRUE(WriteDIBToDiskFile(original, path));

    CDIBPtr back = GetDIBFromDiskFile(path, true);
    ASSERT_TRUE(back.IsValid());
    EXPECT_TRUE(back->IsBanded());
    EXPECT_EQ(back->GetBands().size(), c.bands);
    EXPECT_EQ(back->GetPixelFormat(), c.format);
    EXPECT_EQ(back->GetStride() % 16, 0);
    EXPECT_EQ(back->GetRegistryKey(), back->GetBands().front().memory);
    const auto packed = static_cast<std::size_t>(StandardStride(c.width, c.bits));
    for (std::int32_t i = 0; i < c.height; ++i)
        ASSERT_EQ(0, std::memcmp(back->GetRow(i), original->GetRow(i), packed)) << "row " << i;
    if (c.bits == 8) {
        ASSERT_EQ(back->GetColorCount(), 256u);
        EXPECT_EQ(back->GetColorTable()[200].rgbGreen, 200);
    }
}

// 4 MiB bands of 1024-pixel rows: 1365 rows at 24 bits, 512 at 64 bits.
INSTANTIATE_TEST_SUITE_P(Formats, SwapForcedBands,
    testing::Values(ForcedBandsCase{7, 5, 24, PF_BGR24, 1},
                    ForcedBandsCase{1024, 1500, 24, PF_BGR24, 2},
                    ForcedBandsCase{5, 3, 32, PF_BGRA32, 1},
                    ForcedBandsCase{1024, 1100, 64, PF_RGBA64, 3},
                    ForcedBandsCase{9, 2, 8, PF_GREY8, 1}));

TEST_F(BitmapSwapFileTest, SwapFileIsPrivate)
{
    EXPECT_EQ(std::filesystem::path(Utf8(path)).parent_path(), fs::PrivateTempFolder());
    CDIBPtr dib = factory->GetDIB(2, 2, 24);
    ASSERT_TRUE(WriteDIBToDiskFile(dib, path));
    struct stat st{};
    ASSERT_EQ(0, ::stat(Utf8(path).c_str(), &st));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

struct BadFileCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> WithRows(const std::string& header, std::size_t rowBytes)
{
    auto bytes = Wide(header);
    bytes.resize(bytes.size() + rowBytes, 0x5A);
    return bytes;
}

TEST_F(BitmapSwapFileTest, MalformedFilesFailWithoutClaimingAShortage)
{
    const BadFileCase cases[] = {
        {"bits 12", WithRows("2;2;12;4;", 8)},
        {"three fields", WithRows("2;2;24;", 16)},
        {"no digits", WithRows("2;;24;8;", 16)},
        {"sign", WithRows("-2;2;24;8;", 16)},
        {"zero width", WithRows("0;2;24;8;", 16)},
        {"stride below the row", WithRows("4;2;24;8;", 16)},
        {"rows cut short", WithRows("2;2;24;8;", 15)},
        {"overflowing number", WithRows("99999999999;1;8;4;", 4)},
        {"huge height", WithRows("1;2147483647;8;4;", 4)},
        {"odd byte", {'2'}},
        {"empty", {}},
    };
    for (const BadFileCase& c : cases) {
        WriteBytes(path, c.bytes);
        factory->ClearAllocationFailed();
        EXPECT_FALSE(GetDIBFromDiskFile(path).IsValid()) << c.name;
        EXPECT_FALSE(factory->HasAllocationFailed()) << c.name;
        EXPECT_EQ(ReadBytes(path), c.bytes) << c.name;
    }
    EXPECT_EQ(factory->GetRegisteredCount(), 0u);
}

TEST_F(BitmapSwapFileTest, MissingFileOrFactoryGivesEmptyHandle)
{
    WriteBytes(path, WithRows("1;1;24;4;", 4));
    EXPECT_FALSE(GetDIBFromDiskFile(path + u"-missing").IsValid());
    EXPECT_FALSE(GetDIBFromDiskFile(u"").IsValid());
    factory.reset();
    CDIBFactory::DestroyInstance();
    EXPECT_FALSE(GetDIBFromDiskFile(path).IsValid());
}

TEST_F(BitmapSwapFileTest, MemoryShortageSetsTheFlag)
{
    WriteBytes(path, WithRows("100;100;24;300;", 30000));
    CDIBFactory::SetPixelMemoryBudget(1000);
    for (bool forceBands : {false, true}) {
        factory->ClearAllocationFailed();
        EXPECT_FALSE(GetDIBFromDiskFile(path, forceBands).IsValid()) << forceBands;
        EXPECT_TRUE(factory->HasAllocationFailed()) << forceBands;
    }
    EXPECT_EQ(factory->GetRegisteredCount(), 0u);
}

} // namespace
