#include "imaging/histogram/HistogramChannelSet.h"

#include <algorithm>

HistogramChannelSet::HistogramChannelSet()
{
    Reset(256);
}

void HistogramChannelSet::Reset(int bins)
{
    m_bins = bins;
    for (auto& table : m_tables)
        table.assign(static_cast<std::size_t>(bins), 0);
    m_maxima.fill(0);
    m_valid = 1;
}

void HistogramChannelSet::SetValid(int flag)
{
    if (flag == 0)
        Reset(256);
    m_valid = flag;
}

void HistogramChannelSet::FoldTo256()
{
    if (m_bins != 65536)
        return;
    for (auto& table : m_tables) {
        std::vector<std::int32_t> folded(256, 0);
        for (int i = 0; i < 65536; ++i)
            folded[i >> 8] += table[i];
        table.swap(folded);
    }
    m_bins = 256;
}

void HistogramChannelSet::UpdateMaxima()
{
    for (int c = 0; c < 4; ++c) {
        const auto& table = m_tables[c];
        m_maxima[c] = table.empty() ? 0 : *std::max_element(table.begin(), table.end());
    }
}

void HistogramChannelSet::CopyFrom(const HistogramChannelSet& other)
{
    // The whole width is copied: a copy of a 65536-bin set cut to 256 bins
    // would silently lose counts.
    m_bins = other.m_bins;
    m_tables = other.m_tables;
    m_maxima = other.m_maxima;
    m_valid = other.m_valid;
}

bool HistogramChannelSet::Equals(const HistogramChannelSet& other) const
{
    return m_bins == other.m_bins && m_valid == other.m_valid && m_tables == other.m_tables;
}
