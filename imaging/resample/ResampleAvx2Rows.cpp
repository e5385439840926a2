#include "imaging/resample/ResampleAvx2Rows.h"

#include "imaging/resample/ResampleScalarRows.h"

#include <immintrin.h>

#include <algorithm>
#include <cstring>

// Weights are 16.16 values of up to 18 significant bits and samples 8-bit, so
// single products fit 32 bits but not the 16-bit multiplier. Each weight is
// split as w = 256 * high + low with low in 0 ... 255; both halves go through
// the pairwise 16-bit multiply-add and the sums meet as 256 * H + L, exactly
// the 32-bit sum that the portable arithmetic forms.

namespace resample {

namespace {

#define KORVANE_AVX2 __attribute__((target("avx2")))

std::int32_t HighHalf(std::int32_t w) { return w >> 8; }
std::int32_t LowHalf(std::int32_t w) { return w & 0xFF; }

// Two 16-bit weights side by side, first one in the low half, as the
// multiply-add pairs them with adjacent samples.
std::int32_t Pair(std::int32_t first, std::int32_t second)
{
    return static_cast<std::int32_t>((std::uint32_t(second) << 16) | (std::uint32_t(first) & 0xFFFF));
}

bool IsWhole(const std::int32_t* weights, std::int32_t count)
{
    std::int64_t sum = 0;
    for (std::int32_t k = 0; k < count; ++k)
        sum += weights[k];
    return sum == 65536;
}

// True when a bit of `bits` in [begin, begin + length) is set. The bitmap
// has eight readable bytes past its last bit.
bool AnyBitSet(const std::uint8_t* bits, std::int64_t begin, std::int64_t length)
{
    while (length > 0) {
        std::uint64_t word;
        std::memcpy(&word, bits + (begin >> 3), 8);
        word >>= (begin & 7);
        const std::int64_t take = std::min<std::int64_t>(length, 56);
        if (word & ((std::uint64_t(1) << take) - 1))
            return true;
        begin += take;
        length -= take;
    }
    return false;
}

KORVANE_AVX2 inline __m128i AlphaOf(__m128i sums)
{
    const __m256d scaled = _mm256_mul_pd(_mm256_cvtepi32_pd(sums), _mm256_set1_pd(1.0 / 65535));
    return _mm_cvtps_epi32(_mm256_cvtpd_ps(scaled)); // nearest, halves to even, as rint
}

KORVANE_AVX2 inline __m256i AlphaOf(__m256i sums)
{
    return _mm256_set_m128i(AlphaOf(_mm256_extracti128_si256(sums, 1)), AlphaOf(_mm256_castsi256_si128(sums)));
}

// Sums of pixels laid out channel by channel to their 8-bit values: colour
// truncated, the fourth channel of 32 bpp pixels rounded.
template <int C>
KORVANE_AVX2 inline __m128i Finish(__m128i sums)
{
    const __m128i colour = _mm_srai_epi32(sums, 16);
    return C == 4 ? _mm_blend_epi32(colour, AlphaOf(sums), 0x8) : colour;
}

template <int C>
KORVANE_AVX2 inline __m256i Finish(__m256i sums)
{
    const __m256i colour = _mm256_srai_epi32(sums, 16);
    return C == 4 ? _mm256_blend_epi32(colour, AlphaOf(sums), 0x88) : colour;
}

// 32 mask bits to 32 bytes of 0 or 0xFF.
KORVANE_AVX2 inline __m256i ExpandBits(std::uint32_t mask)
{
    const __m256i spread = _mm256_shuffle_epi8(
        _mm256_set1_epi32(static_cast<int>(mask)),
        _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3,
                         3, 3));
    const __m256i select = _mm256_set1_epi64x(static_cast<long long>(0x8040201008040201ull));
    return _mm256_cmpeq_epi8(_mm256_and_si256(spread, select), select);
}

// Byte bits (set where the byte is flat across the list) to byte bits set
// where the whole pixel is flat; `bits` starts at a pixel boundary.
template <int C>
unsigned __int128 FlatPixels(unsigned __int128 bytes, int count)
{
    unsigned __int128 starts = 0;
    for (int i = 0; i < count; i += C)
        starts |= static_cast<unsigned __int128>(1) << i;
    unsigned __int128 all = bytes & starts;
    for (int c = 1; c < C; ++c)
        all &= bytes >> c;
    unsigned __int128 pixels = all;
    for (int c = 1; c < C; ++c)
        pixels |= all << c;
    return pixels;
}

// Horizontal pass: each destination column whose taps are side by side in
// the source row reads them four at a time in one 16-byte load, spread to
// [tap 0, tap 1] pairs per channel in the low lane and [tap 2, tap 3] in the
// high lane.
template <int C>
class Avx2ByteRowFilter final : public RowFilter {
public:
    Avx2ByteRowFilter(const TapTable& columns, std::int32_t sourceWidth)
        : m_columns(columns), m_sourceWidth(sourceWidth)
    {
        Plan();
    }

    std::size_t TempRowBytes() const override { return std::size_t(m_columns.End()) * C + 16; }

    KORVANE_AVX2 void Horizontal(const std::uint8_t* row, std::uint8_t* temp, RowScratch& scratch) const override
    {
        HorizontalRows<1>(&row, &temp, scratch);
    }

    KORVANE_AVX2 void Horizontal2(const std::uint8_t* const rows[2], std::uint8_t* const temps[2],
                                  RowScratch& scratch) const override
    {
        HorizontalRows<2>(rows, temps, scratch);
    }

    KORVANE_AVX2 void Vertical(const std::uint8_t* const* rows, const std::int32_t* weights, std::int32_t count,
                               std::uint8_t* out) const override
    {
        constexpr std::int64_t kUnit = C == 3 ? 96 : 32;
        const std::int64_t rowBytes = std::int64_t(m_columns.End()) * C;
        const Pairs pairs = MakePairs(rows, weights, count);
        const bool check = !IsWhole(weights, count);
        std::int64_t i = 0;
        for (; i + kUnit <= rowBytes; i += kUnit)
            VerticalUnit<kUnit>(pairs, rows[0], i, check, out);
        VerticalPixels<Bytes<C>>(rows, weights, count, static_cast<std::int32_t>(i / C), m_columns.End(), out);
    }

private:
    struct Column {
        std::int32_t start;   // first source pixel
        std::int32_t groups;  // four taps each, the last padded with zero weights
        std::int32_t weights; // first group's pairs in m_weights
        bool flatCheck;       // weights do not sum to one: flat areas need the exact copy
    };
    struct Run {
        std::int32_t begin, end;
        bool vector;
    };
    struct Pairs {
        std::vector<const std::uint8_t*> first, second;
        std::vector<std::int32_t> high, low;
    };

    // A column qualifies when its taps are consecutive source pixels and its
    // last 16-byte load ends inside the row.
    bool Qualifies(std::int32_t x) const
    {
        const std::int32_t count = m_columns.Count(x);
        const std::int32_t* indexes = m_columns.Indexes(x);
        for (std::int32_t k = 1; k < count; ++k)
            if (indexes[k] != indexes[0] + k)
                return false;
        const std::int64_t groups = (count + 3) / 4;
        return count > 0 && std::int64_t(indexes[0] + 4 * (groups - 1)) * C + 16 <= std::int64_t(m_sourceWidth) * C;
    }

    void Plan()
    {
        const std::int32_t width = m_columns.End();
        m_plan.resize(width);
        for (std::int32_t x = 0; x < width; ++x) {
            const bool vector = Qualifies(x);
            if (m_runs.empty() || m_runs.back().vector != vector)
                m_runs.push_back({x, x, vector});
            m_runs.back().end = x + 1;
            if (!vector)
                continue;
            const std::int32_t count = m_columns.Count(x);
            const std::int32_t* w = m_columns.Weights(x);
            Column& column = m_plan[x];
            column.start = m_columns.Indexes(x)[0];
            column.groups = (count + 3) / 4;
            column.weights = static_cast<std::int32_t>(m_groupWeights.size());
            column.flatCheck = !IsWhole(w, count);
            m_anyFlatCheck = m_anyFlatCheck || column.flatCheck;
            for (std::int32_t g = 0; g < column.groups; ++g) {
                for (int t = 0; t < 4; ++t)
                    m_groupWeights.push_back(4 * g + t < count ? w[4 * g + t] : 0);
            }
        }
        // Reductions spread each output over many taps, so their weights
        // usually fit 16 bits and need one multiply-add instead of two.
        m_narrow = std::all_of(m_groupWeights.begin(), m_groupWeights.end(),
                               [](std::int32_t w) { return w >= -32768 && w <= 32767; });
        for (std::size_t i = 0; i < m_groupWeights.size(); i += 4) {
            const std::int32_t* q = m_groupWeights.data() + i;
            if (m_narrow) {
                m_weights.insert(m_weights.end(), {Pair(q[0], q[1]), Pair(q[2], q[3]), 0, 0});
            } else {
                m_weights.insert(m_weights.end(), {Pair(HighHalf(q[0]), HighHalf(q[1])), Pair(HighHalf(q[2]), HighHalf(q[3])),
                                                   Pair(LowHalf(q[0]), LowHalf(q[1])), Pair(LowHalf(q[2]), LowHalf(q[3]))});
            }
        }
        m_groupWeights.clear();
        m_groupWeights.shrink_to_fit();
    }

    KORVANE_AVX2 static __m256i Spread()
    {
        alignas(32) std::int8_t mask[32];
        for (int lane = 0; lane < 2; ++lane)
            for (int slot = 0; slot < 8; ++slot) {
                const int channel = slot / 2, tap = 2 * lane + slot % 2;
                mask[16 * lane + 2 * slot] = channel < C ? static_cast<std::int8_t>(tap * C + channel) : -128;
                mask[16 * lane + 2 * slot + 1] = -128;
            }
        return _mm256_load_si256(reinterpret_cast<const __m256i*>(mask));
    }

    // The 32-bit sums of one column, channel by channel, in each of kRows
    // source rows; the rows share the column's weights.
    template <bool kNarrow, int kRows>
    KORVANE_AVX2 void ColumnSums(const std::uint8_t* const* rows, const Column& column, __m256i spread,
                                 __m128i* sums) const
    {
        const __m256i pickHigh = _mm256_setr_epi32(0, 0, 0, 0, 1, 1, 1, 1);
        const __m256i pickLow = _mm256_setr_epi32(2, 2, 2, 2, 3, 3, 3, 3);
        const std::int64_t start = std::int64_t(column.start) * C;
        const std::int32_t* w = m_weights.data() + column.weights;
        __m256i high[kRows], low[kRows];
        for (int k = 0; k < kRows; ++k)
            high[k] = low[k] = _mm256_setzero_si256();
        for (std::int32_t g = 0; g < column.groups; ++g, w += 4) {
            const __m256i weights = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(w)));
            const __m256i weightsHigh = _mm256_permutevar8x32_epi32(weights, pickHigh);
            const __m256i weightsLow = _mm256_permutevar8x32_epi32(weights, pickLow);
            for (int k = 0; k < kRows; ++k) {
                const std::uint8_t* p = rows[k] + start + std::int64_t(g) * 4 * C;
                const __m256i samples = _mm256_shuffle_epi8(
                    _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))), spread);
                high[k] = _mm256_add_epi32(high[k], _mm256_madd_epi16(samples, weightsHigh));
                if (!kNarrow)
                    low[k] = _mm256_add_epi32(low[k], _mm256_madd_epi16(samples, weightsLow));
            }
        }
        for (int k = 0; k < kRows; ++k) {
            const __m256i all = kNarrow ? high[k] : _mm256_add_epi32(_mm256_slli_epi32(high[k], 8), low[k]);
            sums[k] = _mm_add_epi32(_mm256_castsi256_si128(all), _mm256_extracti128_si256(all, 1));
        }
    }

    // Four columns' values as 4 * C bytes at the start of the result.
    KORVANE_AVX2 static __m128i PackColumns(__m128i a, __m128i b, __m128i c, __m128i d)
    {
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(Finish<C>(a), Finish<C>(b)),
                                               _mm_packs_epi32(Finish<C>(c), Finish<C>(d)));
        if (C == 4)
            return bytes;
        if (C == 1)
            return _mm_shuffle_epi8(bytes, _mm_setr_epi8(0, 4, 8, 12, -128, -128, -128, -128, -128, -128, -128, -128,
                                                         -128, -128, -128, -128));
        return _mm_shuffle_epi8(bytes, _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -128, -128, -128, -128));
    }

    // Columns [begin, end) of kRows source rows into their temporary rows.
    template <bool kNarrow, int kRows>
    KORVANE_AVX2 void HorizontalRun(const std::uint8_t* const* rows, std::int32_t begin, std::int32_t end,
                                    std::uint8_t* const* temps) const
    {
        const __m256i spread = Spread();
        // sums[column][row] of four columns.
        __m128i sums[4][kRows];
        std::int32_t x = begin;
        // Each store writes 16 bytes; the columns past the run are written
        // afterwards or lie in the temporary row's spare bytes.
        for (; x + 4 <= end; x += 4) {
            for (int j = 0; j < 4; ++j)
                ColumnSums<kNarrow, kRows>(rows, m_plan[x + j], spread, sums[j]);
            for (int k = 0; k < kRows; ++k)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(temps[k] + std::int64_t(x) * C),
                                 PackColumns(sums[0][k], sums[1][k], sums[2][k], sums[3][k]));
        }
        if (x == end)
            return;
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < kRows; ++k)
                sums[j][k] = _mm_setzero_si128();
        for (std::int32_t j = 0; x + j < end; ++j)
            ColumnSums<kNarrow, kRows>(rows, m_plan[x + j], spread, sums[j]);
        for (int k = 0; k < kRows; ++k) {
            alignas(16) std::uint8_t bytes[16];
            _mm_store_si128(reinterpret_cast<__m128i*>(bytes), PackColumns(sums[0][k], sums[1][k], sums[2][k], sums[3][k]));
            std::memcpy(temps[k] + std::int64_t(x) * C, bytes, std::size_t(end - x) * C);
        }
    }

    template <int kRows>
    KORVANE_AVX2 void HorizontalRows(const std::uint8_t* const* rows, std::uint8_t* const* temps,
                                     RowScratch& scratch) const
    {
        for (const Run& run : m_runs) {
            if (run.vector && m_narrow)
                HorizontalRun<true, kRows>(rows, run.begin, run.end, temps);
            else if (run.vector)
                HorizontalRun<false, kRows>(rows, run.begin, run.end, temps);
            else
                for (std::int32_t x = run.begin; x < run.end; ++x)
                    for (int k = 0; k < kRows; ++k)
                        HorizontalPixel<Bytes<C>>(m_columns, rows[k], x, temps[k]);
        }
        if (m_anyFlatCheck)
            for (int k = 0; k < kRows; ++k)
                RestoreFlatColumns(rows[k], temps[k], scratch);
    }

    // Bit j set where byte j of the row differs from byte j + C: a column's
    // pixels are all equal when no bit of its span is set.
    KORVANE_AVX2 void MarkChanges(const std::uint8_t* row, RowScratch& scratch) const
    {
        const std::int64_t bytes = std::int64_t(m_sourceWidth) * C;
        scratch.assign(static_cast<std::size_t>(bytes / 64 + 2), 0);
        auto* bits = reinterpret_cast<std::uint8_t*>(scratch.data());
        std::int64_t j = 0;
        for (; j + 32 + C <= bytes; j += 32) {
            const __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + j));
            const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + j + C));
            const auto changed = ~static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(here, next)));
            std::memcpy(bits + j / 8, &changed, 4);
        }
        for (; j + C < bytes; ++j) {
            if (row[j] != row[j + C])
                bits[j >> 3] = static_cast<std::uint8_t>(bits[j >> 3] | (1u << (j & 7)));
        }
    }

    void RestoreFlatColumns(const std::uint8_t* row, std::uint8_t* temp, RowScratch& scratch) const
    {
        MarkChanges(row, scratch);
        const auto* bits = reinterpret_cast<const std::uint8_t*>(scratch.data());
        for (const Run& run : m_runs) {
            if (!run.vector)
                continue;
            for (std::int32_t x = run.begin; x < run.end; ++x) {
                const Column& column = m_plan[x];
                const std::int64_t span = std::int64_t(m_columns.Count(x) - 1) * C;
                if (column.flatCheck && !AnyBitSet(bits, std::int64_t(column.start) * C, span))
                    std::memcpy(temp + std::int64_t(x) * C, row + std::int64_t(column.start) * C, C);
            }
        }
    }

    // Rows are taken two by two, an odd last one with a zero-weight partner.
    static Pairs MakePairs(const std::uint8_t* const* rows, const std::int32_t* weights, std::int32_t count)
    {
        Pairs pairs;
        const std::int32_t n = (count + 1) / 2;
        pairs.first.resize(n);
        pairs.second.resize(n);
        pairs.high.resize(n);
        pairs.low.resize(n);
        for (std::int32_t p = 0; p < n; ++p) {
            const bool alone = 2 * p + 1 == count;
            const std::int32_t a = weights[2 * p], b = alone ? 0 : weights[2 * p + 1];
            pairs.first[p] = rows[2 * p];
            pairs.second[p] = rows[alone ? 2 * p : 2 * p + 1];
            pairs.high[p] = Pair(HighHalf(a), HighHalf(b));
            pairs.low[p] = Pair(LowHalf(a), LowHalf(b));
        }
        return pairs;
    }

    // Sums of 16 bytes at offset i: samples 0-3 | 8-11 in the first vector,
    // 4-7 | 12-15 in the second, as the 16-bit unpacking leaves them.
    KORVANE_AVX2 static void Sums16(const Pairs& pairs, std::int64_t i, __m256i& lower, __m256i& upper)
    {
        __m256i highLower = _mm256_setzero_si256(), highUpper = highLower, lowLower = highLower, lowUpper = highLower;
        const std::size_t n = pairs.high.size();
        for (std::size_t p = 0; p < n; ++p) {
            const __m256i a = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs.first[p] + i)));
            const __m256i b = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs.second[p] + i)));
            const __m256i abLower = _mm256_unpacklo_epi16(a, b), abUpper = _mm256_unpackhi_epi16(a, b);
            const __m256i high = _mm256_set1_epi32(pairs.high[p]), low = _mm256_set1_epi32(pairs.low[p]);
            highLower = _mm256_add_epi32(highLower, _mm256_madd_epi16(abLower, high));
            highUpper = _mm256_add_epi32(highUpper, _mm256_madd_epi16(abUpper, high));
            lowLower = _mm256_add_epi32(lowLower, _mm256_madd_epi16(abLower, low));
            lowUpper = _mm256_add_epi32(lowUpper, _mm256_madd_epi16(abUpper, low));
        }
        lower = _mm256_add_epi32(_mm256_slli_epi32(highLower, 8), lowLower);
        upper = _mm256_add_epi32(_mm256_slli_epi32(highUpper, 8), lowUpper);
    }

    // 32 destination bytes at offset i, in order.
    KORVANE_AVX2 static __m256i Bytes32(const Pairs& pairs, std::int64_t i)
    {
        __m256i a0, a1, b0, b1;
        Sums16(pairs, i, a0, a1);
        Sums16(pairs, i + 16, b0, b1);
        const __m256i first = _mm256_packs_epi32(Finish<C>(a0), Finish<C>(a1));   // 0-7 | 8-15
        const __m256i second = _mm256_packs_epi32(Finish<C>(b0), Finish<C>(b1));  // 16-23 | 24-31
        return _mm256_permute4x64_epi64(_mm256_packus_epi16(first, second), 0xD8);
    }

    // Bit set per byte at offset i that is the same in every listed row.
    KORVANE_AVX2 static std::uint32_t FlatBytes(const Pairs& pairs, const std::uint8_t* reference, std::int64_t i)
    {
        const __m256i base = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(reference + i));
        __m256i differ = _mm256_setzero_si256();
        for (std::size_t p = 0; p < pairs.first.size(); ++p) {
            const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pairs.first[p] + i));
            const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pairs.second[p] + i));
            differ = _mm256_or_si256(differ, _mm256_or_si256(_mm256_xor_si256(a, base), _mm256_xor_si256(b, base)));
        }
        return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(differ, _mm256_setzero_si256())));
    }

    // kUnit bytes, a whole number of pixels, at offset i. Pixels flat across
    // the list keep the first row's bytes exactly.
    template <std::int64_t kUnit>
    KORVANE_AVX2 static void VerticalUnit(const Pairs& pairs, const std::uint8_t* reference, std::int64_t i, bool check,
                                          std::uint8_t* out)
    {
        constexpr int kVectors = static_cast<int>(kUnit / 32);
        __m256i result[kVectors];
        for (int v = 0; v < kVectors; ++v)
            result[v] = Bytes32(pairs, i + 32 * v);
        if (check) {
            unsigned __int128 flat = 0;
            for (int v = 0; v < kVectors; ++v)
                flat |= static_cast<unsigned __int128>(FlatBytes(pairs, reference, i + 32 * v)) << (32 * v);
            flat = flat ? FlatPixels<C>(flat, static_cast<int>(kUnit)) : 0;
            for (int v = 0; flat && v < kVectors; ++v) {
                const __m256i keep = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(reference + i + 32 * v));
                result[v] = _mm256_blendv_epi8(result[v], keep, ExpandBits(static_cast<std::uint32_t>(flat >> (32 * v))));
            }
        }
        for (int v = 0; v < kVectors; ++v)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i + 32 * v), result[v]);
    }

    const TapTable& m_columns;
    std::int32_t m_sourceWidth;
    std::vector<Column> m_plan;
    std::vector<Run> m_runs;
    std::vector<std::int32_t> m_groupWeights; // while planning: four weights per group
    std::vector<std::int32_t> m_weights;      // four weight pairs per group
    bool m_narrow = false;
    bool m_anyFlatCheck = false;
};

} // namespace

std::unique_ptr<RowFilter> MakeAvx2RowFilter(int bitCount, const TapTable& columns, std::int32_t sourceWidth)
{
    switch (bitCount) {
    case 8: return std::make_unique<Avx2ByteRowFilter<1>>(columns, sourceWidth);
    case 24: return std::make_unique<Avx2ByteRowFilter<3>>(columns, sourceWidth);
    case 32: return std::make_unique<Avx2ByteRowFilter<4>>(columns, sourceWidth);
    default: return nullptr;
    }
}

} // namespace resample
