#include "imaging/dib/GammaTable.h"

#include <cmath>

GammaTable::GammaTable()
{
    Build();
}

void GammaTable::SetGamma(double gamma)
{
    if (gamma == 0.0)
        gamma = 1.0;
    if (gamma == m_gamma)
        return;
    m_gamma = gamma;
    Build();
}

void GammaTable::Build()
{
    const double exponent = 1.0 / m_gamma;
    for (int i = 0; i < 256; ++i)
        m_table8[i] = static_cast<BYTE>(static_cast<int>(255.0 * std::pow(i / 255.0, exponent)));
    for (int i = 0; i < 32; ++i)
        m_table5[i] = static_cast<BYTE>(static_cast<int>(31.0 * std::pow(i / 31.0, exponent)));
}

void GammaTable::ApplyToColorTable(RGBQUAD* table, std::uint32_t count) const
{
    ApplyQuad(table, count);
}

void GammaTable::ApplyQuad(RGBQUAD* entries, std::uint32_t count) const
{
    for (std::uint32_t i = 0; i < count; ++i) {
        entries[i].rgbBlue = m_table8[entries[i].rgbBlue];
        entries[i].rgbGreen = m_table8[entries[i].rgbGreen];
        entries[i].rgbRed = m_table8[entries[i].rgbRed];
    }
}

void GammaTable::Apply24(BYTE* row, std::uint32_t pixels) const
{
    for (std::uint32_t i = 0; i < pixels * 3; ++i)
        row[i] = m_table8[row[i]];
}
