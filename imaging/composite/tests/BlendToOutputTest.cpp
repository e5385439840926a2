#include "imaging/composite/BlendToOutput.h"
#include "imaging/dib/tests/FactoryFixture.h"
#include "imaging/testing/TestPictures.h"

#include <vector>

namespace {

using BlendToOutputTest = FactoryTest;

constexpr int kW = 9, kH = 40;
const RECT kClip{2, 5, 7, 33}; // top-down

bool InClip(int x, int row) { return x >= kClip.left && x < kClip.right && kH - 1 - row >= kClip.top && kH - 1 - row < kClip.bottom; }

// A picture of one format with every sample set to a value; words for the
// 16-bit-per-channel formats.
CDIBPtr Filled(int format, int value)
{
    switch (format) {
    case PF_GREY8: return testpic::Grey8(kW, kH, value);
    case PF_GREY16: return testpic::Grey16(kW, kH, value);
    case PF_BGR24: return testpic::Filled24(kW, kH, value, value, value);
    case PF_BGRA32: return testpic::Filled32(kW, kH, value, value, value, value);
    default: return testpic::Filled64(kW, kH, value, value, value, value);
    }
}

int Sample(const CDIBPtr& dib, int x, int row, int channel)
{
    const int bits = dib->GetBitCount();
    return bits == 16 || bits == 64 ? testpic::Words(dib, x, row)[channel] : testpic::At(dib, x, row)[channel];
}

struct FormatCase {
    int output, base, overlay;
    int baseValue, overlayValue, expectedBase, expectedOverlay;
    int colourChannels;
};

class BlendToOutputFormats : public FactoryTest, public testing::WithParamInterface<FormatCase> {
protected:
    // Output holds a sentinel so untouched pixels show; returns the output.
    CDIBPtr Blend(int maskValue, int opacity, int mode)
    {
        const FormatCase c = GetParam();
        CDIBPtr output = Filled(c.output, 7);
        base = Filled(c.base, c.baseValue);
        IPCombineParams params;
        params.clip = &kClip;
        params.Opacity = opacity;
        params.BlendMode = mode;
        EXPECT_TRUE(BlendDIBToOutput(output, base, Filled(c.overlay, c.overlayValue), testpic::Grey8(kW, kH, maskValue), params));
        return output;
    }
    void ExpectInClip(const CDIBPtr& output, int expected)
    {
        for (int row = 0; row < kH; ++row)
            for (int x = 0; x < kW; ++x)
                for (int ch = 0; ch < GetParam().colourChannels; ++ch)
                    ASSERT_EQ(Sample(output, x, row, ch), InClip(x, row) ? expected : 7) << x << "," << row;
    }
    CDIBPtr base;
};

TEST_P(BlendToOutputFormats, FullMaskGivesTheOverlayInsideTheClipOnly)
{
    ExpectInClip(Blend(255, 100, 0), GetParam().expectedOverlay);
    EXPECT_EQ(Sample(base, 3, 10, 0), GetParam().baseValue);
}

TEST_P(BlendToOutputFormats, ZeroMaskOrZeroOpacityGivesTheBase)
{
    ExpectInClip(Blend(0, 100, 0), GetParam().expectedBase);
    ExpectInClip(Blend(255, 0, 1), GetParam().expectedBase);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, BlendToOutputFormats,
    testing::Values(FormatCase{PF_BGR24, PF_BGR24, PF_BGR24, 10, 200, 10, 200, 3},
                    FormatCase{PF_BGRA32, PF_BGRA32, PF_BGRA32, 10, 200, 10, 200, 3},
                    FormatCase{PF_RGBA64, PF_RGBA64, PF_RGBA64, 1000, 60000, 1000, 60000, 3},
                    FormatCase{PF_BGR24, PF_RGBA64, PF_BGR24, 0xAB12, 200, 0xAB, 200, 3},
                    FormatCase{PF_GREY8, PF_GREY8, PF_GREY8, 10, 200, 10, 200, 1},
                    FormatCase{PF_GREY16, PF_GREY16, PF_GREY16, 1000, 60000, 1000, 60000, 1}));

TEST_F(BlendToOutputTest, HalfMaskMixesTwentyFourBitPixels)
{
    CDIBPtr output = testpic::Filled24(kW, kH, 0, 0, 0);
    IPCombineParams params;
    params.clip = &kClip;
    ASSERT_TRUE(BlendDIBToOutput(output, testpic::Filled24(kW, kH, 0, 100, 40), testpic::Filled24(kW, kH, 200, 100, 0),
                                 testpic::Grey8(kW, kH, 128), params));
    const BYTE* p = testpic::At(output, 3, 10);
    EXPECT_EQ(p[0], (128 * 200) >> 8);
    EXPECT_EQ(p[1], 100);
    EXPECT_EQ(p[2], 40 + ((128 * -40) >> 8));
}

TEST_F(BlendToOutputTest, ReducedBaseKeepsChannelOrder)
{
    CDIBPtr output = testpic::Filled24(kW, kH, 0, 0, 0);
    IPCombineParams params;
    params.clip = &kClip;
    ASSERT_TRUE(BlendDIBToOutput(output, testpic::Filled64(kW, kH, 0x1100, 0x2200, 0x33FF, 65535),
                                 testpic::Filled24(kW, kH, 0, 0, 0), testpic::Grey8(kW, kH, 0), params));
    const BYTE* p = testpic::At(output, 3, 10);
    EXPECT_EQ(p[0], 0x33); // blue
    EXPECT_EQ(p[1], 0x22);
    EXPECT_EQ(p[2], 0x11);
}

TEST_F(BlendToOutputTest, RefusalsWriteNothing)
{
    const RECT wide{0, 0, kW + 5, kH};
    struct Case {
        const char* name;
        CDIBPtr base, overlay, mask;
        const RECT* clip;
        int mode;
    };
    const std::vector<Case> cases = {
        {"no clip", Filled(PF_BGR24, 1), Filled(PF_BGR24, 2), testpic::Grey8(kW, kH, 255), nullptr, 0},
        {"mode 17", Filled(PF_BGR24, 1), Filled(PF_BGR24, 2), testpic::Grey8(kW, kH, 255), &kClip, 17},
        {"wide mask", Filled(PF_BGR24, 1), Filled(PF_BGR24, 2), testpic::Grey16(kW, kH, 255), &kClip, 0},
        {"mixed formats", Filled(PF_BGR24, 1), Filled(PF_BGRA32, 2), testpic::Grey8(kW, kH, 255), &kClip, 0},
        {"short mask", Filled(PF_BGR24, 1), Filled(PF_BGR24, 2), testpic::Grey8(kW, kH - 10, 255), &kClip, 0},
        {"narrow base", testpic::Filled24(4, kH, 1, 1, 1), Filled(PF_BGR24, 2), testpic::Grey8(kW, kH, 255), &wide, 0},
        {"no overlay", Filled(PF_BGR24, 1), CDIBPtr(), testpic::Grey8(kW, kH, 255), &kClip, 0},
    };
    for (const Case& c : cases) {
        CDIBPtr output = Filled(PF_BGR24, 7);
        IPCombineParams params;
        params.clip = c.clip;
        params.BlendMode = c.mode;
        EXPECT_FALSE(BlendDIBToOutput(output, c.base, c.overlay, c.mask, params)) << c.name;
        EXPECT_EQ(testpic::At(output, 3, 10)[0], 7) << c.name;
    }
}

TEST_F(BlendToOutputTest, ClipBeyondTheOutputIsCutToIt)
{
    const RECT huge{-50, -50, 500, 500};
    CDIBPtr output = Filled(PF_BGR24, 7);
    IPCombineParams params;
    params.clip = &huge;
    ASSERT_TRUE(BlendDIBToOutput(output, Filled(PF_BGR24, 1), Filled(PF_BGR24, 2), testpic::Grey8(kW, kH, 255), params));
    EXPECT_EQ(testpic::At(output, 0, 0)[0], 2);
    EXPECT_EQ(testpic::At(output, kW - 1, kH - 1)[2], 2);
}

struct ColourCase {
    int output, base;
    std::vector<int> expected; // colour channels of the result in storage order
};

class BlendColourFormats : public FactoryTest, public testing::WithParamInterface<ColourCase> {};

TEST_P(BlendColourFormats, FullMaskPaintsTheColourInPlace)
{
    const ColourCase c = GetParam();
    CDIBPtr base = Filled(c.base, 0);
    CDIBPtr output = c.output == c.base ? base : Filled(c.output, 0);
    IPCombineParams params;
    params.clip = &kClip;
    ASSERT_TRUE(BlendColorThroughMask(output, base, 0x00306090, testpic::Grey8(kW, kH, 255), params));
    for (std::size_t ch = 0; ch < c.expected.size(); ++ch) {
        EXPECT_EQ(Sample(output, 3, 10, int(ch)), c.expected[ch]) << ch;
        EXPECT_EQ(Sample(output, 0, 10, int(ch)), 0) << ch;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, BlendColourFormats,
                         testing::Values(ColourCase{PF_BGR24, PF_BGR24, {0x30, 0x60, 0x90}},
                                         ColourCase{PF_BGRA32, PF_BGRA32, {0x30, 0x60, 0x90}},
                                         ColourCase{PF_RGBA64, PF_RGBA64, {0x9090, 0x6060, 0x3030}},
                                         ColourCase{PF_BGR24, PF_RGBA64, {0x30, 0x60, 0x90}}));

TEST_F(BlendToOutputTest, ColourRefusesGreyPictures)
{
    CDIBPtr grey = Filled(PF_GREY8, 5);
    IPCombineParams params;
    params.clip = &kClip;
    EXPECT_FALSE(BlendColorThroughMask(grey, grey, 0xFFFFFF, testpic::Grey8(kW, kH, 255), params));
    EXPECT_EQ(testpic::At(grey, 3, 10)[0], 5);
}

} // namespace
