#include "imaging/blur/GaussianBlur.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/dib/tests/FactoryFixture.h"
#include "imaging/testing/TestPictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace {

using testpic::At;

class GaussianBlurTest : public FactoryTest {
protected:
    CDIBPtr Blur(const CDIBPtr& source, float radius, bool stopAtBorders, ConvertCallback progress = nullptr)
    {
        CGaussianBlurParams params;
        params.Radius = radius;
        params.StopBlurringAtBorders = stopAtBorders;
        params.progress = progress;
        CGaussianBlur blur;
        return blur.Apply(source, params);
    }
};

int StopAtOnce(void*, std::int32_t, std::int32_t) { return 0; }

TEST(GaussianWeightsTest, NormalisedSymmetricAndWideEnough)
{
    for (float sigma : {0.5f, 1.0f, 2.5f, 10.0f}) {
        const auto w = GaussianWeights(sigma);
        EXPECT_EQ(w.size(), 2 * std::size_t(std::ceil(3 * sigma)) + 1);
        EXPECT_NEAR(std::accumulate(w.begin(), w.end(), 0.0f), 1.0f, 1e-5f);
        for (std::size_t i = 0; i < w.size() / 2; ++i)
            EXPECT_FLOAT_EQ(w[i], w[w.size() - 1 - i]);
    }
    EXPECT_EQ(GaussianWeights(0.0f), std::vector<float>{1.0f});
}

TEST_F(GaussianBlurTest, UniformPicturesStayUniformInBothBorderModes)
{
    for (bool stop : {false, true}) {
        CDIBPtr out = Blur(testpic::Filled24(9, 7, 10, 120, 250), 2.0f, stop);
        ASSERT_TRUE(out.IsValid());
        for (std::int32_t y = 0; y < 7; ++y)
            for (std::int32_t x = 0; x < 9; ++x) {
                ASSERT_EQ(At(out, x, y)[0], 10);
                ASSERT_EQ(At(out, x, y)[2], 250);
            }
    }
}

TEST_F(GaussianBlurTest, ImpulseSpreadsSymmetricallyAndKeepsItsMass)
{
    CDIBPtr source = testpic::Grey8(21, 21, 0);
    At(source, 10, 10)[0] = 255;
    CDIBPtr out = Blur(source, 1.5f, true);
    ASSERT_TRUE(out.IsValid());
    int total = 0;
    for (std::int32_t y = 0; y < 21; ++y)
        for (std::int32_t x = 0; x < 21; ++x)
            total += At(out, x, y)[0];
    EXPECT_NEAR(total, 255, 20);
    EXPECT_EQ(At(out, 8, 10)[0], At(out, 12, 10)[0]);
    EXPECT_EQ(At(out, 10, 8)[0], At(out, 8, 10)[0]);
    EXPECT_GT(At(out, 10, 10)[0], At(out, 11, 10)[0]);
    EXPECT_EQ(At(out, 0, 0)[0], 0);
}

TEST_F(GaussianBlurTest, OtherFormatsComeBackInTheirOwnFormat)
{
    CDIBPtr out = Blur(testpic::Filled64(6, 6, 1000, 2000, 3000, 65535), 1.0f, true);
    ASSERT_TRUE(out.IsValid());
    EXPECT_EQ(out->GetPixelFormat(), PF_RGBA64);
}

TEST_F(GaussianBlurTest, CancelGivesEmpty)
{
    EXPECT_FALSE(Blur(testpic::Grey8(8, 8, 3), 1.0f, true, StopAtOnce).IsValid());
}

} // namespace
