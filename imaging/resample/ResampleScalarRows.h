#pragma once
// Sample arithmetic of the resampler, one destination sample at a time, and
// the portable row passes built from it. A list's samples are reached through
// `at(k)`, a pointer to the channels of its k-th sample, so the same
// arithmetic serves source rows (samples side by side) and temporary rows
// (one sample per row).

#include "imaging/resample/ResampleFilters.h"
#include "imaging/resample/ResampleRowFilter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace resample {

// True when every sample of the list equals the first one in all channels;
// such areas are copied exactly instead of being rounded.
template <typename T, int C, typename At>
bool AllSame(std::int32_t count, At at)
{
    const T* reference = at(0);
    for (std::int32_t k = 1; k < count; ++k) {
        if (std::memcmp(at(k), reference, sizeof(T) * C) != 0)
            return false;
    }
    return true;
}

// 8-bit channels: colour truncates through the saturation table, the alpha
// of 32 bpp pixels rounds to nearest.
template <int C>
struct Bytes {
    using Sample = std::uint8_t;
    using Temp = std::uint8_t;
    static constexpr int kChannels = C;
    static constexpr int kOutputBytes = C;

    static std::uint8_t Alpha(std::int32_t sum)
    {
        const float a = std::rint(static_cast<float>(sum * (1.0 / 65535)));
        return static_cast<std::uint8_t>(std::clamp(a, 0.0f, 255.0f));
    }

    template <typename At>
    static void Filter(const std::int32_t* weights, std::int32_t count, At at, std::uint8_t* out)
    {
        if (AllSame<std::uint8_t, C>(count, at)) {
            std::memcpy(out, at(0), C);
            return;
        }
        std::int32_t sum[C] = {};
        for (std::int32_t k = 0; k < count; ++k) {
            const std::uint8_t* sample = at(k);
            for (int c = 0; c < C; ++c)
                sum[c] += weights[k] * sample[c];
        }
        for (int c = 0; c < C; ++c)
            out[c] = (C == 4 && c == 3) ? Alpha(sum[c]) : Saturate8(sum[c] >> 16);
    }
    template <typename At>
    static void Horizontal(const std::int32_t* weights, std::int32_t count, At at, Temp* out)
    {
        Filter(weights, count, at, out);
    }
    template <typename At>
    static void Vertical(const std::int32_t* weights, std::int32_t count, At at, std::uint8_t* out)
    {
        Filter(weights, count, at, out);
    }
};

// 16-bit channels in 64-bit integer sums.
struct Words {
    using Sample = std::uint16_t;
    using Temp = std::uint16_t;
    static constexpr int kChannels = 4;
    static constexpr int kOutputBytes = 8;

    template <typename At>
    static void Filter(const std::int32_t* weights, std::int32_t count, At at, std::uint16_t* out)
    {
        if (AllSame<std::uint16_t, 4>(count, at)) {
            std::memcpy(out, at(0), 8);
            return;
        }
        std::int64_t sum[4] = {};
        for (std::int32_t k = 0; k < count; ++k) {
            const std::uint16_t* sample = at(k);
            for (int c = 0; c < 4; ++c)
                sum[c] += std::int64_t(weights[k]) * sample[c];
        }
        for (int c = 0; c < 3; ++c)
            out[c] = sum[c] < 0 ? 0 : (sum[c] > 0xFFFFFFFFll ? 0xFFFF : static_cast<std::uint16_t>(sum[c] >> 16));
        const float a = std::rint(static_cast<float>(sum[3] * (1.0 / 65535)));
        out[3] = static_cast<std::uint16_t>(std::clamp(a, 0.0f, 65535.0f));
    }
    template <typename At>
    static void Horizontal(const std::int32_t* weights, std::int32_t count, At at, Temp* out)
    {
        Filter(weights, count, at, out);
    }
    template <typename At>
    static void Vertical(const std::int32_t* weights, std::int32_t count, At at, std::uint8_t* out)
    {
        std::uint16_t value[4];
        Filter(weights, count, at, value);
        std::memcpy(out, value, 8);
    }
};

// 16-bit channels in single precision; the temporary row keeps the rounded
// values as 32-bit integers.
struct Floats {
    using Sample = std::uint16_t;
    using Temp = std::int32_t;
    static constexpr int kChannels = 4;
    static constexpr int kOutputBytes = 8;

    template <typename In, typename At>
    static void Filter(const std::int32_t* weights, std::int32_t count, At at, std::int32_t* out)
    {
        if (AllSame<In, 4>(count, at)) {
            const In* sample = at(0);
            for (int c = 0; c < 4; ++c)
                out[c] = static_cast<std::int32_t>(sample[c]);
            return;
        }
        float sum[4] = {};
        for (std::int32_t k = 0; k < count; ++k) {
            const In* sample = at(k);
            const float w = static_cast<float>(weights[k]);
            for (int c = 0; c < 4; ++c)
                sum[c] += w * static_cast<float>(sample[c]);
        }
        for (int c = 0; c < 4; ++c)
            out[c] = static_cast<std::int32_t>(std::lrint(std::clamp(sum[c] / 65535.0f, 0.0f, 65535.0f)));
    }
    template <typename At>
    static void Horizontal(const std::int32_t* weights, std::int32_t count, At at, Temp* out)
    {
        Filter<std::uint16_t>(weights, count, at, out);
    }
    template <typename At>
    static void Vertical(const std::int32_t* weights, std::int32_t count, At at, std::uint8_t* out)
    {
        std::int32_t value[4];
        Filter<std::int32_t>(weights, count, at, value);
        for (int c = 0; c < 4; ++c) {
            const auto word = static_cast<std::uint16_t>(value[c]);
            std::memcpy(out + 2 * c, &word, 2);
        }
    }
};

// Destination column x of one source row.
template <typename Policy>
void HorizontalPixel(const TapTable& columns, const std::uint8_t* row, std::int32_t x, typename Policy::Temp* temp)
{
    using Sample = typename Policy::Sample;
    constexpr int C = Policy::kChannels;
    const auto* samples = reinterpret_cast<const Sample*>(row);
    const std::int32_t* indexes = columns.Indexes(x);
    Policy::Horizontal(columns.Weights(x), columns.Count(x),
                       [&](std::int32_t k) { return samples + std::int64_t(indexes[k]) * C; },
                       temp + std::int64_t(x) * C);
}

// Destination pixels [begin, end) of one destination row.
template <typename Policy>
void VerticalPixels(const std::uint8_t* const* rows, const std::int32_t* weights, std::int32_t count,
                    std::int32_t begin, std::int32_t end, std::uint8_t* out)
{
    using Temp = typename Policy::Temp;
    constexpr int C = Policy::kChannels;
    for (std::int32_t x = begin; x < end; ++x) {
        Policy::Vertical(weights, count,
                         [&](std::int32_t k) { return reinterpret_cast<const Temp*>(rows[k]) + std::int64_t(x) * C; },
                         out + std::int64_t(x) * Policy::kOutputBytes);
    }
}

// Portable passes of a depth, one destination sample at a time.
std::unique_ptr<RowFilter> MakePortableRowFilter(int bitCount, bool floatPath, const TapTable& columns);

} // namespace resample
