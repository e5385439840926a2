#pragma once
// The display gamma a view holds: byte tables for 8-bit values and for the
// 5-bit fields of 5-5-5 pixels. Views and palette makers only read them.

#include "platform/types/BitmapTypes.h"

#include <array>
#include <cstdint>

class GammaTable {
public:
    GammaTable();

    // 0 counts as 1; an unchanged value keeps the tables.
    void SetGamma(double gamma);
    double GetGamma() const { return m_gamma; }

    BYTE Map8(BYTE value) const { return m_table8[value]; }
    BYTE Map5(BYTE value) const { return m_table5[value & 31]; }

    void ApplyToColorTable(RGBQUAD* table, std::uint32_t count) const;
    void ApplyQuad(RGBQUAD* entries, std::uint32_t count) const;
    void Apply24(BYTE* row, std::uint32_t pixels) const;

private:
    void Build();

    double m_gamma = 1.0;
    std::array<BYTE, 256> m_table8{};
    std::array<BYTE, 32> m_table5{};
};
