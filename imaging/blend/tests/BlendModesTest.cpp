#include "imaging/blend/BlendModes.h"
#include "imaging/blend/DissolveNoise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace {

struct ModeCase {
    int mode;
    int overlay, base;
    int expected;
};

// Grey pixels (all channels equal), so the base mean is the base itself.
class BlendMode8Table : public testing::TestWithParam<ModeCase> {};

TEST_P(BlendMode8Table, GivesTheModeResultAtFullAmount)
{
    const ModeCase c = GetParam();
    BYTE base[4] = {BYTE(c.base), BYTE(c.base), BYTE(c.base), BYTE(c.base)};
    const BYTE overlay[4] = {BYTE(c.overlay), BYTE(c.overlay), BYTE(c.overlay), BYTE(c.overlay)};
    ApplyBlendMode8(base, overlay, 255, c.mode, 4);
    EXPECT_EQ(base[0], c.expected);
    EXPECT_EQ(base[2], c.expected);
    EXPECT_EQ(base[3], c.mode >= 11 && c.mode <= 14 ? c.base : c.expected) << "alpha";

    BYTE grey = BYTE(c.base);
    const BYTE over = BYTE(c.overlay);
    ApplyBlendModeGrey8(&grey, &over, 255, c.mode);
    EXPECT_EQ(grey, c.expected) << "grey";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, BlendMode8Table,
    testing::Values(ModeCase{0, 90, 10, 90}, ModeCase{1, 100, 200, 222}, ModeCase{2, 100, 200, 78},
                    ModeCase{3, 200, 0, 0}, ModeCase{3, 200, 200, 255}, ModeCase{4, 100, 0, 0},
                    ModeCase{4, 100, 200, 167}, ModeCase{4, 0, 10, 0}, ModeCase{5, 200, 200, 231},
                    ModeCase{5, 200, 100, 157}, ModeCase{6, 50, 200, 150}, ModeCase{7, 50, 200, 50},
                    ModeCase{8, 50, 200, 200}, ModeCase{9, 200, 100, 188}, ModeCase{9, 100, 200, 157},
                    ModeCase{10, 200, 100, 120}, ModeCase{16, 77, 200, 77}, ModeCase{11, 30, 140, 140},
                    ModeCase{14, 30, 140, 30}));

// The textbook formulas on channels scaled to 0 ... 1, rounded back to the
// white level. s is the overlay channel, d the base channel.
double TextbookMultiply(double s, double d) { return s * d; }
double TextbookScreen(double s, double d) { return 1 - (1 - s) * (1 - d); }
double TextbookOverlay(double s, double d) { return d < 0.5 ? 2 * s * d : 1 - 2 * (1 - s) * (1 - d); }
double TextbookHardLight(double s, double d) { return TextbookOverlay(d, s); }

struct FormulaCase {
    int mode;
    double (*formula)(double s, double d);
};

const FormulaCase kMultiplyFamily[] = {
    {2, TextbookMultiply}, {1, TextbookScreen}, {5, TextbookOverlay}, {9, TextbookHardLight}};

int Textbook(const FormulaCase& c, int s, int d, int white)
{
    return static_cast<int>(std::lround(c.formula(double(s) / white, double(d) / white) * white));
}

// Colour pixels (no two channels alike), white, black and middle grey, each
// as base and as overlay: every channel follows the formula, and white and
// black act as one and zero.
TEST(BlendMode8, MultiplyFamilyFollowsTheFormulasOnColourPixels)
{
    const std::array<BYTE, 4> pixels[] = {{50, 100, 200, 255}, {0, 0, 0, 0},       {255, 255, 255, 255},
                                          {128, 127, 129, 64}, {254, 1, 77, 200},  {13, 240, 160, 90}};
    for (const FormulaCase& c : kMultiplyFamily)
        for (const auto& over : pixels)
            for (const auto& under : pixels)
                for (int channels : {3, 4}) {
                    BYTE base[4];
                    std::copy(under.begin(), under.end(), base);
                    ApplyBlendMode8(base, over.data(), 255, c.mode, channels);
                    for (int i = 0; i < channels; ++i)
                        ASSERT_EQ(base[i], Textbook(c, over[i], under[i], 255))
                            << "mode " << c.mode << " channel " << i << ": " << int(over[i]) << " over "
                            << int(under[i]);
                }
    // The fault that shows first: white multiplied into a colour changed it.
    BYTE colour[3] = {50, 100, 200};
    const BYTE white[3] = {255, 255, 255};
    ApplyBlendMode8(colour, white, 255, 2, 3);
    EXPECT_EQ(colour[0], 50);
    EXPECT_EQ(colour[1], 100);
    EXPECT_EQ(colour[2], 200);
}

TEST(BlendMode16, MultiplyFamilyFollowsTheFormulasOnColourPixels)
{
    const std::array<std::uint16_t, 4> pixels[] = {{12850, 25700, 51400, 65535}, {0, 0, 0, 0},
                                                   {65535, 65535, 65535, 65535}, {32768, 32767, 32769, 1000},
                                                   {65534, 1, 19789, 40000},     {3341, 61680, 41120, 23130}};
    for (const FormulaCase& c : kMultiplyFamily)
        for (const auto& over : pixels)
            for (const auto& under : pixels) {
                std::uint16_t base[4];
                std::copy(under.begin(), under.end(), base);
                ApplyBlendMode16(base, over.data(), 65535, c.mode, 4);
                for (int i = 0; i < 4; ++i)
                    ASSERT_EQ(base[i], Textbook(c, over[i], under[i], 65535))
                        << "mode " << c.mode << " channel " << i << ": " << over[i] << " over " << under[i];
            }
}

struct MixCase {
    int base, result, amount, expected;
};

class AmountMix8 : public testing::TestWithParam<MixCase> {};

TEST_P(AmountMix8, ShiftsTowardMinusInfinity)
{
    const MixCase c = GetParam();
    BYTE base = BYTE(c.base);
    const BYTE overlay = BYTE(c.result);
    ApplyBlendModeGrey8(&base, &overlay, c.amount, 0);
    EXPECT_EQ(base, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Amounts, AmountMix8,
                         testing::Values(MixCase{0, 255, 255, 255}, MixCase{0, 255, 254, 253},
                                         MixCase{10, 0, 128, 5}, MixCase{0, 10, 128, 5}, MixCase{1, 0, 1, 0},
                                         MixCase{77, 200, 0, 77}, MixCase{0, 255, 1000, 255}));

TEST(BlendMode8, OverlayToScreenFollowsItsStrength)
{
    const BYTE overlay[3] = {200, 200, 200};
    const int none = 0, full = 255, half = 128;
    struct {
        const int* strength;
        int expected;
    } cases[] = {{&none, 231}, {&full, 243}, {&half, 231 + ((128 * (243 - 231)) >> 8)}};
    for (auto c : cases) {
        BYTE base[3] = {200, 200, 200};
        ApplyBlendMode8(base, overlay, 255, 16, 3, c.strength);
        EXPECT_EQ(base[1], c.expected);
    }
}

TEST(BlendMode8, ColourModesTakeHueAndSaturationFromTheOverlay)
{
    const BYTE red[3] = {0, 0, 255};
    BYTE base[3] = {128, 128, 128};
    ApplyBlendMode8(base, red, 255, 13, 3);
    EXPECT_EQ(base[2], 255);
    EXPECT_EQ(base[1], 1);
    EXPECT_EQ(base[0], 1);

    BYTE grey[3] = {128, 128, 128};
    ApplyBlendMode8(grey, red, 255, 11, 3); // a grey base has no saturation to show the hue
    EXPECT_EQ(grey[0], 128);
    EXPECT_EQ(grey[2], 128);
}

TEST(BlendMode8, UnknownModesLeaveTheBase)
{
    BYTE base[3] = {1, 2, 3};
    const BYTE overlay[3] = {200, 200, 200};
    for (int mode : {-1, 17, 99}) {
        ApplyBlendMode8(base, overlay, 255, mode, 3);
        EXPECT_EQ(base[0], 1);
    }
}

struct Mode16Case {
    int mode;
    int overlay, base;
    int expected;
};

class BlendMode16Table : public testing::TestWithParam<Mode16Case> {};

TEST_P(BlendMode16Table, GivesTheModeResultAtFullAmount)
{
    const Mode16Case c = GetParam();
    std::uint16_t base[4] = {std::uint16_t(c.base), std::uint16_t(c.base), std::uint16_t(c.base), 9};
    const std::uint16_t overlay[4] = {std::uint16_t(c.overlay), std::uint16_t(c.overlay), std::uint16_t(c.overlay), 7};
    ApplyBlendMode16(base, overlay, 65535, c.mode, 3);
    EXPECT_EQ(base[0], c.expected);
    EXPECT_EQ(base[2], c.expected);
    EXPECT_EQ(base[3], 9);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, BlendMode16Table,
    testing::Values(Mode16Case{1, 65535, 65535, 65535}, Mode16Case{1, 0, 30000, 30000},
                    Mode16Case{2, 32768, 40000, 20000}, Mode16Case{3, 65535, 65535, 65535},
                    Mode16Case{3, 40000, 0, 0}, Mode16Case{4, 65535, 30000, 30000},
                    Mode16Case{4, 0, 20000, 0}, Mode16Case{5, 65535, 65535, 65535},
                    Mode16Case{6, 100, 65535, 65435}, Mode16Case{16, 1234, 60000, 1234},
                    Mode16Case{10, 0, 0, 0}, Mode16Case{10, 65535, 65535, 65535}));

TEST(BlendMode16, PartialAmountMixesByShift)
{
    std::uint16_t base = 10;
    const std::uint16_t overlay = 0;
    ApplyBlendModeGrey16(&base, &overlay, 32768, 0);
    EXPECT_EQ(base, 5);
    std::uint16_t pixel[4] = {0, 0, 0, 100};
    const std::uint16_t over[4] = {65535, 65535, 65535, 65535};
    LerpPixel16(pixel, over, 32768);
    EXPECT_EQ(pixel[0], 32767);
    EXPECT_EQ(pixel[3], 100);
    LerpPixel16(pixel, over, 65535);
    EXPECT_EQ(pixel[3], 65535);
}

TEST(Dissolve, AmountDecidesAgainstTheDraw)
{
    const BYTE overlay[3] = {9, 9, 9};
    for (int draw : {0, 49, 50, 99, 32767}) {
        BYTE kept[3] = {1, 1, 1}, taken[3] = {1, 1, 1}, half[3] = {1, 1, 1};
        ApplyBlendMode8(kept, overlay, 0, kBlendDissolve, 3, nullptr, draw);
        ApplyBlendMode8(taken, overlay, 255, kBlendDissolve, 3, nullptr, draw);
        ApplyBlendMode8(half, overlay, 128, kBlendDissolve, 3, nullptr, draw);
        EXPECT_EQ(kept[0], 1);
        EXPECT_EQ(taken[0], 9);
        EXPECT_EQ(half[0], draw % 100 <= 49 ? 9 : 1) << draw;
    }
}

TEST(Dissolve, DrawsDependOnlyOnSeedRowAndColumn)
{
    std::set<int> values;
    for (int row = 0; row < 40; ++row)
        for (int column = 0; column < 40; ++column) {
            const int draw = DissolveDraw(1, row, column);
            ASSERT_GE(draw, 0);
            ASSERT_LE(draw, 32767);
            ASSERT_EQ(draw, DissolveDraw(1, row, column));
            values.insert(draw % 100);
        }
    EXPECT_EQ(values.size(), 100u);
    EXPECT_NE(DissolveDraw(1, 0, 1), DissolveDraw(1, 1, 0));
}

} // namespace
