// Reductions of a real photograph against OpenCV's area resize, which
// averages each destination pixel's area of the source. OpenCV only reads
// the photograph and gives the reference; the product never links it.

#include "imaging/ops/ImageOps.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/tests/FactoryFixture.h"
#include "imaging/testing/TestPictures.h"

#include <gtest/gtest.h>

#ifdef KORVANE_OPENCV_YARDSTICK
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

using ReductionReferenceTest = FactoryTest;

#ifdef KORVANE_OPENCV_YARDSTICK
// A photograph of Debian's desktop backgrounds, 1280 × 1024.
const char* const kPhotograph = "/usr/share/backgrounds/mate/nature/GreenMeadow.jpg";

// The largest difference of any sample, and the mean one.
struct Differences {
    int largest = 0;
    double mean = 0.0;
};

Differences Compare(const CDIBPtr& ours, const cv::Mat& reference)
{
    Differences d;
    double sum = 0.0;
    for (int y = 0; y < reference.rows; ++y)
        for (int i = 0; i < reference.cols * 3; ++i) {
            const int difference = std::abs(int(ours->GetRow(y)[i]) - int(reference.ptr<BYTE>(y)[i]));
            d.largest = std::max(d.largest, difference);
            sum += difference;
        }
    d.mean = sum / (double(reference.rows) * reference.cols * 3);
    return d;
}

TEST_F(ReductionReferenceTest, AreaAndBoxReductionsAgreeWithOpenCvOnAPhotograph)
{
    if (!std::filesystem::exists(kPhotograph))
        GTEST_SKIP() << "needs Debian's mate-backgrounds";
    const cv::Mat photo = cv::imread(kPhotograph, cv::IMREAD_COLOR);
    ASSERT_FALSE(photo.empty());
    // Storage row i holds the photograph's row i: both sides see the same
    // rows in the same order.
    const CDIBPtr source = testpic::Make(photo.cols, photo.rows, 24);
    for (int y = 0; y < photo.rows; ++y)
        std::memcpy(source->GetRow(y), photo.ptr<BYTE>(y), std::size_t(photo.cols) * 3);

    // The area method rounds as OpenCV does; the box filter truncates in
    // each of its two passes, so it may lie up to 2 lower.
    struct Case {
        SIZE size;
        int method;
        int largest;
        double mean;
    };
    const Case cases[] = {
        {{160, 128}, ResizeArea, 1, 0.5},     {{333, 217}, ResizeArea, 1, 0.5},
        {{1000, 1000}, ResizeArea, 1, 0.5},   {{160, 128}, ResizeFiltered, 2, 1.0},
        {{320, 256}, ResizeFiltered, 2, 1.0},
    };
    for (const Case& c : cases) {
        const CDIBPtr ours = ResizeDIB(source, c.size, c.method, nullptr, nullptr, 0);
        ASSERT_TRUE(ours.IsValid());
        cv::Mat reference;
        cv::resize(photo, reference, cv::Size(c.size.cx, c.size.cy), 0, 0, cv::INTER_AREA);
        const Differences d = Compare(ours, reference);
        const std::string what = std::to_string(c.size.cx) + "x" + std::to_string(c.size.cy) + " method " +
                                 std::to_string(c.method);
        EXPECT_LE(d.largest, c.largest) << what;
        EXPECT_LT(d.mean, c.mean) << what;
    }
}
#else
TEST_F(ReductionReferenceTest, AreaAndBoxReductionsAgreeWithOpenCvOnAPhotograph)
{
    GTEST_SKIP() << "needs OpenCV";
}
#endif

} // namespace
