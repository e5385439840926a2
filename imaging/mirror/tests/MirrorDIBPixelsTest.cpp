#include "imaging/mirror/MirrorDIBPixels.h"

#include "imaging/dib/DIB.h"
#include "imaging/testing/TestPictures.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

CDIBPtr Noise(std::int32_t w, std::int32_t h, int bits, unsigned seed)
{
    CDIBPtr dib = testpic::Make(w, h, bits);
    std::mt19937 random(seed);
    const std::int64_t rowBytes = (std::int64_t(w) * bits + 7) / 8;
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int64_t i = 0; i < rowBytes; ++i)
            dib->GetRow(y)[i] = BYTE(random());
    return dib;
}

bool SamePixels(const CDIBPtr& a, const CDIBPtr& b)
{
    const std::int32_t w = a->GetWidth();
    const int bits = a->GetBitCount();
    for (std::int32_t y = 0; y < a->GetHeight(); ++y)
        for (std::int32_t x = 0; x < w; ++x)
            for (int bit = 0; bit < bits; ++bit) {
                const std::int64_t at = std::int64_t(x) * bits + bit;
                const BYTE mask = BYTE(0x80 >> (at & 7));
                if ((a->GetRow(y)[at >> 3] & mask) != (b->GetRow(y)[at >> 3] & mask))
                    return false;
            }
    return true;
}

class MirrorDepths : public ::testing::TestWithParam<int> {};

TEST_P(MirrorDepths, BothFlagsTwiceGiveBackTheSource)
{
    const int bits = GetParam();
    const CDIBPtr source = Noise(13, 7, bits, 5u + unsigned(bits));
    const CDIBPtr once = testpic::Make(13, 7, bits);
    const CDIBPtr twice = testpic::Make(13, 7, bits);
    ASSERT_TRUE(MirrorDIBPixels(source, once, true, true));
    ASSERT_TRUE(MirrorDIBPixels(once, twice, true, true));
    EXPECT_TRUE(SamePixels(source, twice));
    EXPECT_FALSE(SamePixels(source, once));
}

TEST_P(MirrorDepths, HorizontalMovesWholePixelsAndVerticalWholeRows)
{
    const int bits = GetParam();
    const CDIBPtr source = Noise(9, 4, bits, 11u);
    const CDIBPtr h = testpic::Make(9, 4, bits);
    const CDIBPtr v = testpic::Make(9, 4, bits);
    ASSERT_TRUE(MirrorDIBPixels(source, h, true, false));
    ASSERT_TRUE(MirrorDIBPixels(source, v, false, true));
    for (std::int32_t y = 0; y < 4; ++y)
        for (std::int32_t x = 0; x < 9; ++x)
            for (int bit = 0; bit < bits; ++bit) {
                const auto bitAt = [&](const CDIBPtr& d, std::int32_t px, std::int32_t row) {
                    const std::int64_t at = std::int64_t(px) * bits + bit;
                    return (d->GetRow(row)[at >> 3] >> (7 - (at & 7))) & 1;
                };
                ASSERT_EQ(bitAt(h, 8 - x, y), bitAt(source, x, y)) << bits << " bpp x " << x;
                ASSERT_EQ(bitAt(v, x, 3 - y), bitAt(source, x, y)) << bits << " bpp row " << y;
            }
}

INSTANTIATE_TEST_SUITE_P(Depths, MirrorDepths, ::testing::Values(1, 4, 8, 16, 24, 32, 64));

TEST(MirrorDIBPixels, OneBitRowOfTenKeepsItsPaddingClear)
{
    const RGBQUAD table[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    const CDIBPtr source = CDIBFactory::GetInstance()->GetDIB(10, 1, 1, 2, table);
    source->GetRow(0)[0] = 0x80; // pixel 0
    source->GetRow(0)[1] = 0x3F; // pixels 8 and 9 clear, padding bits set
    const CDIBPtr destination = CDIBFactory::GetInstance()->GetDIB(10, 1, 1, 2, table);
    destination->GetRow(0)[1] = 0xFF;
    ASSERT_TRUE(MirrorDIBPixels(source, destination, true, false));
    EXPECT_EQ(destination->GetRow(0)[0], 0x00); // pixel 9 of the source was clear
    EXPECT_EQ(destination->GetRow(0)[1], 0x40); // pixel 0 landed at pixel 9, padding clear
}

TEST(MirrorDIBPixels, RefusesMismatchesAndOtherDepths)
{
    const CDIBPtr source = testpic::Filled24(6, 6, 1, 2, 3);
    EXPECT_FALSE(MirrorDIBPixels(source, testpic::Filled24(6, 5, 0, 0, 0), true, false));
    EXPECT_FALSE(MirrorDIBPixels(source, testpic::Filled32(6, 6, 0, 0, 0, 0), true, false));
    EXPECT_FALSE(MirrorDIBPixels(source, CDIBPtr(), true, false));
}

TEST(MirrorDIBPixels, ReportsRisingPercentagesInItsRangeAndStops)
{
    struct Log {
        std::vector<int> values;
        int stopAfter;
    };
    const auto callback = [](void* context, int done, int total) {
        auto* log = static_cast<Log*>(context);
        EXPECT_EQ(total, 100);
        log->values.push_back(done);
        return int(log->values.size()) < log->stopAfter ? 1 : 0;
    };
    const CDIBPtr source = testpic::Filled24(4, 200, 1, 2, 3);
    const CDIBPtr destination = testpic::Make(4, 200, 24);
    Log full{{}, 1000};
    ASSERT_TRUE(MirrorDIBPixels(source, destination, false, true, callback, &full, 0.5, 1.0));
    ASSERT_FALSE(full.values.empty());
    EXPECT_EQ(full.values.front(), 51);
    EXPECT_EQ(full.values.back(), 100);
    EXPECT_TRUE(std::is_sorted(full.values.begin(), full.values.end()));
    EXPECT_EQ(std::adjacent_find(full.values.begin(), full.values.end()), full.values.end());
    Log stopped{{}, 3};
    EXPECT_FALSE(MirrorDIBPixels(source, destination, false, true, callback, &stopped));
    EXPECT_EQ(stopped.values.size(), 3u);
}

} // namespace
