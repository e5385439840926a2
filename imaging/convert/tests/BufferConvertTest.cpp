#include "imaging/convert/BufferConvert.h"
#include "imaging/convert/PixelFormatCost.h"
#include "imaging/dib/DIB.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/dib/PixelMemory.h"

#include <gtest/gtest.h>

#include "imaging/parallel/OpenMP.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr int kCodes[] = {37, 40, 48, 65, 68, 72, 80, 129, 132, 136, 296};

TEST(PixelFormatCost, EveryRowRanksAllTargetsOnce)
{
    for (int source : kCodes) {
        std::vector<int> costs;
        for (int target : kCodes)
            costs.push_back(PixelFormatConversionCost(source, target));
        std::sort(costs.begin(), costs.end());
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(costs[i], i) << source;
    }
    int loss = 7;
    EXPECT_EQ(PixelFormatConversionCost(40, 999, &loss), -1);
    EXPECT_EQ(loss, 0);
    EXPECT_EQ(PixelFormatConversionCost(48, 40, &loss), 2);
    EXPECT_EQ(loss, 1);
}

struct ChoiceCase {
    int source;
    std::vector<int> accepted;
    int expected;
};

class ChooseFormat : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ChooseFormat, TakesTheCheapestAcceptedCode)
{
    EXPECT_EQ(ChooseBestPixelFormat(GetParam().source, GetParam().accepted), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Lists, ChooseFormat,
                         testing::Values(ChoiceCase{72, {40, 136}, 136}, ChoiceCase{72, {136, 40}, 136},
                                         ChoiceCase{65, {129, 68}, 129}, ChoiceCase{37, {132, 72}, 132},
                                         ChoiceCase{40, {72, 136, 296}, 296}, ChoiceCase{80, {40, 48, 72}, 48},
                                         ChoiceCase{40, {}, -1}, ChoiceCase{0, {40, 48}, -1},
                                         ChoiceCase{40, {5, 7}, -1}));

// Owns a converted buffer for the length of a test.
struct Converted : PixelBuffer {
    ~Converted()
    {
        if (!isSource)
            PixelMemory::Free(pixels);
    }
    int Bits() const { return Info()->bmiHeader.biBitCount; }
};

int Convert(const CDIB& source, int target, Converted& out, ConvertCallback progress = nullptr,
            const RGBQUAD* palette = nullptr, int size = 0)
{
    return PixelFormatConvert(source.GetPixelFormat(), source.GetBitmapInfo(), source.GetBits(), target, out,
                              progress, nullptr, palette, size);
}

TEST(PixelFormatConvert, SameFormatAnswersWithTheSource)
{
    CDIB dib(3, 2, 24);
    Converted out;
    ASSERT_EQ(Convert(dib, PF_BGR24, out), 1);
    EXPECT_TRUE(out.isSource);
    EXPECT_EQ(out.pixels, nullptr);
}

TEST(PixelFormatConvert, GreyUsesIntegerWeights)
{
    CDIB dib(2, 1, 24);
    const BYTE pixels[6] = {0, 255, 0, 255, 255, 255};
    std::memcpy(dib.GetRow(0), pixels, 6);
    Converted out;
    ASSERT_EQ(Convert(dib, PF_GREY8, out), 1);
    EXPECT_EQ(out.pixels[0], 149);
    EXPECT_EQ(out.pixels[1], 255);
    EXPECT_EQ(out.Info()->bmiHeader.biClrUsed, 256u);
}

TEST(PixelFormatConvert, OneBitToGreyFourKeepsItsTwoColours)
{
    CDIB dib(3, 1, 1);
    dib.GetRow(0)[0] = 0xA0; // 1, 0, 1
    Converted out;
    ASSERT_EQ(Convert(dib, PF_GREY4, out), 1);
    EXPECT_EQ(out.Info()->bmiHeader.biClrUsed, 2u);
    EXPECT_EQ(out.pixels[0], 0x10);
    EXPECT_EQ(out.pixels[1], 0x10);
}

TEST(PixelFormatConvert, DeepAndAlphaTargetsProduceThoseFormats)
{
    CDIB dib(2, 1, 24);
    const BYTE pixels[6] = {0x10, 0x20, 0x30, 0, 0, 0xFF};
    std::memcpy(dib.GetRow(0), pixels, 6);

    Converted deep;
    ASSERT_EQ(Convert(dib, PF_RGBA64, deep), 1);
    EXPECT_EQ(PixelFormatOfHeader(deep.Info()), PF_RGBA64);
    std::uint16_t samples[4];
    std::memcpy(samples, deep.pixels, 8);
    EXPECT_EQ(samples[0], 0x3000);
    EXPECT_EQ(samples[2], 0x1000);
    EXPECT_EQ(samples[3], 0xFFFF);

    Converted alpha;
    ASSERT_EQ(Convert(dib, PF_BGRA32, alpha), 1);
    EXPECT_EQ(PixelFormatOfHeader(alpha.Info()), PF_BGRA32);
    EXPECT_EQ(alpha.pixels[3], 255);
    EXPECT_EQ(alpha.pixels[6], 0xFF);
}

struct PaddingCase {
    int sourceBits;
    int target;
    std::int32_t width;
};

// Pixel bytes are written once, straight into a block that is not cleared
// first, so the bytes after each row's pixels must be cleared on their own.
// The block is taken from memory that has just held other bytes.
TEST(PixelFormatConvert, TrueColourRowsEndInClearedPadding)
{
    const PaddingCase cases[] = {{32, PF_BGR24, 5}, {8, PF_BGR24, 7}, {24, PF_BGRA32, 5}, {24, PF_BGRA32, 3}};
    for (const PaddingCase& c : cases) {
        CDIB dib(c.width, 3, c.sourceBits);
        for (std::int32_t y = 0; y < 3; ++y)
            std::memset(dib.GetRow(y), 0x5A, std::size_t(c.width) * c.sourceBits / 8);
        const int bits = c.target == PF_BGR24 ? 24 : 32;
        const std::int64_t stride = bits == 24 ? StandardStride(c.width, 24) : AlignedStride32(c.width);
        const std::int64_t used = std::int64_t(c.width) * bits / 8;
        void* dirty = PixelMemory::Allocate(std::uint64_t(stride) * 3);
        ASSERT_NE(dirty, nullptr);
        std::memset(dirty, 0xAB, std::size_t(stride) * 3);
        PixelMemory::Free(dirty);

        Converted out;
        ASSERT_EQ(Convert(dib, c.target, out), 1) << c.sourceBits << " -> " << c.target;
        ASSERT_GT(stride, used);
        for (std::int32_t y = 0; y < 3; ++y)
            for (std::int64_t i = used; i < stride; ++i)
                EXPECT_EQ(out.pixels[y * stride + i], 0) << c.sourceBits << " -> " << c.target << " row " << y;
    }
}

TEST(PixelFormatConvert, FewColoursSurviveAdaptivePalettes)
{
    CDIB dib(8, 4, 24);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            const BYTE colour[3] = {BYTE(x < 4 ? 4 : 204), BYTE(y < 2 ? 2 : 102), 52};
            std::memcpy(dib.GetRow(y) + 3 * x, colour, 3);
        }
    for (int target : {PF_PALETTE8, PF_PALETTE4}) {
        Converted out;
        ASSERT_EQ(Convert(dib, target, out), 1);
        CDIB back(8, 4, out.Bits(), out.Info()->bmiHeader.biClrUsed, out.Info()->bmiColors);
        std::memcpy(back.GetBits(), out.pixels, back.GetImageSize());
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) {
                BYTE expected[3], actual[3];
                dib.GetPixel(x, y, expected);
                back.GetPixel(x, y, actual);
                EXPECT_EQ(std::vector<BYTE>(actual, actual + 3), std::vector<BYTE>(expected, expected + 3));
            }
    }
}

TEST(PixelFormatConvert, PaletteSourceRemapsOntoAGivenPalette)
{
    CDIB dib(2, 1, 8, 256, nullptr);
    dib.GetRow(0)[0] = 10;
    dib.GetRow(0)[1] = 250;
    const RGBQUAD target[2] = {{255, 255, 255, 0}, {0, 0, 0, 0}};
    Converted out;
    ASSERT_EQ(Convert(dib, PF_GREY8, out), 1);
    Converted remapped;
    ASSERT_EQ(Convert(dib, PF_PALETTE8, remapped, nullptr, target, 2), 1);
    EXPECT_FALSE(remapped.isSource);
    EXPECT_EQ(remapped.pixels[0], 1);
    EXPECT_EQ(remapped.pixels[1], 0);
}

TEST(PixelFormatConvert, CancelLeavesNothingBehind)
{
    CDIB dib(4, 4, 24);
    const auto inUse = PixelMemory::GetInUse();
    for (int target : {37, 65, 68, 72, 129, 132, 136, 40 /* same: never asks */, 48, 296}) {
        Converted out;
        const int result = Convert(dib, target, out, [](void*, std::int32_t, std::int32_t) { return 0; });
        if (target == PF_BGR24) {
            EXPECT_EQ(result, 1);
            continue;
        }
        EXPECT_EQ(result, 0) << target;
        EXPECT_EQ(out.pixels, nullptr);
        EXPECT_TRUE(out.header.empty());
        EXPECT_EQ(PixelMemory::GetInUse(), inUse);
    }
}

// Large pictures convert on several threads: every row gets the bytes a
// single thread gives, and the callback only ever runs on the caller's
// thread, which can still stop the run.
TEST(PixelFormatConvert, LargePicturesGiveTheOneThreadBytesOnEveryCore)
{
    CDIB dib(3001, 4000, 32), colour(3001, 4000, 24);
    for (std::int32_t y = 0; y < dib.GetHeight(); ++y) {
        for (std::int32_t i = 0; i < 4 * dib.GetWidth(); ++i)
            dib.GetRow(y)[i] = BYTE(i * 7 + y * 3 + i / 4);
        std::memcpy(colour.GetRow(y), dib.GetRow(y), std::size_t(colour.GetWidth()) * 3);
    }
    const std::pair<const CDIB*, int> conversions[] = {{&dib, PF_RGBA64}, {&dib, PF_BGR24}, {&colour, PF_GREY8}};
    for (const auto& [source, target] : conversions) {
        const int threads = omp_get_max_threads();
        omp_set_num_threads(1);
        Converted one;
        const int serial = Convert(*source, target, one);
        omp_set_num_threads(threads);
        ASSERT_EQ(serial, 1);
        struct Calls {
            std::thread::id caller = std::this_thread::get_id();
            bool elsewhere = false;
            int count = 0;
        } calls;
        Converted many;
        ASSERT_EQ(PixelFormatConvert(source->GetPixelFormat(), source->GetBitmapInfo(), source->GetBits(), target, many,
                                     [](void* context, std::int32_t, std::int32_t) {
                                         auto* c = static_cast<Calls*>(context);
                                         c->elsewhere |= std::this_thread::get_id() != c->caller;
                                         ++c->count;
                                         return 1;
                                     },
                                     &calls),
                  1);
        EXPECT_FALSE(calls.elsewhere);
        EXPECT_GT(calls.count, 0);
        const std::int64_t bytes = std::int64_t(StandardStride(dib.GetWidth(), many.Bits())) * dib.GetHeight();
        ASSERT_EQ(std::memcmp(one.pixels, many.pixels, std::size_t(bytes)), 0) << target;
        if (target == PF_RGBA64) {
            // Colour to the high byte, opaque alpha kept opaque: red, green, blue, alpha words.
            const BYTE* p = dib.GetRow(1234) + 4 * 567;
            std::uint16_t words[4];
            std::memcpy(words, many.pixels + 1234 * StandardStride(dib.GetWidth(), 64) + 8 * 567, 8);
            EXPECT_EQ(words[0], p[2] << 8);
            EXPECT_EQ(words[1], p[1] << 8);
            EXPECT_EQ(words[2], p[0] << 8);
            EXPECT_EQ(words[3], p[3] * 257);
        }
    }

    const auto inUse = PixelMemory::GetInUse();
    int calls = 0;
    Converted stopped;
    EXPECT_EQ(PixelFormatConvert(PF_BGRA32, dib.GetBitmapInfo(), dib.GetBits(), PF_RGBA64, stopped,
                                 [](void* context, std::int32_t, std::int32_t) { return ++*static_cast<int*>(context) < 50 ? 1 : 0; },
                                 &calls),
              0);
    EXPECT_EQ(stopped.pixels, nullptr);
    EXPECT_EQ(PixelMemory::GetInUse(), inUse);
}

TEST(PixelFormatConvert, RefusesHeadersThatDisagreeWithTheCode)
{
    CDIB dib(4, 4, 8);
    Converted out;
    EXPECT_EQ(PixelFormatConvert(PF_BGR24, dib.GetBitmapInfo(), dib.GetBits(), PF_GREY8, out), 0);
    EXPECT_EQ(PixelFormatConvert(PF_RGBA64, CDIB(2, 2, 64).GetBitmapInfo(), dib.GetBits(), PF_BGR24, out), 0);
    EXPECT_EQ(Convert(dib, 999, out), 0);
}

} // namespace
