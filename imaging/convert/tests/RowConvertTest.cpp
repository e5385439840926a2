#include "imaging/convert/RowConvert.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

TEST(RowConvert, FiveFiveFiveUnpacksWithoutReplication)
{
    const BYTE source[4] = {0xFF, 0x7F, 0x00, 0x80};
    BYTE target[6];
    ConvertRow555ToBGR(source, target, 2);
    EXPECT_EQ(Bytes(target, target + 6), (Bytes{248, 248, 248, 0, 0, 0}));
}

TEST(RowConvert, PalettesLookUpEntriesInPlace)
{
    const RGBQUAD palette[16] = {{1, 2, 3, 0}, {4, 5, 6, 0}, {}, {7, 8, 9, 0}};
    BYTE row[6] = {0x40};
    ConvertRowPalette1ToBGR(row, row, 2, palette);
    EXPECT_EQ(Bytes(row, row + 6), (Bytes{1, 2, 3, 4, 5, 6}));

    const BYTE nibbles[1] = {0x30};
    BYTE wide[6];
    ConvertRowPalette4ToBGR(nibbles, wide, 2, palette);
    EXPECT_EQ(Bytes(wide, wide + 6), (Bytes{7, 8, 9, 1, 2, 3}));

    const BYTE indexes[2] = {1, 3};
    ConvertRowPalette8ToBGR(indexes, wide, 2, palette);
    EXPECT_EQ(Bytes(wide, wide + 6), (Bytes{4, 5, 6, 7, 8, 9}));
}

TEST(RowConvert, ExpandAndPackAreInverse)
{
    BYTE row[8] = {0x80};
    ExpandRow1BitToBytes(row, row, 8, 0, 255);
    EXPECT_EQ(Bytes(row, row + 8), (Bytes{255, 0, 0, 0, 0, 0, 0, 0}));

    const Bytes ones(10, 1);
    BYTE packed[2];
    PackRowTo1Bit(ones.data(), packed, 10);
    EXPECT_EQ(Bytes(packed, packed + 2), (Bytes{0xFF, 0xC0}));

    const BYTE values[3] = {1, 2, 3};
    PackRowTo4Bit(values, packed, 3);
    EXPECT_EQ(Bytes(packed, packed + 2), (Bytes{0x12, 0x30}));

    BYTE nibbles[3] = {0x12, 0x30};
    ExpandRow4BitToBytes(nibbles, nibbles, 3);
    EXPECT_EQ(Bytes(nibbles, nibbles + 3), (Bytes{1, 2, 3}));
}

TEST(RowConvert, AlphaIsDropped)
{
    const BYTE source[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    BYTE target[6];
    ConvertRowBGRAToBGR(source, target, 2);
    EXPECT_EQ(Bytes(target, target + 6), (Bytes{1, 2, 3, 5, 6, 7}));
}

struct StretchCase {
    int bits;
    int sourceWidth;
    int targetWidth;
    Bytes source;
    Bytes expected;
};

class RowStretch : public testing::TestWithParam<StretchCase> {};

TEST_P(RowStretch, PicksNearestSourcePixels)
{
    const StretchCase& c = GetParam();
    Bytes target(c.expected.size() + 4, 0xEE);
    ASSERT_EQ(StretchRow(c.source.data(), c.sourceWidth, target.data(), c.targetWidth, c.bits), 1);
    EXPECT_EQ(Bytes(target.begin(), target.begin() + c.expected.size()), c.expected);
    EXPECT_EQ(target[c.expected.size()], 0xEE) << "wrote past the row";
}

INSTANTIATE_TEST_SUITE_P(
    Depths, RowStretch,
    testing::Values(StretchCase{8, 4, 4, {1, 2, 3, 4}, {1, 2, 3, 4}},
                    StretchCase{8, 4, 2, {1, 2, 3, 4}, {1, 3}},
                    StretchCase{8, 2, 4, {1, 2}, {1, 1, 2, 2}},
                    StretchCase{24, 6, 3, {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5},
                                {0, 0, 0, 2, 2, 2, 4, 4, 4}},
                    StretchCase{16, 3, 2, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4}},
                    StretchCase{32, 2, 3, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 1, 2, 3, 4, 5, 6, 7, 8}},
                    // 1 bit walks the source: a reduction of 4 to 2 keeps pixels 1 and 3.
                    StretchCase{1, 4, 2, {0x50}, {0xC0}},
                    StretchCase{1, 4, 2, {0xA0}, {0x00}},
                    StretchCase{4, 3, 6, {0x12, 0x30}, {0x11, 0x22, 0x33}}));

TEST(RowStretch, DeepAndFiveFiveFiveRows)
{
    const std::uint16_t source[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    std::uint16_t target[4];
    StretchRow64Bit(reinterpret_cast<const BYTE*>(source), 2, reinterpret_cast<BYTE*>(target), 1);
    EXPECT_EQ(target[3], 4);

    const BYTE fives[4] = {0x1F, 0x00, 0x00, 0x7C};
    BYTE bgr[9];
    StretchRow555To24(fives, 2, bgr, 3);
    EXPECT_EQ(Bytes(bgr, bgr + 9), (Bytes{248, 0, 0, 248, 0, 0, 0, 0, 248}));
}

TEST(RowStretch, UnknownDepthWritesNothing)
{
    BYTE row[2] = {7, 7};
    EXPECT_EQ(StretchRow(row, 2, row, 1, 2), 0);
    EXPECT_EQ(StretchRow(row, 2, row, 1, 64), 0);
    EXPECT_EQ(row[0], 7);
}

} // namespace
