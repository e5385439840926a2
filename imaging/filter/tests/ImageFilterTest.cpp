#include "imaging/filter/ImageFilter.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/dib/tests/FactoryFixture.h"
#include "imaging/alpha/AlphaChannels.h"
#include "imaging/testing/TestPictures.h"

#include <gtest/gtest.h>

namespace {

// Inverts 24 bpp pictures; counts its runs.
class InvertFilter : public CImageFilter {
public:
    explicit InvertFilter(int alphaMode) { m_alphaMode = alphaMode; }
    CDIBPtr Run(const CDIBPtr& source, const CFilterParams&) override
    {
        ++runs;
        CDIBPtr out = CDIBFactory::GetInstance()->CopyDIB(source);
        for (std::int32_t y = 0; y < out->GetHeight(); ++y)
            for (std::int32_t x = 0; x < out->GetWidth() * 3; ++x)
                out->GetRow(y)[x] = BYTE(255 - out->GetRow(y)[x]);
        return out;
    }
    int runs = 0;
};

using ImageFilterTest = FactoryTest;

TEST_F(ImageFilterTest, ConvertsToASupportedFormatAndBack)
{
    InvertFilter filter(CImageFilter::AlphaCopy);
    CDIBPtr result = filter.Apply(testpic::Grey8(4, 3, 10), CFilterParams{});
    ASSERT_TRUE(result.IsValid());
    EXPECT_EQ(result->GetPixelFormat(), PF_GREY8);
    EXPECT_EQ(testpic::At(result, 1, 1)[0], 245);
}

TEST_F(ImageFilterTest, RestoresAlphaTheConversionDropped)
{
    struct Case {
        int mode;
        int expectedAlpha;
        int expectedRuns;
    };
    // Copy keeps the source's alpha, refilter runs the filter on the alpha
    // plane too (inverting it), opaque sets it to 255.
    const Case cases[] = {{CImageFilter::AlphaCopy, 60, 1}, {CImageFilter::AlphaRefilter, 195, 2},
                          {CImageFilter::AlphaOpaque, 255, 1}};
    for (const Case& c : cases) {
        InvertFilter filter(c.mode);
        CDIBPtr result = filter.Apply(testpic::Filled32(5, 4, 10, 20, 30, 60), CFilterParams{});
        ASSERT_TRUE(result.IsValid());
        EXPECT_EQ(result->GetPixelFormat(), PF_BGRA32);
        EXPECT_EQ(testpic::At(result, 2, 2)[0], 245);
        EXPECT_EQ(testpic::At(result, 2, 2)[3], c.expectedAlpha) << c.mode;
        EXPECT_EQ(filter.runs, c.expectedRuns);
    }
}

TEST_F(ImageFilterTest, RefusedFormatWithoutConversionReachesRun)
{
    InvertFilter filter(CImageFilter::AlphaCopy);
    CFilterParams params;
    params.convert = 0;
    CDIBPtr source = testpic::Filled24(3, 3, 1, 1, 1);
    EXPECT_TRUE(filter.Apply(source, params).IsValid());
    EXPECT_FALSE(filter.Apply(CDIBPtr(), params).IsValid());
}

TEST_F(ImageFilterTest, AlphaPlaneRoundTripsBothDepths)
{
    CDIBPtr wide = testpic::Filled64(3, 2, 1, 2, 3, 0x1234);
    CDIBPtr plane = ExtractAlphaChannel(wide);
    ASSERT_TRUE(plane.IsValid());
    EXPECT_EQ(plane->GetPixelFormat(), PF_GREY16);
    EXPECT_EQ(testpic::Words(plane, 1, 1)[0], 0x1234);
    CDIBPtr narrow = testpic::Filled32(3, 2, 1, 2, 3, 0);
    ASSERT_TRUE(SetAlphaFromMask(plane, narrow));
    EXPECT_EQ(testpic::At(narrow, 2, 1)[3], 0x12);
    EXPECT_FALSE(SetAlphaFromMask(plane, testpic::Filled32(4, 2, 0, 0, 0, 0)));
    EXPECT_FALSE(ExtractAlphaChannel(testpic::Filled24(2, 2, 0, 0, 0)).IsValid());
}

} // namespace
