#include "imaging/dib/tests/FactoryFixture.h"
#include "imaging/levels/ExposureCurve.h"
#include "imaging/levels/Levels.h"
#include "imaging/testing/TestPictures.h"

namespace {

struct CurveCase {
    double x, k, expected;
};

class ExposureCurveValues : public testing::TestWithParam<CurveCase> {};

TEST_P(ExposureCurveValues, MatchesTheReferencePoints)
{
    const CurveCase c = GetParam();
    EXPECT_NEAR(ExposureCurve(c.x, c.k), c.expected, 5e-5);
}

INSTANTIATE_TEST_SUITE_P(Points, ExposureCurveValues,
                         testing::Values(CurveCase{0.5, 2.0, 0.7223}, CurveCase{0.0, 4.0, 0.0},
                                         CurveCase{0.3, 1.0, 0.3}, CurveCase{0.8, 1.0, 0.8},
                                         CurveCase{1.0, 2.0, 1.1009}));

class LevelsTest : public FactoryTest {
protected:
    // A one-row 24-bit picture whose pixel i is grey level levels[i].
    static CDIBPtr GreyRow24(std::initializer_list<int> levels)
    {
        CDIBPtr dib = testpic::Make(static_cast<int>(levels.size()), 1, 24);
        int x = 0;
        for (int v : levels) {
            BYTE* p = testpic::At(dib, x++, 0);
            p[0] = p[1] = p[2] = BYTE(v);
        }
        return dib;
    }
    // Level of the green byte of pixel x after the settings.
    static int Apply(const CDIBPtr& source, const ExposureBrightnessSettings& s, int x)
    {
        CDIBPtr target = testpic::Make(source->GetWidth(), 1, 24);
        EXPECT_EQ(ApplyExposureBrightness(source, target, s), 1);
        return testpic::At(target, x, 0)[1];
    }
};

struct ToneCase {
    const char* name;
    ExposureBrightnessSettings settings;
    int level;
    int expected;
};

class ToneTable : public LevelsTest, public testing::WithParamInterface<ToneCase> {};

TEST_P(ToneTable, MapsALevel)
{
    const ToneCase& c = GetParam();
    EXPECT_EQ(Apply(GreyRow24({c.level}), c.settings, 0), c.expected) << c.name;
}

ExposureBrightnessSettings With(auto change)
{
    ExposureBrightnessSettings s;
    change(s);
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ToneTable,
    testing::Values(ToneCase{"identity", {}, 77, 77}, ToneCase{"identity top", {}, 255, 255},
                    ToneCase{"brightness adds a tenth of 255", With([](auto& s) { s.Brightness = 10; }), 100, 126},
                    ToneCase{"full contrast is the S-curve", With([](auto& s) { s.Contrast = 50; }), 64, 38},
                    ToneCase{"one stop", With([](auto& s) { s.Exposure = 1.0; }), 128, 185},
                    ToneCase{"black point", With([](auto& s) { s.BlackPoint = 13; }), 12, 0},
                    ToneCase{"below black with gamma",
                             With([](auto& s) { s.BlackPoint = 50, s.Gamma = 2.2; }), 10, 0},
                    ToneCase{"below black with exposure",
                             With([](auto& s) { s.BlackPoint = 50, s.Exposure = 2.0; }), 10, 0},
                    ToneCase{"white point", With([](auto& s) { s.WhitePoint = 200; }), 200, 255}));

TEST_F(LevelsTest, GreyAndWidePicturesUseTheirOwnRange)
{
    ExposureBrightnessSettings s;
    s.Brightness = 10;
    CDIBPtr grey = testpic::Grey8(3, 2, 100);
    CDIBPtr greyOut = testpic::Grey8(3, 2, 0);
    ASSERT_EQ(ApplyExposureBrightness(grey, greyOut, s), 1);
    EXPECT_EQ(testpic::At(greyOut, 2, 1)[0], 126);

    s.WhitePoint = 65535;
    CDIBPtr wide = testpic::Filled64(2, 2, 1000, 30000, 60000, 1234);
    CDIBPtr wideOut = testpic::Make(2, 2, 64);
    ASSERT_EQ(ApplyExposureBrightness(wide, wideOut, s), 1);
    const std::uint16_t* p = testpic::Words(wideOut, 1, 1);
    EXPECT_EQ(p[0], 1000 + 6554);
    EXPECT_EQ(p[2], 65535);
    EXPECT_EQ(p[3], 1234);
}

TEST_F(LevelsTest, RefusalsLeaveTheTargetAlone)
{
    CDIBPtr source = GreyRow24({10, 20});
    CDIBPtr target = testpic::Filled24(2, 1, 9, 9, 9);
    ExposureBrightnessSettings s;
    s.BlackPoint = 255;
    EXPECT_EQ(ApplyExposureBrightness(source, target, s), 0);
    EXPECT_EQ(ApplyExposureBrightness(source, testpic::Make(3, 1, 24), {}), 0);
    EXPECT_EQ(ApplyExposureBrightness(source, testpic::Make(2, 1, 32), {}), 0);
    EXPECT_EQ(ApplyExposureBrightness(testpic::Make(2, 1, 16), testpic::Make(2, 1, 16), {}), 0);
    EXPECT_EQ(testpic::At(target, 1, 0)[0], 9);
}

TEST_F(LevelsTest, ClippingDisplayMarksPushedPixels)
{
    ExposureBrightnessSettings s;
    s.BlackPoint = 20, s.WhitePoint = 200;
    CDIBPtr source = GreyRow24({220, 10, 100});
    CDIBPtr target = testpic::Make(3, 1, 24);
    ASSERT_EQ(ApplyExposureBrightness(source, target, s, nullptr, nullptr, true), 1);
    const BYTE red[3] = {0, 0, 255}, green[3] = {0, 255, 0};
    EXPECT_EQ(0, std::memcmp(testpic::At(target, 0, 0), red, 3));
    EXPECT_EQ(0, std::memcmp(testpic::At(target, 1, 0), green, 3));
    EXPECT_EQ(testpic::At(target, 2, 0)[1], 113);
}

TEST_F(LevelsTest, CancelStopsAfterTheReportedRow)
{
    CDIBPtr source = testpic::Filled24(2, 4, 1, 2, 3);
    CDIBPtr target = testpic::Filled24(2, 4, 0, 0, 0);
    auto cancel = [](void*, std::int32_t, std::int32_t) { return 0; };
    ExposureBrightnessSettings s;
    s.Brightness = 50;
    EXPECT_EQ(ApplyExposureBrightness(source, target, s, cancel, nullptr), 0);
    EXPECT_NE(testpic::At(target, 0, 0)[0], 0);
    EXPECT_EQ(testpic::At(target, 0, 1)[0], 0);
}

TEST_F(LevelsTest, ChannelLevelsMapEachChannelAndKeepAlpha)
{
    CDIBPtr source = testpic::Filled32(2, 1, 100, 50, 150, 77);
    CDIBPtr target = testpic::Make(2, 1, 32);
    const ChannelLevels red{100, 200, 0, 0, 1.0}, green{0, 100, 0, 0, 1.0}, blue{50, 150, 0, 0, 1.0};
    ASSERT_EQ(ApplyChannelLevels(source, target, red, green, blue), 1);
    const BYTE* p = testpic::At(target, 1, 0);
    EXPECT_EQ(p[0], 128); // blue 100 in 50..150
    EXPECT_EQ(p[1], 128); // green 50 in 0..100
    EXPECT_EQ(p[2], 128); // red 150 in 100..200
    EXPECT_EQ(p[3], 77);

    const ChannelLevels inverted{200, 100, 0, 0, 1.0};
    EXPECT_EQ(ApplyChannelLevels(source, target, inverted, green, blue), 0);
}

TEST_F(LevelsTest, ChannelClippingOnWidePicturesWritesOnlyTheTarget)
{
    CDIBPtr source = testpic::Filled64(2, 2, 500, 40000, 40000, 65535);
    CDIBPtr target = testpic::Make(2, 2, 64);
    const ChannelLevels levels{1000, 60000, 0, 0, 1.0};
    ASSERT_EQ(ApplyChannelLevels(source, target, levels, levels, levels, nullptr, nullptr, true), 1);
    const std::uint16_t* out = testpic::Words(target, 0, 1);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 65535);
    EXPECT_EQ(out[2], 0);
    EXPECT_EQ(testpic::Words(source, 0, 1)[0], 500);
}

} // namespace
