#include "imaging/dib/tests/FactoryFixture.h"
#include "imaging/histogram/HistogramCounting.h"
#include "imaging/testing/TestPictures.h"

#include <vector>

namespace {

using HistogramCounting = FactoryTest;

TEST_F(HistogramCounting, CountsEachChannelAndWeightedLuminanceOf24BitPixels)
{
    CDIBPtr dib = testpic::Filled24(4, 3, 10, 20, 30);
    BYTE* p = testpic::At(dib, 1, 2);
    p[0] = 255, p[1] = 0, p[2] = 0; // pure blue
    std::vector<std::int32_t> r(256, 7), g(256), b(256), l(256);
    ASSERT_EQ(CountHistogram(dib, r.data(), g.data(), b.data(), l.data()), 1);
    EXPECT_EQ(r[30], 11);
    EXPECT_EQ(r[0], 1);
    EXPECT_EQ(g[20], 11);
    EXPECT_EQ(b[10], 11);
    EXPECT_EQ(b[255], 1);
    EXPECT_EQ(l[(306 * 30 + 601 * 20 + 117 * 10) >> 10], 11);
    EXPECT_EQ(l[(117 * 255) >> 10], 1);
}

TEST_F(HistogramCounting, SixtyFourBitPicturesUseAllSixteenBits)
{
    CDIBPtr dib = testpic::Filled64(3, 2, 1000, 40000, 65535, 0);
    std::vector<std::int32_t> r(65536), g(65536), b(65536), l(65536);
    ASSERT_EQ(CountHistogram(dib, r.data(), g.data(), b.data(), l.data()), 1);
    EXPECT_EQ(r[1000], 6);
    EXPECT_EQ(g[40000], 6);
    EXPECT_EQ(b[65535], 6);
    EXPECT_EQ(l[(299 * 1000 + 587 * 40000 + 114 * 65535) / 1000], 6);
}

TEST_F(HistogramCounting, PalettePicturesCountTheirColours)
{
    const RGBQUAD palette[2] = {{0, 0, 200, 0}, {50, 60, 70, 0}};
    CDIBPtr dib = CDIBFactory::GetInstance()->GetDIB(10, 1, 1, 2, palette);
    std::memset(dib->GetRow(0), 0, 4);
    dib->GetRow(0)[0] = 0xC0; // first two pixels use entry 1
    std::vector<std::int32_t> r(256), b(256);
    ASSERT_EQ(CountHistogram(dib, r.data(), nullptr, b.data(), nullptr), 1);
    EXPECT_EQ(r[200], 8);
    EXPECT_EQ(r[70], 2);
    EXPECT_EQ(b[50], 2);
}

TEST_F(HistogramCounting, RefusesOtherDepthsAndStopsOnCancel)
{
    std::vector<std::int32_t> table(256);
    EXPECT_EQ(CountHistogram(testpic::Make(4, 4, 16), table.data(), nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(CountHistogram(CDIBPtr(), table.data(), nullptr, nullptr, nullptr), 0);

    int calls = 0;
    auto cancelAtFifty = [](void* context, std::int32_t done, std::int32_t total) {
        ++*static_cast<int*>(context);
        EXPECT_EQ(total, 100);
        return done < 50 ? 1 : 0;
    };
    EXPECT_EQ(CountHistogram(testpic::Filled24(2, 10, 1, 2, 3), table.data(), nullptr, nullptr, nullptr,
                             cancelAtFifty, &calls),
              0);
    EXPECT_EQ(calls, 5);
}

TEST_F(HistogramCounting, GreyCountersUseSamplesOrHighBytes)
{
    std::vector<std::int32_t> table(256, 99);
    ASSERT_EQ(CountGreyHistogram8(testpic::Grey8(5, 3, 77), table.data()), 1);
    EXPECT_EQ(table[77], 15);
    EXPECT_EQ(table[78], 0);

    ASSERT_EQ(CountGreyHistogram16(testpic::Grey16(3, 3, 0x12FF), table.data()), 1);
    EXPECT_EQ(table[0x12], 9);
    EXPECT_EQ(table[77], 0);

    EXPECT_EQ(CountGreyHistogram8(testpic::Make(2, 2, 32), table.data()), 0);
    EXPECT_EQ(CountGreyHistogram8(testpic::Grey8(2, 2, 1), nullptr), 0);
    EXPECT_EQ(CountGreyHistogram16(testpic::Grey8(2, 2, 1), table.data()), 0);
}

} // namespace
