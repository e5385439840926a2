#include "imaging/dib/DIB.h"
#include "imaging/dib/GammaTable.h"
#include "imaging/dib/PixelMemory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {

struct StrideCase {
    int width;
    int bits;
    int stride;
    bool padded;
};

class DIBStride : public testing::TestWithParam<StrideCase> {};

TEST_P(DIBStride, FollowsTheRowRules)
{
    const StrideCase c = GetParam();
    CDIB dib(c.width, 3, c.bits);
    EXPECT_EQ(dib.GetStride(), c.stride);
    EXPECT_EQ(dib.IsPadded(), c.padded);
    EXPECT_EQ(dib.GetImageSize(), 3 * c.stride);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(dib.GetBits()) % 16, 0u);
}

INSTANTIATE_TEST_SUITE_P(Depths, DIBStride,
                         testing::Values(StrideCase{5, 32, 32, true}, StrideCase{4, 32, 16, false},
                                         StrideCase{5, 24, 16, false}, StrideCase{10, 1, 4, false},
                                         StrideCase{9, 4, 8, false}, StrideCase{3, 16, 8, false},
                                         StrideCase{3, 64, 24, false}));

TEST(DIB, GreyRampsAndFormatCodes)
{
    CDIB one(8, 1, 1);
    ASSERT_EQ(one.GetColorCount(), 2u);
    EXPECT_EQ(one.GetColorTable()[0].rgbRed, 0);
    EXPECT_EQ(one.GetColorTable()[1].rgbBlue, 255);
    EXPECT_EQ(one.GetPixelFormat(), PF_GREY1);

    CDIB eight(8, 1, 8);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(eight.GetColorTable()[i].rgbGreen, i);
    EXPECT_EQ(eight.GetPixelFormat(), PF_GREY8);
    eight.GetColorTable()[17].rgbRed = 3;
    EXPECT_EQ(eight.GetPixelFormat(), PF_PALETTE8);

    CDIB grey16(4, 2, 16, 0, nullptr, nullptr, true);
    EXPECT_EQ(grey16.GetPixelFormat(), PF_GREY16);
    EXPECT_EQ(grey16.GetChannelCount(), 1);
    EXPECT_TRUE(grey16.IsGrey());
    EXPECT_TRUE(grey16.Is16BitPerChannel());

    CDIB deep(4, 2, 64);
    EXPECT_EQ(deep.GetPixelFormat(), PF_RGBA64);
    EXPECT_TRUE(deep.HasAlpha());
    EXPECT_EQ(deep.GetChannelCount(), 4);
    EXPECT_EQ(CDIB(2, 2, 32).GetPixelFormat(), PF_BGRA32);
}

TEST(DIB, RowsAndPixelsAreAddressedBottomUp)
{
    CDIB dib(4, 3, 24);
    EXPECT_EQ(dib.GetRow(-1), nullptr);
    EXPECT_EQ(dib.GetRow(3), nullptr);
    const BYTE bgr[3] = {1, 2, 3};
    dib.SetPixel24(2, 0, bgr);
    EXPECT_EQ(dib.GetRow(2)[6], 1);
    BYTE out[3];
    dib.GetPixel(2, 0, out);
    EXPECT_EQ(out[2], 3);
    dib.GetPixel(4, 0, out);
    EXPECT_EQ(out[0] + out[1] + out[2], 0);
}

TEST(DIB, DeepPixelsReadAsBGRA)
{
    CDIB dib(1, 1, 64);
    const std::uint16_t samples[4] = {0x1234, 0x5678, 0x9ABC, 0xFFFF};
    std::memcpy(dib.GetRow(0), samples, 8);
    const RGBQUAD q = dib.GetPixelBGRA(0, 0);
    EXPECT_EQ(q.rgbBlue, 0x9A);
    EXPECT_EQ(q.rgbGreen, 0x56);
    EXPECT_EQ(q.rgbRed, 0x12);
    EXPECT_EQ(q.rgbReserved, 0xFF);
    std::uint64_t raw = 0;
    BYTE rgb[3];
    dib.GetPixel(0, 0, rgb, &raw);
    EXPECT_EQ(raw & 0xFFFF, 0x1234u);
}

TEST(DIB, FiveFiveFiveExpandsWithoutReplication)
{
    CDIB dib(1, 1, 16);
    const std::uint16_t white = 0x7FFF;
    std::memcpy(dib.GetRow(0), &white, 2);
    BYTE rgb[3];
    dib.GetPixel(0, 0, rgb);
    EXPECT_EQ(rgb[0], 248);
    EXPECT_EQ(rgb[1], 248);
    EXPECT_EQ(rgb[2], 248);
}

TEST(DIB, BandsSplitLargeDeepPicturesIntoFourMegabyteBlocks)
{
    PixelMemory::SetLargestBlock(8u << 20);
    CDIB dib(1000, 2000, 64, 0, nullptr, nullptr, false, true);
    PixelMemory::SetLargestBlock(0);
    ASSERT_TRUE(dib.IsBanded());
    EXPECT_EQ(dib.GetBits(), nullptr);
    ASSERT_EQ(dib.GetBands().size(), 4u);
    EXPECT_EQ(dib.GetBands()[0].rows, 524);
    EXPECT_EQ(dib.GetBands()[3].rows, 428);
    EXPECT_EQ(dib.GetRow(1999), dib.GetBands()[3].memory + 427 * 8000);
    EXPECT_EQ(dib.GetRow(524), dib.GetBands()[1].memory);
}

TEST(DIB, WithoutBandPermissionAShortageThrows)
{
    PixelMemory::SetLargestBlock(8u << 20);
    EXPECT_THROW(CDIB(1000, 2000, 64), std::bad_alloc);
    EXPECT_THROW(CDIB(1000, 4000, 24, 0, nullptr, nullptr, false, true), std::bad_alloc); // bands are for deep pictures only
    PixelMemory::SetLargestBlock(0);
}

TEST(DIB, RefusesGeometriesItCannotHold)
{
    EXPECT_THROW(CDIB(0, 5, 24), std::invalid_argument);
    EXPECT_THROW(CDIB(5, -5, 24), std::invalid_argument);
    EXPECT_THROW(CDIB(5, 5, 7), std::invalid_argument);
    EXPECT_THROW(CDIB(0x7FFFFFFF, 0x7FFFFFFF, 64), std::invalid_argument);
}

TEST(DIB, PackedExportDropsRowPadding)
{
    CDIB dib(5, 2, 32);
    for (int y = 0; y < 2; ++y)
        std::memset(dib.GetRow(y), 0x10 + y, 20);
    const std::vector<BYTE> packed = dib.CreatePackedDIB();
    ASSERT_EQ(packed.size(), 40u + 2 * 20);
    EXPECT_EQ(packed[40 + 19], 0x10);
    EXPECT_EQ(packed[40 + 20], 0x11);
}

TEST(DIB, PaletteGoesThroughGamma)
{
    CDIB dib(2, 1, 1);
    EXPECT_TRUE(CDIB(2, 1, 24).CreatePalette(1.0).empty());
    const auto plain = dib.CreatePalette(1.0);
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(plain[1].peRed, 255);
    dib.GetColorTable()[0] = RGBQUAD{64, 64, 64, 0};
    const auto bright = dib.CreatePalette(2.0);
    EXPECT_EQ(bright[0].peGreen, 127); // 255 * (64/255)^(1/2)
}

TEST(GammaTable, IdentityUntilSetAndZeroMeansOne)
{
    GammaTable table;
    EXPECT_EQ(table.Map8(100), 100);
    EXPECT_EQ(table.Map5(17), 17);
    table.SetGamma(2.2);
    EXPECT_EQ(table.Map8(128), static_cast<int>(255 * std::pow(128 / 255.0, 1 / 2.2)));
    EXPECT_EQ(table.Map8(255), 255);
    table.SetGamma(0.0);
    EXPECT_EQ(table.Map8(128), 128);
    BYTE row[6] = {0, 64, 255, 64, 0, 255};
    table.SetGamma(2.0);
    table.Apply24(row, 2);
    EXPECT_EQ(row[1], 127);
    EXPECT_EQ(row[3], 127);
}

} // namespace
