#pragma once
// Floyd-Steinberg error diffusion shared by the quantisers: 7/16 of a pixel's
// error goes to the next pixel of the row, 3/16, 5/16 and 1/16 to the pixels
// behind, below and ahead in the next row. Sums are kept scaled by 16 in one
// array of width + 2 entries per channel (the first and last are margins).

#include "platform/types/BitmapTypes.h"

#include <cstdint>
#include <vector>

class ErrorDiffusion {
public:
    void Init(std::int32_t width);

    // Quantises one 24-bit row into index bytes. correct(channel, sum) turns
    // the rounded error sum into the correction actually applied; choose(v)
    // gets the corrected blue, green, red and returns the chosen index,
    // writing the chosen colour back into v.
    template <typename Correct, typename Choose>
    void Row(const BYTE* source, BYTE* target, bool rightToLeft, Correct correct, Choose choose)
    {
        const std::int32_t width = m_width;
        const int dir = rightToLeft ? -1 : 1;
        for (int c = 0; c < 3; ++c)
            m_carry[c] = m_behind[c] = m_ahead[c] = 0;
        std::int32_t x = rightToLeft ? width - 1 : 0;
        for (std::int32_t n = 0; n < width; ++n, x += dir) {
            int v[3];
            int wanted[3];
            for (int c = 0; c < 3; ++c) {
                const int sum = (m_carry[c] + Sum(c, x) + 8) >> 4;
                const int corrected = source[3 * x + c] + correct(sum);
                wanted[c] = v[c] = corrected < 0 ? 0 : corrected > 255 ? 255 : corrected;
            }
            target[x] = static_cast<BYTE>(choose(v));
            for (int c = 0; c < 3; ++c)
                Spread(c, x - dir, wanted[c] - v[c]);
        }
        for (int c = 0; c < 3; ++c)
            Sum(c, x - dir) = m_behind[c];
    }

private:
    int& Sum(int channel, std::int32_t column) { return m_sums[(column + 1) * 3 + channel]; }
    void Spread(int channel, std::int32_t behindColumn, int error)
    {
        Sum(channel, behindColumn) = m_behind[channel] + 3 * error;
        m_behind[channel] = m_ahead[channel] + 5 * error;
        m_ahead[channel] = error;
        m_carry[channel] = 7 * error;
    }

    std::int32_t m_width = 0;
    std::vector<int> m_sums;
    int m_carry[3] = {};
    int m_behind[3] = {};
    int m_ahead[3] = {};
};
