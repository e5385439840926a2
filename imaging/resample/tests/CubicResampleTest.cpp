#include "imaging/resample/CubicResample.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/tests/FactoryFixture.h"
#include "imaging/testing/TestPictures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace {

class CubicResampleTest : public FactoryTest {
protected:
    static bool Untouched(const CDIBPtr& dib, BYTE value)
    {
        for (std::int32_t i = 0; i < dib->GetHeight(); ++i)
            for (std::int32_t x = 0; x < dib->GetWidth() * dib->GetBitCount() / 8; ++x)
                if (dib->GetRow(i)[x] != value)
                    return false;
        return true;
    }
    static CDIBPtr Blank(std::int32_t w, std::int32_t h, int bits)
    {
        CDIBPtr dib = testpic::Make(w, h, bits);
        for (std::int32_t i = 0; i < h; ++i)
            std::memset(dib->GetRow(i), 0xAB, std::size_t(w) * bits / 8);
        return dib;
    }
};

struct Totals {
    std::int32_t total = 0;
    int calls = 0;
    int stopAfter = 1 << 30;
};

int Track(void* context, std::int32_t, std::int32_t total)
{
    auto* t = static_cast<Totals*>(context);
    t->total = total;
    return ++t->calls < t->stopAfter;
}

TEST(CubicTablesTest, BadSharpnessOnTheFirstCallLeavesTablesUnbuilt)
{
    if (cubic::TablesBuilt())
        GTEST_SKIP() << "needs a process of its own, as CTest runs it";
    CDIBFactory::CreateInstance();
    CDIBPtr source = testpic::Filled24(16, 16, 1, 2, 3);
    CDIBPtr target = testpic::Make(20, 20, 24);
    EXPECT_EQ(ResampleDIBCubic(source, target, 2.0f, 0), 0);
    EXPECT_FALSE(cubic::TablesBuilt());
    EXPECT_EQ(ResampleDIBCubic(source, target, 1.0f, 0), 1);
    EXPECT_TRUE(cubic::TablesBuilt());
    EXPECT_EQ(ResampleDIBCubic(source, target, -0.5f, 0), 0); // checked on later calls too
    CDIBFactory::DestroyInstance();
}

TEST(CubicTablesTest, ConcurrentFirstUsesSeeCompleteTables)
{
    std::vector<std::thread> threads;
    std::vector<float> seen(8);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] { seen[t] = cubic::Tables().lanczos[256]; });
    for (auto& thread : threads)
        thread.join();
    for (float v : seen)
        EXPECT_EQ(v, cubic::Lanczos3(1.0f));
    EXPECT_EQ(cubic::Tables().lanczosInt[0], 1024);
    EXPECT_EQ(cubic::Tables().logLevel[255], 255.0f);
}

TEST(CubicMathTest, PythagSumAndLanczos)
{
    // The iteration stops early by design: within half a percent.
    EXPECT_NEAR(cubic::PythagSum(3, 4), 5.0f, 0.025f);
    EXPECT_NEAR(cubic::PythagSum(-5, 12), 13.0f, 0.065f);
    EXPECT_GT(cubic::PythagSum(3, 4), cubic::PythagSum(3, 3.9f));
    EXPECT_EQ(cubic::PythagSum(0.001f, 0.002f), 0.001f);
    EXPECT_EQ(cubic::Lanczos3(0.0f), 1.0f);
    EXPECT_EQ(cubic::Lanczos3(3.0f), 0.0f);
    EXPECT_NEAR(cubic::Lanczos3(0.5f), 0.6079f, 1e-3f);
}

TEST_F(CubicResampleTest, RefusalsReportFailureAndWriteNothing)
{
    struct Case {
        std::int32_t sw, sh, dw, dh;
        int sourceBits, targetBits;
    };
    const Case cases[] = {
        {20, 20, 20, 20, 24, 24}, // equal sizes
        {7, 20, 30, 30, 24, 24},  // source too narrow
        {20, 20, 30, 7, 24, 24},  // destination too low
        {20, 20, 30, 30, 32, 32}, // depth without a kernel
        {20, 20, 30, 30, 24, 64}, // depths differ
    };
    for (const Case& c : cases) {
        CDIBPtr target = Blank(c.dw, c.dh, c.targetBits);
        EXPECT_EQ(ResampleDIBCubic(testpic::Make(c.sw, c.sh, c.sourceBits), target, 1.0f, 0), 0);
        EXPECT_TRUE(Untouched(target, 0xAB));
    }
}

TEST_F(CubicResampleTest, StopThroughTheCallbackIsAFailure)
{
    Totals totals;
    totals.stopAfter = 3;
    CDIBPtr target = Blank(40, 40, 24);
    EXPECT_EQ(ResampleDIBCubic(testpic::Filled24(20, 20, 5, 5, 5), target, 1.0f, 0, Track, &totals), 0);
}

TEST_F(CubicResampleTest, ModeFollowsTheTwoThirdsRule)
{
    struct Case {
        std::int32_t dw, dh;
        std::int32_t expectedTotal;
    };
    // Source 30 × 30; the progress total tells the mode: 5 × height for the
    // cubic, height for the reduction.
    const Case cases[] = {{40, 40, 200}, {21, 40, 200}, {20, 40, 40}, {40, 20, 20}, {45, 15, 15}, {30, 60, 300}};
    for (const Case& c : cases) {
        Totals totals;
        CDIBPtr target = testpic::Make(c.dw, c.dh, 24);
        ASSERT_EQ(ResampleDIBCubic(testpic::Filled24(30, 30, 1, 2, 3), target, 1.0f, 0, Track, &totals), 1);
        EXPECT_EQ(totals.total, c.expectedTotal) << c.dw << "x" << c.dh;
    }
}

TEST_F(CubicResampleTest, ConstantPicturesStayConstant)
{
    for (float sharpness : {0.0f, 1.0f, 1.5f}) {
        for (auto [dw, dh] : {std::pair{50, 45}, std::pair{11, 9}}) {
            CDIBPtr t24 = Blank(dw, dh, 24);
            ASSERT_EQ(ResampleDIBCubic(testpic::Filled24(32, 30, 200, 100, 0), t24, sharpness, 0), 1);
            CDIBPtr t64 = Blank(dw, dh, 64);
            ASSERT_EQ(ResampleDIBCubic(testpic::Filled64(32, 30, 50000, 1000, 0, 77), t64, sharpness, 0), 1);
            for (int y = 0; y < dh; ++y) {
                for (int x = 0; x < dw; ++x) {
                    EXPECT_NEAR(testpic::At(t24, x, y)[0], 200, 1);
                    EXPECT_NEAR(testpic::At(t24, x, y)[1], 100, 1);
                    EXPECT_NEAR(testpic::Words(t64, x, y)[0], 50000, 2);
                    EXPECT_NEAR(testpic::Words(t64, x, y)[1], 1000, 2);
                }
            }
            const bool cubicMode = dw > 32 * 2 / 3.0;
            // The cubic writes 0 into the fourth sample; the reduction leaves it.
            EXPECT_EQ(testpic::Words(t64, 3, 3)[3], cubicMode ? 0 : 0xABAB);
        }
    }
}

} // namespace
