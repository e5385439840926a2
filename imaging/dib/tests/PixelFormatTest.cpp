#include "imaging/dib/DIB.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/dib/tests/FactoryFixture.h"

#include <cstring>
#include <functional>
#include <vector>

namespace {

// A consistent 8-bit packed DIB of 6 x 4 pixels with a full table.
std::vector<BYTE> PackedGrey8()
{
    BITMAPINFOHEADER h;
    h.biSize = 40;
    h.biWidth = 6;
    h.biHeight = 4;
    h.biPlanes = 1;
    h.biBitCount = 8;
    std::vector<BYTE> block(40 + 256 * 4 + 4 * 8, 0);
    std::memcpy(block.data(), &h, sizeof h);
    return block;
}

void Patch(std::vector<BYTE>& block, std::size_t offset, std::int32_t value)
{
    std::memcpy(block.data() + offset, &value, sizeof value);
}

struct MalformedCase {
    const char* name;
    std::function<void(std::vector<BYTE>&)> spoil;
};

class MalformedPackedDIB : public FactoryTest, public testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedPackedDIB, GivesAnEmptyHandleWithoutAShortage)
{
    std::vector<BYTE> block = PackedGrey8();
    GetParam().spoil(block);
    EXPECT_FALSE(CheckPackedDIB(block.data(), block.size()).has_value());
    EXPECT_FALSE(factory->GetDIBFromHGLOBAL(block).IsValid());
    EXPECT_FALSE(factory->HasAllocationFailed());
}

INSTANTIATE_TEST_SUITE_P(
    Headers, MalformedPackedDIB,
    testing::Values(
        MalformedCase{"Truncated", [](auto& b) { b.resize(39); }},
        MalformedCase{"RowsMissing", [](auto& b) { b.resize(b.size() - 1); }},
        MalformedCase{"HeaderSizeBeyondBlock", [](auto& b) { Patch(b, 0, 0x7FFFFFF0); }},
        MalformedCase{"HeaderSizeTooSmall", [](auto& b) { Patch(b, 0, 12); }},
        MalformedCase{"ZeroWidth", [](auto& b) { Patch(b, 4, 0); }},
        MalformedCase{"NegativeWidth", [](auto& b) { Patch(b, 4, -6); }},
        MalformedCase{"HugeSides", [](auto& b) { Patch(b, 4, 0x7FFFFFFF); Patch(b, 8, 0x7FFFFFFF); }},
        MalformedCase{"MostNegativeHeight", [](auto& b) { Patch(b, 8, INT32_MIN); }},
        MalformedCase{"OddBitCount", [](auto& b) { b[14] = 7; }},
        MalformedCase{"TwoPlanes", [](auto& b) { b[12] = 2; }},
        MalformedCase{"RunLengthCompressed", [](auto& b) { Patch(b, 16, BI_RLE8); }},
        MalformedCase{"TableLargerThanDepthAllows", [](auto& b) { Patch(b, 32, 257); }},
        MalformedCase{"TableBeyondBlock", [](auto& b) { b[14] = 24; Patch(b, 32, 256); b.resize(40 + 1024); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PackedDIBLayout, AcceptsTopDownAndShortTables)
{
    std::vector<BYTE> block = PackedGrey8();
    Patch(block, 8, -4);
    ASSERT_TRUE(CheckPackedDIB(block.data(), block.size()).has_value());

    Patch(block, 32, 2); // two table entries: rows start right after them
    block.resize(40 + 2 * 4 + 4 * 8);
    const auto layout = CheckPackedDIB(block.data(), block.size());
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->tableEntries, 2u);
    EXPECT_EQ(layout->pixelOffset, 48u);
}

TEST(PixelFormatCodes, OwnCompressionCodesWin)
{
    BITMAPINFO info{};
    info.bmiHeader.biBitCount = 16;
    info.bmiHeader.biCompression = BI_GREY16;
    EXPECT_EQ(PixelFormatOfHeader(&info), PF_GREY16);
    info.bmiHeader.biCompression = BI_RGB;
    EXPECT_EQ(PixelFormatOfHeader(&info), PF_RGB555);
    info.bmiHeader.biBitCount = 48;
    EXPECT_EQ(PixelFormatOfHeader(&info), 0);
    EXPECT_EQ(PixelFormatOfHeader(nullptr), 0);
}

} // namespace
