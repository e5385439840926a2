#include "imaging/alpha/AlphaChannels.h"
#include "imaging/dib/tests/FactoryFixture.h"
#include "imaging/testing/TestPictures.h"

namespace {

using AlphaChannelsTest = FactoryTest;

TEST_F(AlphaChannelsTest, ExtractsAndRestoresAlphaAtBothDepths)
{
    CDIBPtr narrow = testpic::Filled32(3, 2, 1, 2, 3, 77);
    CDIBPtr alpha = ExtractAlphaChannel(narrow);
    ASSERT_TRUE(alpha.IsValid());
    EXPECT_EQ(alpha->GetPixelFormat(), PF_GREY8);
    EXPECT_EQ(testpic::At(alpha, 2, 1)[0], 77);

    CDIBPtr wide = testpic::Filled64(3, 2, 1, 2, 3, 40000);
    CDIBPtr wideAlpha = ExtractAlphaChannel(wide);
    ASSERT_TRUE(wideAlpha.IsValid());
    EXPECT_EQ(wideAlpha->GetPixelFormat(), PF_GREY16);
    EXPECT_EQ(testpic::Words(wideAlpha, 2, 1)[0], 40000);
    EXPECT_FALSE(ExtractAlphaChannel(testpic::Make(3, 2, 24)).IsValid());

    ASSERT_TRUE(SetAlphaFromMask(testpic::Grey8(3, 2, 255), wide));
    EXPECT_EQ(testpic::Words(wide, 0, 0)[3], 65535);
    ASSERT_TRUE(SetAlphaFromMask(testpic::Grey16(3, 2, 65535), narrow));
    EXPECT_EQ(testpic::At(narrow, 0, 0)[3], 255);
    EXPECT_FALSE(SetAlphaFromMask(testpic::Grey8(2, 2, 1), narrow));

    ASSERT_TRUE(CopyAlphaChannel(testpic::Filled32(3, 2, 0, 0, 0, 9), narrow));
    EXPECT_EQ(testpic::At(narrow, 1, 1)[3], 9);
    EXPECT_EQ(testpic::At(narrow, 1, 1)[2], 3);
    EXPECT_FALSE(CopyAlphaChannel(wide, narrow));
}

struct LevelCase {
    float level;
    int narrow, wide;
};

class AlphaLevels : public FactoryTest, public testing::WithParamInterface<LevelCase> {};

TEST_P(AlphaLevels, ClampIntoRange)
{
    const LevelCase c = GetParam();
    CDIBPtr narrow = testpic::Filled32(2, 2, 0, 0, 0, 1);
    CDIBPtr wide = testpic::Filled64(2, 2, 0, 0, 0, 1);
    ASSERT_TRUE(SetDIBAlpha(narrow, c.level));
    ASSERT_TRUE(SetDIBAlpha(wide, c.level));
    EXPECT_EQ(testpic::At(narrow, 1, 1)[3], c.narrow);
    EXPECT_EQ(testpic::Words(wide, 1, 1)[3], c.wide);
}

INSTANTIATE_TEST_SUITE_P(Levels, AlphaLevels,
                         testing::Values(LevelCase{1.5f, 255, 65535}, LevelCase{-0.2f, 0, 0},
                                         LevelCase{0.5f, 127, 32767}, LevelCase{1.0f, 255, 65535}));

TEST_F(AlphaChannelsTest, PremultiplicationRoundTripsAndGuardsZeroAlpha)
{
    CDIBPtr dib = testpic::Filled32(4, 1, 200, 100, 50, 128);
    BYTE* clear = testpic::At(dib, 0, 0);
    clear[3] = 0;
    BYTE* bright = testpic::At(dib, 1, 0);
    bright[0] = 250, bright[3] = 100; // colour above its alpha
    CDIBPtr scaled = ScaleColorsByAlpha(dib);
    ASSERT_TRUE(scaled.IsValid());
    EXPECT_EQ(testpic::At(scaled, 0, 0)[0], 0);
    EXPECT_EQ(testpic::At(scaled, 2, 0)[0], BYTE(200 * (128 / 255.0f)));

    CDIBPtr straight = DivideColorsByAlpha(dib);
    ASSERT_TRUE(straight.IsValid());
    EXPECT_EQ(testpic::At(straight, 0, 0)[0], 0);
    EXPECT_EQ(testpic::At(straight, 1, 0)[0], 255);
    EXPECT_EQ(testpic::At(straight, 2, 0)[3], 128);
    EXPECT_NEAR(testpic::At(DivideColorsByAlpha(scaled), 2, 0)[1], 100, 2);
}

// A 16-bit colour above its alpha used to wrap around past 65535.
TEST_F(AlphaChannelsTest, WideUnpremultiplyClampsInsteadOfWrapping)
{
    CDIBPtr dib = testpic::Filled64(2, 1, 60000, 1000, 0, 30000);
    CDIBPtr straight = DivideColorsByAlpha(dib);
    ASSERT_TRUE(straight.IsValid());
    EXPECT_EQ(testpic::Words(straight, 0, 0)[0], 65535);
    EXPECT_EQ(testpic::Words(straight, 0, 0)[1], 2184);
    EXPECT_EQ(testpic::Words(straight, 0, 0)[3], 30000);
}

TEST_F(AlphaChannelsTest, FlattensOverTheBackground)
{
    CDIBPtr dib = testpic::Filled32(2, 1, 10, 20, 30, 255);
    testpic::At(dib, 1, 0)[3] = 0;
    CDIBPtr flat = FlattenAlphaOverColor(dib, 0x00C08040);
    ASSERT_TRUE(flat.IsValid());
    EXPECT_EQ(flat->GetBitCount(), 24);
    const BYTE own[3] = {10, 20, 30}, background[3] = {0xC0, 0x80, 0x40};
    EXPECT_EQ(0, std::memcmp(testpic::At(flat, 0, 0), own, 3));
    EXPECT_EQ(0, std::memcmp(testpic::At(flat, 1, 0), background, 3));
    EXPECT_FALSE(FlattenAlphaOverColor(testpic::Make(2, 1, 64), 0).IsValid());
}

} // namespace
