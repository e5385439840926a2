#pragma once
// One set of histogram counts: red, green, blue and luminance tables of one
// bin count, their largest counts and a valid flag.

#include "imaging/dib/DIBPtr.h"

#include <array>
#include <cstdint>
#include <vector>

class HistogramChannelSet {
public:
    enum Channel { Red = 0, Green = 1, Blue = 2, Luminance = 3 };

    // 256 zeroed bins, valid.
    HistogramChannelSet();

    // Resizes to `bins` when that differs, zeroes tables and maxima, marks valid.
    void Reset(int bins);
    // 0 leaves 256 zeroed bins marked invalid; 1 marks the counts valid.
    void SetValid(int flag);
    int IsValid() const { return m_valid; }
    // A set of 65536 bins becomes 256 bins, bin k summing old bins 256k..256k+255.
    void FoldTo256();
    void UpdateMaxima();
    void CopyFrom(const HistogramChannelSet& other);
    bool Equals(const HistogramChannelSet& other) const;

    int GetBinCount() const { return m_bins; }
    std::int32_t* Table(int channel) { return m_tables[channel].data(); }
    const std::int32_t* Table(int channel) const { return m_tables[channel].data(); }
    std::int32_t Maximum(int channel) const { return m_maxima[channel]; }

    // The picture the counts were taken from; the statistics do not read it.
    CDIBPtr picture;

private:
    int m_bins = 0;
    int m_valid = 0;
    std::array<std::vector<std::int32_t>, 4> m_tables;
    std::array<std::int32_t, 4> m_maxima{};
};
