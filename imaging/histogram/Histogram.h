#pragma once
// Tone statistics of a picture over three independent histogram sets (for
// example the original, the edited picture and a preview); every query reads
// the selected set. Channel codes: 0 red, 1 blue, 2 green, anything else
// luminance. Set arguments 0..2 name a set, -1 the selected one.

#include "imaging/dib/DIBPtr.h"
#include "imaging/histogram/HistogramChannelSet.h"

#include <array>
#include <cstdint>

class CHistogram {
public:
    CHistogram() = default;
    CHistogram(const CHistogram& other) = default;
    CHistogram& operator=(const CHistogram& other);
    bool operator==(const CHistogram& other) const;

    // Counts into set 0 and selects it; a failure invalidates all three sets.
    int Compute(const CDIBPtr& dib);
    int ComputeSet(const CDIBPtr& dib, int set = -1);
    // Ready-made counts of 256 or 65536 bins (folded to 256).
    int LoadSet(const std::int32_t* red, const std::int32_t* green, const std::int32_t* blue,
                const std::int32_t* luminance, int bins, std::int32_t pixels, int set = -1);
    void SetValid(int set, int flag);
    int IsValid() const { return Selected().IsValid(); }
    void SelectSet(int set);
    HistogramChannelSet* GetSet(int set = -1);

    const std::int32_t* GetRed() const { return Selected().Table(HistogramChannelSet::Red); }
    const std::int32_t* GetGreen() const { return Selected().Table(HistogramChannelSet::Green); }
    const std::int32_t* GetBlue() const { return Selected().Table(HistogramChannelSet::Blue); }
    const std::int32_t* GetLuminance() const { return Selected().Table(HistogramChannelSet::Luminance); }
    int GetMaxCount(bool red, bool green, bool blue, bool luminance) const;

    // Counts and shares below, inside and above bins first..last; the median
    // is the highest bin whose running count stays below half the pixels.
    // When both bounds clamp to the bin count the whole table lies below.
    void GetRangeStatistics(int channel, int first, int last, double* percentBelow, int* countBelow,
                            double* percentInside, int* countInside, double* percentAbove, int* countAbove,
                            int* meanBin, int* medianBin) const;
    // First bin (from the dark or the bright end) where the running count
    // exceeds pixels x fraction; 0 when it never does.
    int FindPercentile(int channel, double fraction, bool fromDark) const;
    // Shares of pixels in the top and bottom bins; nothing written while the
    // selected set is invalid.
    void GetClippedFractions(double* highlights, double* shadows) const;

    std::int32_t GetPixelCount() const { return m_pixels; }
    int GetBinCount() const { return m_bins; }
    bool IsGreyPicture() const { return m_grey != 0; }

private:
    const HistogramChannelSet& Selected() const { return m_sets[m_selected]; }
    HistogramChannelSet& Target(int set);
    const std::int32_t* ChannelTable(int channel) const;
    bool CountInto(HistogramChannelSet& target, const CDIBPtr& dib);

    int m_bins = 256;
    std::int32_t m_pixels = 0;
    int m_grey = 0;
    std::array<HistogramChannelSet, 3> m_sets;
    int m_selected = 0;
};
