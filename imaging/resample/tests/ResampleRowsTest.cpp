#include "imaging/resample/ResampleEngine.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/tests/FactoryFixture.h"
#include "imaging/parallel/OpenMP.h"
#include "imaging/testing/TestPictures.h"
#include "platform/cpu/CpuFeatures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace resample;

struct SizeCase {
    std::int32_t w, h, outW, outH;
};

// Reductions and enlargements of odd widths, widths that are no multiple of
// any vector width, pictures one pixel wide or high, and equal sizes.
const SizeCase kSizes[] = {
    {37, 23, 11, 7},  {37, 23, 80, 51}, {97, 61, 96, 62}, {64, 48, 8, 6},   {61, 40, 61, 40}, {5, 3, 17, 9},
    {1, 1, 9, 9},     {1, 40, 5, 80},   {33, 1, 70, 3},   {250, 13, 249, 14}, {300, 200, 37, 25}, {129, 70, 400, 211},
};

class ResampleRowsTest : public FactoryTest {
protected:
    // Noise with flat patches: whole pixels equal over areas, single
    // channels equal along columns, so that both the exact copy of flat
    // areas and the rounded sums are reached.
    static CDIBPtr Picture(std::int32_t w, std::int32_t h, int bits, std::uint32_t seed)
    {
        CDIBPtr dib = bits == 8 ? CDIBFactory::GetInstance()->GetGreyDIB8(w, h) : testpic::Make(w, h, bits);
        const int bytes = bits / 8;
        std::mt19937 random(seed);
        for (std::int32_t y = 0; y < h; ++y) {
            for (std::int32_t x = 0; x < w; ++x) {
                BYTE* p = testpic::At(dib, x, y);
                const bool flat = (x / 9 + y / 6) % 3 == 0;
                for (int c = 0; c < bytes; ++c)
                    p[c] = flat ? BYTE(200 + c) : (c == 1 && x % 5 == 0 ? BYTE(77) : BYTE(random()));
            }
        }
        return dib;
    }

    static CDIBPtr Run(const CDIBPtr& source, std::int32_t w, std::int32_t h, int type, RowInstructions instructions)
    {
        const int bits = source->GetBitCount();
        CDIBPtr output = bits == 8 ? CDIBFactory::GetInstance()->GetGreyDIB8(w, h) : testpic::Make(w, h, bits);
        ZoomJob job;
        job.kernel = KernelForType(type, w, h);
        job.endRow = h;
        job.instructions = instructions;
        EXPECT_EQ(Zoom(*source, *output, job), 1);
        return output;
    }

    // First differing byte as "row r byte b: x vs y", or empty.
    static std::string FirstDifference(const CDIBPtr& a, const CDIBPtr& b)
    {
        const std::size_t bytes = std::size_t(a->GetWidth()) * a->GetBitCount() / 8;
        for (std::int32_t y = 0; y < a->GetHeight(); ++y) {
            for (std::size_t i = 0; i < bytes; ++i) {
                if (a->GetRow(y)[i] != b->GetRow(y)[i])
                    return "row " + std::to_string(y) + " byte " + std::to_string(i) + ": " +
                           std::to_string(a->GetRow(y)[i]) + " vs " + std::to_string(b->GetRow(y)[i]);
            }
        }
        return {};
    }
};

// The vector passes must give the portable passes' bytes exactly.
TEST_F(ResampleRowsTest, VectorPassesGiveThePortableBytes)
{
    if (!IsCpuFeatureSupported(CpuFeature::Avx2))
        GTEST_SKIP() << "no AVX2 on this processor";
    std::uint32_t seed = 1;
    for (int bits : {8, 24, 32}) {
        for (const SizeCase& s : kSizes) {
            const CDIBPtr source = Picture(s.w, s.h, bits, seed++);
            for (int type = 0; type <= 6; ++type) {
                const CDIBPtr vector = Run(source, s.outW, s.outH, type, RowInstructions::Best);
                const CDIBPtr portable = Run(source, s.outW, s.outH, type, RowInstructions::Portable);
                EXPECT_EQ(FirstDifference(vector, portable), "")
                    << bits << " bpp " << s.w << "x" << s.h << " -> " << s.outW << "x" << s.outH << " type " << type;
            }
        }
    }
}

// One destination sample straight from the contribution lists: every source
// row its vertical list names is filtered at the pixel's column, and those
// values are filtered again. Flat lists copy their first sample; colour
// truncates, the alpha of 32 bpp pixels rounds.
class DirectResampler {
public:
    DirectResampler(const CDIB& source, std::int32_t w, std::int32_t h, Kernel kernel)
        : m_source(source), m_channels(source.GetBitCount() / 8)
    {
        m_columns.resize(w);
        for (std::int32_t x = 0; x < w; ++x)
            ComputeContributions(m_columns[x], double(w) / source.GetWidth(), kernel, source.GetWidth(), x);
        m_rows.resize(h);
        for (std::int32_t y = 0; y < h; ++y)
            ComputeContributions(m_rows[y], double(h) / source.GetHeight(), kernel, source.GetHeight(), y);
    }

    std::vector<BYTE> Pixel(std::int32_t x, std::int32_t y) const
    {
        std::vector<std::vector<BYTE>> column;
        for (const Tap& tap : m_rows[y]) {
            const BYTE* row = m_source.GetRow(tap.index);
            std::vector<std::vector<BYTE>> samples;
            for (const Tap& c : m_columns[x])
                samples.emplace_back(row + c.index * m_channels, row + (c.index + 1) * m_channels);
            column.push_back(Filter(samples, m_columns[x]));
        }
        return Filter(column, m_rows[y]);
    }

private:
    std::vector<BYTE> Filter(const std::vector<std::vector<BYTE>>& samples, const std::vector<Tap>& taps) const
    {
        if (std::all_of(samples.begin(), samples.end(), [&](const auto& s) { return s == samples[0]; }))
            return samples[0];
        std::vector<BYTE> out(m_channels);
        for (int c = 0; c < m_channels; ++c) {
            std::int32_t sum = 0;
            for (std::size_t k = 0; k < taps.size(); ++k)
                sum += taps[k].weight * samples[k][c];
            if (m_channels == 4 && c == 3)
                out[c] = BYTE(std::clamp(std::rint(float(sum * (1.0 / 65535))), 0.0f, 255.0f));
            else
                out[c] = BYTE(std::clamp(sum >> 16, 0, 255));
        }
        return out;
    }

    const CDIB& m_source;
    int m_channels;
    std::vector<std::vector<Tap>> m_columns, m_rows;
};

struct DirectCase {
    int bits;
    int type;
    SizeCase size;
};

// Checks the row engine's organisation (source bands, the ring of temporary
// rows, slabs, mirrored edges) against the plain definition. The large
// enlargement needs more temporary rows than the ring holds, so its slabs
// reuse ring slots.
TEST_F(ResampleRowsTest, RowsMatchTheDirectDefinition)
{
    const DirectCase cases[] = {
        {24, 5, {37, 23, 80, 51}}, {24, 6, {300, 200, 37, 25}}, {32, 5, {97, 61, 41, 90}},
        {8, 3, {50, 9, 13, 31}},   {24, 1, {1, 40, 5, 80}},     {24, 6, {2600, 1500, 5200, 3000}},
    };
    for (const DirectCase& c : cases) {
        const CDIBPtr source = Picture(c.size.w, c.size.h, c.bits, 99);
        const Kernel kernel = KernelForType(c.type, c.size.outW, c.size.outH);
        const CDIBPtr result = Run(source, c.size.outW, c.size.outH, c.type, RowInstructions::Best);
        const DirectResampler direct(*source, c.size.outW, c.size.outH, kernel);
        // Every row of small outputs, a spread of rows of the large one.
        const std::int32_t step = std::max(1, c.size.outH / 150);
        const std::int32_t columnStep = std::max(1, c.size.outW / 300);
        for (std::int32_t y = 0; y < c.size.outH; y += step) {
            for (std::int32_t x = 0; x < c.size.outW; x += columnStep) {
                const std::vector<BYTE> expected = direct.Pixel(x, y);
                ASSERT_EQ(0, std::memcmp(testpic::At(result, x, y), expected.data(), expected.size()))
                    << c.bits << " bpp type " << c.type << " " << c.size.outW << "x" << c.size.outH << " at " << x
                    << "," << y;
            }
        }
    }
}

// A band of destination rows reads and writes only its own rows: the other
// rows of a caller's target stay as they were.
TEST_F(ResampleRowsTest, RowRangeLeavesOtherRowsUntouched)
{
    const CDIBPtr source = Picture(120, 90, 24, 5);
    const CDIBPtr full = Run(source, 70, 200, 5, RowInstructions::Best);
    CDIBPtr target = testpic::Filled24(70, 200, 1, 2, 3);
    const CDIBPtr untouched = testpic::Filled24(70, 1, 1, 2, 3);
    ZoomJob job;
    job.kernel = KernelForType(5, 70, 200);
    job.firstRow = 60;
    job.endRow = 131;
    ASSERT_EQ(Zoom(*source, *target, job), 1);
    for (std::int32_t y = 0; y < 200; ++y) {
        const bool inside = y >= 60 && y < 131;
        const BYTE* expected = inside ? full->GetRow(y) : untouched->GetRow(0);
        EXPECT_EQ(0, std::memcmp(target->GetRow(y), expected, 70 * 3)) << "row " << y;
    }
}

// Each thread of a team filters the source rows of its own share, the rows
// next to a neighbour's share included, and source rows go through two at a
// time: none of that may change a byte. Wide reductions overlap shares by
// many rows; enlargements pair rows across the edge of what a row needs.
// The pictures are large enough for a team of several threads.
TEST_F(ResampleRowsTest, TeamSharesGiveTheOneThreadBytes)
{
    const DirectCase cases[] = {
        {24, 5, {2400, 1600, 300, 200}},
        {24, 6, {900, 601, 1800, 1203}},
        {8, 5, {1400, 1000, 2800, 1999}},
    };
    const int team = omp_get_max_threads();
    for (const DirectCase& c : cases) {
        const CDIBPtr source = Picture(c.size.w, c.size.h, c.bits, 17);
        const CDIBPtr shared = Run(source, c.size.outW, c.size.outH, c.type, RowInstructions::Best);
        omp_set_num_threads(1);
        const CDIBPtr alone = Run(source, c.size.outW, c.size.outH, c.type, RowInstructions::Best);
        omp_set_num_threads(team);
        EXPECT_EQ(FirstDifference(shared, alone), "")
            << c.bits << " bpp type " << c.type << " " << c.size.outW << "x" << c.size.outH;
    }
}

} // namespace
