#include "imaging/composite/BlendThroughMasks.h"
#include "imaging/dib/tests/FactoryFixture.h"
#include "imaging/parallel/OpenMP.h"
#include "imaging/testing/TestPictures.h"

#include <vector>

namespace {

using BlendThroughMasksTest = FactoryTest;

struct DepthCase {
    int bits;
    bool grey16;
};

class BlendDepths : public FactoryTest, public testing::WithParamInterface<DepthCase> {
protected:
    CDIBPtr Picture(int w, int h, int value)
    {
        const DepthCase c = GetParam();
        CDIBPtr dib = c.bits == 8 ? testpic::Grey8(w, h, value) : testpic::Make(w, h, c.bits, c.grey16);
        if (c.bits != 8)
            for (int y = 0; y < h; ++y)
                std::memset(dib->GetRow(y), value, dib->GetStride());
        return dib;
    }
    CDIBPtr Mask(int w, int h, int value)
    {
        return GetParam().bits == 64 || GetParam().grey16 ? testpic::Grey16(w, h, value) : testpic::Grey8(w, h, value);
    }
};

TEST_P(BlendDepths, ZeroLayerMaskLeavesTheBase)
{
    CDIBPtr base = Picture(8, 8, 0x11);
    CDIBPtr overlay = Picture(8, 8, 0xEE);
    IPCombineParams params;
    ASSERT_EQ(BlendDIBThroughMasks(base, CDIBPtr(), overlay, Mask(8, 8, 0), params), 1);
    params.Opacity = 60;
    params.BlendMode = 1;
    ASSERT_EQ(BlendDIBThroughMasks(base, CDIBPtr(), overlay, Mask(8, 8, 0), params), 1);
    for (int y = 0; y < 8; ++y)
        for (int i = 0; i < base->GetBitCount() / 8 * 8; ++i)
            ASSERT_EQ(base->GetRow(y)[i], 0x11);
}

TEST_P(BlendDepths, WrongSizedSelectionRefusesWithoutTouching)
{
    CDIBPtr base = Picture(8, 8, 0x11);
    EXPECT_EQ(BlendDIBThroughMasks(base, Mask(7, 8, 255), Picture(8, 8, 0xEE), CDIBPtr(), IPCombineParams{}), 0);
    EXPECT_EQ(base->GetRow(3)[0], 0x11);
}

TEST_P(BlendDepths, OpaquePasteCopiesTheOverlayInsideTheBase)
{
    CDIBPtr base = Picture(10, 10, 0x11);
    IPCombineParams params;
    params.AddPoint = POINT{-2, 8};
    ASSERT_EQ(BlendDIBThroughMasks(base, CDIBPtr(), Picture(4, 4, 0xEE), CDIBPtr(), params), 1);
    const int bytes = base->GetBitCount() / 8;
    EXPECT_EQ(testpic::At(base, 1, 0)[bytes - 1], 0xEE); // top-down row 9
    EXPECT_EQ(testpic::At(base, 1, 1)[0], 0xEE);
    EXPECT_EQ(testpic::At(base, 2, 0)[0], 0x11);
    EXPECT_EQ(testpic::At(base, 1, 2)[0], 0x11);
}

INSTANTIATE_TEST_SUITE_P(Depths, BlendDepths,
                         testing::Values(DepthCase{8, false}, DepthCase{16, true}, DepthCase{24, false},
                                         DepthCase{32, false}, DepthCase{64, false}));

TEST_F(BlendThroughMasksTest, RefusesBadRecordsAndMismatchedPictures)
{
    CDIBPtr base = testpic::Filled24(4, 4, 1, 1, 1);
    CDIBPtr overlay = testpic::Filled24(4, 4, 9, 9, 9);
    IPCombineParams params;
    for (auto change : {+[](IPCombineParams& p) { p.BlendMode = 17; }, +[](IPCombineParams& p) { p.BlendMode = -1; },
                        +[](IPCombineParams& p) { p.AlphaChannelBlend = 4; }, +[](IPCombineParams& p) { p.Opacity = 101; }}) {
        IPCombineParams bad;
        change(bad);
        EXPECT_EQ(BlendDIBThroughMasks(base, CDIBPtr(), overlay, CDIBPtr(), bad), 0);
    }
    EXPECT_EQ(BlendDIBThroughMasks(base, CDIBPtr(), testpic::Filled32(4, 4, 9, 9, 9, 9), CDIBPtr(), params), 0);
    EXPECT_EQ(BlendDIBThroughMasks(base, testpic::Grey16(4, 4, 1), overlay, CDIBPtr(), params), 0);
    EXPECT_EQ(BlendDIBThroughMasks(base, testpic::Grey8(4, 4, 1), overlay, testpic::Make(4, 4, 16, true), params), 0);
    EXPECT_EQ(testpic::At(base, 0, 0)[0], 1);
}

TEST_F(BlendThroughMasksTest, OpacityDecidesWhetherAlphaIsCopied)
{
    CDIBPtr full = testpic::Filled32(3, 3, 0, 0, 0, 10);
    CDIBPtr part = testpic::Filled32(3, 3, 0, 0, 0, 10);
    CDIBPtr overlay = testpic::Filled32(3, 3, 200, 200, 200, 250);
    IPCombineParams params;
    ASSERT_EQ(BlendDIBThroughMasks(full, CDIBPtr(), overlay, CDIBPtr(), params), 1);
    params.Opacity = 99;
    ASSERT_EQ(BlendDIBThroughMasks(part, CDIBPtr(), overlay, CDIBPtr(), params), 1);
    EXPECT_EQ(testpic::At(full, 2, 2)[3], 250);
    EXPECT_EQ(testpic::At(part, 2, 2)[3], 10);
    EXPECT_EQ(testpic::At(part, 2, 2)[0], (200 * 252) >> 8);
}

TEST_F(BlendThroughMasksTest, MasksWeighTheOverlay)
{
    CDIBPtr base = testpic::Filled24(4, 1, 0, 0, 0);
    CDIBPtr selection = testpic::Grey8(4, 1, 255);
    CDIBPtr layer = testpic::Grey8(4, 1, 128);
    testpic::At(selection, 0, 0)[0] = 0;
    IPCombineParams params;
    params.Opacity = 50;
    ASSERT_EQ(BlendDIBThroughMasks(base, selection, testpic::Filled24(4, 1, 255, 255, 255), layer, params), 1);
    EXPECT_EQ(testpic::At(base, 0, 0)[0], 0);
    // weight (255 x 128) >> 8 = 127, amount 127 x 127 / 255 = 63
    EXPECT_EQ(testpic::At(base, 1, 0)[0], (255 * 63) >> 8);
}

TEST_F(BlendThroughMasksTest, ClipRectangleLimitsTheChangedPixels)
{
    CDIBPtr base = testpic::Filled24(6, 6, 0, 0, 0);
    const RECT clip{1, 1, 3, 2}; // top-down row 1, columns 1 and 2
    IPCombineParams params;
    params.clip = &clip;
    ASSERT_EQ(BlendDIBThroughMasks(base, CDIBPtr(), testpic::Filled24(6, 6, 7, 7, 7), CDIBPtr(), params), 1);
    int changed = 0;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            changed += testpic::At(base, x, y)[0] == 7;
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(testpic::At(base, 1, 4)[0], 7);
}

// The speckle of Dissolve must not depend on scheduling or thread count.
TEST_F(BlendThroughMasksTest, DissolveIsReproducibleAcrossThreadCounts)
{
    IPCombineParams params;
    params.BlendMode = 15;
    params.Opacity = 50;
    std::vector<std::vector<BYTE>> results;
    for (int threads : {1, 3, 8}) {
        omp_set_num_threads(threads);
        CDIBPtr base = testpic::Filled24(64, 64, 0, 0, 0);
        ASSERT_EQ(BlendDIBThroughMasks(base, CDIBPtr(), testpic::Filled24(64, 64, 255, 255, 255), CDIBPtr(), params), 1);
        results.push_back(base->CopyBitsPacked());
    }
    omp_set_num_threads(omp_get_num_procs());
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(results[0], results[2]);
    const auto white = std::count(results[0].begin(), results[0].end(), BYTE(255)) / 3;
    EXPECT_GT(white, 64 * 64 * 4 / 10);
    EXPECT_LT(white, 64 * 64 * 6 / 10);
}

TEST_F(BlendThroughMasksTest, CancelStopsTheBlendAndTheCopyIsDropped)
{
    auto stop = [](void*, std::int32_t, std::int32_t) { return 0; };
    IPCombineParams params;
    params.Opacity = 50;
    CDIBPtr base = testpic::Filled24(8, 40, 0, 0, 0);
    CDIBPtr overlay = testpic::Filled24(8, 40, 200, 200, 200);
    EXPECT_EQ(BlendDIBThroughMasks(base, CDIBPtr(), overlay, CDIBPtr(), params, stop, nullptr), 0);
    EXPECT_FALSE(BlendDIBWithMaskCopy(base, CDIBPtr(), overlay, CDIBPtr(), params, stop, nullptr).IsValid());
}

TEST_F(BlendThroughMasksTest, CopyWidensAnEightBitMaskForWidePictures)
{
    CDIBPtr base = testpic::Filled64(2, 2, 0, 0, 0, 65535);
    CDIBPtr layer = testpic::Grey8(2, 2, 200);
    CDIBPtr result = BlendDIBWithMaskCopy(base, CDIBPtr(), testpic::Filled64(2, 2, 65535, 0, 0, 65535), layer,
                                          IPCombineParams{});
    ASSERT_TRUE(result.IsValid());
    EXPECT_EQ(testpic::Words(result, 1, 1)[0], (51200ll * 65535) >> 16);
    EXPECT_EQ(testpic::Words(base, 1, 1)[0], 0);
}

TEST_F(BlendThroughMasksTest, WithMaskConvertsTheOverlayFirst)
{
    CDIBPtr base = testpic::Filled24(3, 3, 0, 0, 0);
    ASSERT_EQ(BlendDIBWithMask(base, CDIBPtr(), testpic::Filled32(3, 3, 10, 20, 30, 255), CDIBPtr(), IPCombineParams{}), 1);
    EXPECT_EQ(testpic::At(base, 2, 2)[2], 30);
}

} // namespace
