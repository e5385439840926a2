#include "imaging/convert/DIBConvert.h"
#include "imaging/convert/DIBFormat.h"
#include "imaging/dib/DIB.h"
#include "imaging/dib/tests/FactoryFixture.h"

#include <cstring>
#include <set>

namespace {

using DIBConversion = FactoryTest;

std::uint16_t SampleAt(const CDIBPtr& dib, int index)
{
    std::uint16_t v;
    std::memcpy(&v, dib->GetRow(0) + 2 * index, 2);
    return v;
}

TEST_F(DIBConversion, ConvertersCheckTheirSource)
{
    CDIBPtr bgr = factory->GetDIB(2, 2, 24);
    EXPECT_FALSE(ConvertDIB64To24(bgr).IsValid());
    EXPECT_FALSE(ConvertDIB32To24(bgr).IsValid());
    EXPECT_FALSE(ConvertDIBGrey16To24(bgr).IsValid());
    EXPECT_FALSE(ConvertDIB24To64(CDIBPtr()).IsValid());
}

TEST_F(DIBConversion, SamplesMoveToTheHighByteAndOpaqueStaysOpaque)
{
    CDIBPtr bgr = factory->GetDIB(1, 1, 24);
    const BYTE pixel[3] = {0x10, 0x20, 0x30};
    std::memcpy(bgr->GetRow(0), pixel, 3);
    CDIBPtr deep = ConvertDIB24To64(bgr);
    ASSERT_TRUE(deep.IsValid());
    EXPECT_EQ(SampleAt(deep, 0), 0x3000);
    EXPECT_EQ(SampleAt(deep, 2), 0x1000);
    EXPECT_EQ(SampleAt(deep, 3), 0xFFFF);

    CDIBPtr alpha = ConvertDIB24To32(bgr);
    CDIBPtr fromAlpha = ConvertDIB32To64(alpha);
    EXPECT_EQ(SampleAt(fromAlpha, 3), 0xFFFF);
    EXPECT_EQ(ConvertDIB64To32(fromAlpha)->GetRow(0)[3], 255);
}

TEST_F(DIBConversion, GreyWeights)
{
    CDIBPtr bgr = factory->GetDIB(2, 1, 24);
    const BYTE pixels[6] = {255, 255, 255, 0, 255, 0};
    std::memcpy(bgr->GetRow(0), pixels, 6);
    CDIBPtr grey = ConvertDIB24ToGrey16(bgr);
    ASSERT_TRUE(grey.IsValid());
    EXPECT_EQ(grey->GetPixelFormat(), PF_GREY16);
    EXPECT_EQ(SampleAt(grey, 0), 65535);
    EXPECT_EQ(SampleAt(grey, 1), 38665);
}

TEST_F(DIBConversion, FlattenOntoWhite)
{
    CDIBPtr alpha = factory->GetDIB(2, 1, 32);
    const BYTE pixels[8] = {0, 0, 0, 0, 10, 20, 30, 255};
    std::memcpy(alpha->GetRow(0), pixels, 8);
    CDIBPtr flat = FlattenAlphaOnWhite(alpha);
    ASSERT_TRUE(flat.IsValid());
    const BYTE expected[6] = {254, 254, 254, 10, 20, 30};
    EXPECT_EQ(std::memcmp(flat->GetRow(0), expected, 6), 0);
    EXPECT_FALSE(FlattenAlphaOnWhite(factory->GetDIB(2, 1, 24)).IsValid());
}

TEST_F(DIBConversion, DesaturateOnlyTouchesAlphaFormats)
{
    CDIBPtr bgr = factory->GetDIB(1, 1, 24);
    const BYTE red[3] = {0, 0, 200};
    std::memcpy(bgr->GetRow(0), red, 3);
    EXPECT_EQ(DesaturateDIB(bgr), 0);
    EXPECT_EQ(bgr->GetRow(0)[2], 200);
    CDIBPtr alpha = ConvertDIB24To32(bgr);
    EXPECT_EQ(DesaturateDIB(alpha), 1);
    EXPECT_EQ(alpha->GetRow(0)[0], (306 * 200 + 512) >> 10);
    EXPECT_EQ(alpha->GetRow(0)[3], 255);
}

TEST_F(DIBConversion, ReduceTo8BitKeepsFlags)
{
    CDIBPtr bgr = factory->GetDIB(2, 2, 24);
    CDIBPtr same = bgr;
    EXPECT_EQ(ReduceTo8BitPerChannel(same), 1);
    EXPECT_TRUE(same == bgr);

    CDIBPtr deep = factory->GetDIB(2, 2, 64);
    deep->AddFlags(4);
    ASSERT_EQ(ReduceTo8BitPerChannel(deep), 1);
    EXPECT_EQ(deep->GetPixelFormat(), PF_BGR24);
    EXPECT_EQ(deep->GetFlags(), 4u);
}

TEST_F(DIBConversion, CancelGivesEmptyHandles)
{
    CDIBPtr deep = factory->GetDIB(4, 4, 64);
    auto cancel = [](void*, std::int32_t, std::int32_t) { return 0; };
    EXPECT_FALSE(ConvertDIB64To24(deep, cancel).IsValid());
    EXPECT_FALSE(ConvertDIBPixelFormat(deep, PF_PALETTE8, cancel).IsValid());
    EXPECT_FALSE(factory->HasAllocationFailed());
}

struct RouteCase {
    int bits;
    bool grey;
    int target;
};

class HandleConversion : public FactoryTest, public testing::WithParamInterface<RouteCase> {};

TEST_P(HandleConversion, ReachesTheTargetFormatWithTheSameSize)
{
    const RouteCase c = GetParam();
    CDIBPtr source = factory->GetDIB(5, 3, c.bits, 0, nullptr, nullptr, c.grey);
    // Coloured content, so palette targets keep a colour table.
    for (int y = 0; y < 3; ++y)
        for (int i = 0; i < source->GetStride(); ++i)
            source->GetRow(y)[i] = static_cast<BYTE>(i * 37 + y * 91);
    CDIBPtr result = ConvertDIBPixelFormat(source, c.target);
    ASSERT_TRUE(result.IsValid());
    EXPECT_EQ(result->GetPixelFormat(), c.target);
    EXPECT_EQ(result->GetWidth(), 5);
    EXPECT_EQ(result->GetHeight(), 3);
}

INSTANTIATE_TEST_SUITE_P(Pairs, HandleConversion,
                         testing::Values(RouteCase{8, false, PF_RGBA64}, RouteCase{64, false, PF_GREY8},
                                         RouteCase{24, false, PF_BGRA32}, RouteCase{16, true, PF_BGRA32},
                                         RouteCase{32, false, PF_PALETTE4}, RouteCase{4, false, PF_GREY16},
                                         RouteCase{16, false, PF_BGR24}, RouteCase{64, false, PF_BGR24},
                                         RouteCase{24, false, PF_RGB555}, RouteCase{24, false, PF_PALETTE8}));

TEST_F(DIBConversion, NothingToDoAnswersWithTheSource)
{
    CDIBPtr bgr = factory->GetDIB(3, 3, 24);
    EXPECT_TRUE(ConvertDIBPixelFormat(bgr, PF_BGR24) == bgr);
    EXPECT_TRUE(EnsureTrueColorDIB(bgr) == bgr);
    CDIBPtr alpha = factory->GetDIB(3, 3, 32);
    EXPECT_TRUE(EnsureAlphaFormat(alpha) == alpha);
    EXPECT_EQ(EnsureAlphaFormat(bgr)->GetPixelFormat(), PF_BGRA32);
    CDIBPtr grey16 = factory->GetDIB(3, 3, 16, 0, nullptr, nullptr, true);
    EXPECT_EQ(EnsureAlphaFormat(grey16)->GetPixelFormat(), PF_RGBA64);
    EXPECT_EQ(EnsureTrueColorDIB(grey16)->GetPixelFormat(), PF_RGBA64);

    CDIBPtr indexed = factory->GetDIB(2, 1, 8);
    const RGBQUAD palette[2] = {{255, 255, 255, 0}, {0, 0, 0, 0}};
    CDIBPtr remapped = ConvertDIBPixelFormat(indexed, PF_GREY8, nullptr, nullptr, palette, 2);
    ASSERT_TRUE(remapped.IsValid());
    EXPECT_FALSE(remapped == indexed);
}

TEST_F(DIBConversion, ReducedColoursMatchTheHeader)
{
    CDIBPtr bgr = factory->GetDIB(32, 8, 24);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 32; ++x) {
            const BYTE colour[3] = {BYTE(x * 8), BYTE(y * 32), BYTE(255 - x * 8)};
            std::memcpy(bgr->GetRow(y) + 3 * x, colour, 3);
        }
    CDIBPtr reduced = ReduceColorsDIB(bgr, 3, 8, 16);
    ASSERT_TRUE(reduced.IsValid());
    EXPECT_EQ(reduced->GetColorCount(), 16u);
    std::set<int> used;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 32; ++x)
            used.insert(reduced->GetRow(y)[x]);
    EXPECT_LT(*used.rbegin(), 16);

    EXPECT_FALSE(ReduceColorsDIB(bgr, 1, 8, 16, reduced->GetColorTable()).IsValid());
    EXPECT_FALSE(ReduceColorsDIB(bgr, 0, 8, 300).IsValid());
    EXPECT_FALSE(ReduceColorsDIB(bgr, 0, 16, 5).IsValid());
}

TEST_F(DIBConversion, DisplayDepthDecidesTheReduction)
{
    CDIBPtr bgr = factory->GetDIB(8, 8, 24);
    CDIBPtr fives = factory->GetDIB(8, 8, 16);
    EXPECT_TRUE(AdaptDIBToDisplay(fives, false, 16) == fives);
    EXPECT_EQ(AdaptDIBToDisplay(bgr, false, 16)->GetPixelFormat(), PF_RGB555);
    EXPECT_EQ(AdaptDIBToDisplay(bgr, true, 8)->GetBitCount(), 8);
    EXPECT_TRUE(AdaptDIBToDisplay(bgr, true, 24) == bgr);
}

} // namespace
