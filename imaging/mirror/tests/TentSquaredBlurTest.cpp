#include "imaging/mirror/TentSquaredBlur.h"

#include "imaging/dib/PixelFormat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

struct Picture {
    BITMAPINFOHEADER header{};
    std::vector<BYTE> bytes;

    Picture(std::int32_t w, std::int32_t h, int bits)
    {
        header.biSize = 40;
        header.biWidth = w;
        header.biHeight = h;
        header.biPlanes = 1;
        header.biBitCount = WORD(bits);
        bytes.assign(std::size_t(StandardStride(w, bits) * h), 0);
    }
    std::int64_t Stride() const { return StandardStride(header.biWidth, header.biBitCount); }
    BYTE* Byte(std::int32_t x, std::int32_t y) { return bytes.data() + y * Stride() + x * header.biBitCount / 8; }
    std::uint16_t* Word(std::int32_t x, std::int32_t y) { return reinterpret_cast<std::uint16_t*>(Byte(x, y)); }
};

TEST(TentSquaredBlur, RadiusOneWeighsOneFourOne)
{
    Picture in(5, 1, 8);
    Picture out(5, 1, 8);
    *in.Byte(2, 0) = 240;
    ASSERT_EQ(TentSquaredBlur(in.header, in.bytes.data(), out.bytes.data(), 1), 1);
    EXPECT_EQ(*out.Byte(1, 0), 240 * 1 / 6);
    EXPECT_EQ(*out.Byte(2, 0), 240 * 4 / 6);
    EXPECT_EQ(*out.Byte(3, 0), 240 * 1 / 6);
    EXPECT_EQ(*out.Byte(0, 0), 0);
}

TEST(TentSquaredBlur, RefusesBadRadiiAndDepths)
{
    Picture in(4, 4, 24);
    Picture out(4, 4, 24);
    for (int radius : {0, 249, -3})
        EXPECT_EQ(TentSquaredBlur(in.header, in.bytes.data(), out.bytes.data(), radius), 0) << radius;
    EXPECT_EQ(TentSquaredBlur(in.header, in.bytes.data(), out.bytes.data(), 248), 1);
    for (int bits : {1, 4, 32}) {
        Picture other(4, 4, bits);
        Picture target(4, 4, bits);
        EXPECT_EQ(TentSquaredBlur(other.header, other.bytes.data(), target.bytes.data(), 2), 0) << bits;
    }
    EXPECT_EQ(TentSquaredBlur8(Picture(4, 4, 16).header, in.bytes.data(), out.bytes.data(), 2), 0);
    EXPECT_EQ(TentSquaredBlur16(in.header, in.bytes.data(), out.bytes.data(), 2), 0);
}

struct UniformCase {
    int bits;
    int radius;
    std::uint16_t value;
};

class TentUniform : public ::testing::TestWithParam<UniformCase> {};

// Edges are normalised by the partial weight sum, and 16-bit samples under a
// large radius need sums wider than 32 bits.
TEST_P(TentUniform, UniformPictureStaysUniformEverywhere)
{
    const auto [bits, radius, value] = GetParam();
    Picture in(23, 17, bits);
    Picture out(23, 17, bits);
    const bool words = bits == 16 || bits == 64;
    const int samples = bits == 64 ? 4 : bits == 16 ? 1 : bits / 8;
    for (std::int32_t y = 0; y < 17; ++y)
        for (std::int32_t x = 0; x < 23; ++x)
            for (int s = 0; s < samples; ++s) {
                if (words)
                    in.Word(x, y)[s] = value;
                else
                    in.Byte(x, y)[s] = BYTE(value);
            }
    ASSERT_EQ(TentSquaredBlur(in.header, in.bytes.data(), out.bytes.data(), radius), 1);
    for (std::int32_t y = 0; y < 17; ++y)
        for (std::int32_t x = 0; x < 23; ++x) {
            const int carried = bits == 64 ? 3 : samples;
            for (int s = 0; s < carried; ++s)
                ASSERT_EQ(words ? out.Word(x, y)[s] : out.Byte(x, y)[s], value) << x << "," << y;
            if (bits == 64) {
                ASSERT_EQ(out.Word(x, y)[3], 0);
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Depths, TentUniform,
                         ::testing::Values(UniformCase{8, 3, 200}, UniformCase{24, 1, 77}, UniformCase{24, 40, 255},
                                           UniformCase{16, 248, 65535}, UniformCase{64, 248, 65535},
                                           UniformCase{64, 5, 1234}));

TEST(TentSquaredBlur, SplitsItsRangeBetweenThePasses)
{
    std::vector<int> seen;
    const auto callback = [](void* context, int done, int) {
        static_cast<std::vector<int>*>(context)->push_back(done);
        return 1;
    };
    Picture in(8, 10, 24);
    Picture out(8, 10, 24);
    ASSERT_EQ(TentSquaredBlur(in.header, in.bytes.data(), out.bytes.data(), 2, callback, &seen, 0.0, 0.5), 1);
    ASSERT_EQ(seen.size(), 20u);
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen[9], 22);  // last horizontal row: 9 / 20 of half the bar
    EXPECT_EQ(seen[10], 25); // the vertical pass starts at the half of the range
    EXPECT_EQ(seen.back(), 47);
    const auto stop = [](void*, int, int) { return 0; };
    EXPECT_EQ(TentSquaredBlur(in.header, in.bytes.data(), out.bytes.data(), 2, stop, nullptr), 0);
}

} // namespace
