#include "imaging/histogram/Histogram.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/histogram/HistogramCounting.h"

#include <algorithm>
#include <cstring>

CHistogram& CHistogram::operator=(const CHistogram& other)
{
    if (this != &other) {
        m_pixels = other.m_pixels;
        m_bins = other.m_bins;
        m_selected = other.m_selected;
        m_grey = other.m_grey;
        for (int i = 0; i < 3; ++i)
            m_sets[i].CopyFrom(other.m_sets[i]);
    }
    return *this;
}

bool CHistogram::operator==(const CHistogram& other) const
{
    if (m_pixels != other.m_pixels || m_bins != other.m_bins || m_grey != other.m_grey)
        return false;
    for (int i = 0; i < 3; ++i)
        if (!m_sets[i].Equals(other.m_sets[i]))
            return false;
    return true;
}

HistogramChannelSet& CHistogram::Target(int set)
{
    return set == -1 ? m_sets[m_selected] : *GetSet(set);
}

HistogramChannelSet* CHistogram::GetSet(int set)
{
    if (set == -1)
        return &m_sets[m_selected];
    return &m_sets[(set == 1 || set == 2) ? set : 0];
}

void CHistogram::SelectSet(int set)
{
    if (set >= 0 && set <= 2)
        m_selected = set;
}

void CHistogram::SetValid(int set, int flag)
{
    Target(set).SetValid(flag);
}

int CHistogram::Compute(const CDIBPtr& dib)
{
    m_selected = 0;
    if (ComputeSet(dib, 0))
        return 1;
    for (auto& set : m_sets)
        set.SetValid(0);
    return 0;
}

bool CHistogram::CountInto(HistogramChannelSet& target, const CDIBPtr& dib)
{
    using C = HistogramChannelSet;
    const int format = dib->GetPixelFormat();
    if (format == PF_GREY8 || format == PF_GREY16) {
        target.Reset(256);
        return (format == PF_GREY8 ? CountGreyHistogram8(dib, target.Table(C::Luminance))
                                   : CountGreyHistogram16(dib, target.Table(C::Luminance))) == 1;
    }
    const int bits = dib->GetBitCount();
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32 && bits != 64)
        return false;
    target.Reset(bits == 64 ? 65536 : 256);
    if (!CountHistogram(dib, target.Table(C::Red), target.Table(C::Green), target.Table(C::Blue),
                        target.Table(C::Luminance)))
        return false;
    target.FoldTo256();
    return true;
}

int CHistogram::ComputeSet(const CDIBPtr& dib, int set)
{
    HistogramChannelSet& target = Target(set);
    const bool hasPixels = dib.IsValid() && dib->GetBitmapInfo() && (dib->GetBits() || dib->IsBanded());
    if (!hasPixels || !CountInto(target, dib)) {
        target.SetValid(0);
        return 0;
    }
    m_pixels = dib->GetWidth() * dib->GetHeight();
    target.SetValid(1);
    target.UpdateMaxima();
    m_grey = target.Maximum(HistogramChannelSet::Red) == 0 && target.Maximum(HistogramChannelSet::Green) == 0;
    return 1;
}

int CHistogram::LoadSet(const std::int32_t* red, const std::int32_t* green, const std::int32_t* blue,
                        const std::int32_t* luminance, int bins, std::int32_t pixels, int set)
{
    HistogramChannelSet& target = Target(set);
    m_pixels = pixels;
    if ((bins != 256 && bins != 65536) || !red || !green || !blue || !luminance) {
        target.SetValid(0);
        return 0;
    }
    target.Reset(bins);
    const std::int32_t* sources[4] = {red, green, blue, luminance};
    for (int c = 0; c < 4; ++c)
        std::memcpy(target.Table(c), sources[c], sizeof(std::int32_t) * bins);
    target.FoldTo256();
    target.SetValid(1);
    target.UpdateMaxima();
    return 1;
}

int CHistogram::GetMaxCount(bool red, bool green, bool blue, bool luminance) const
{
    using C = HistogramChannelSet;
    const HistogramChannelSet& s = Selected();
    int result = red ? s.Maximum(C::Red) : 0;
    if (green)
        result = std::max(result, s.Maximum(C::Green));
    if (blue)
        result = std::max(result, s.Maximum(C::Blue));
    if (luminance)
        result = std::max(result, s.Maximum(C::Luminance));
    return result;
}

const std::int32_t* CHistogram::ChannelTable(int channel) const
{
    switch (channel) {
    case 0: return GetRed();
    case 1: return GetBlue();
    case 2: return GetGreen();
    default: return GetLuminance();
    }
}

void CHistogram::GetRangeStatistics(int channel, int first, int last, double* percentBelow, int* countBelow,
                                    double* percentInside, int* countInside, double* percentAbove,
                                    int* countAbove, int* meanBin, int* medianBin) const
{
    const std::int32_t* table = ChannelTable(channel);
    if (!table)
        return;
    const int n = Selected().GetBinCount();
    const int lo = std::clamp(first, 0, n);
    const int hi = std::max(std::min(last, n), lo);
    std::int64_t below = 0, inside = 0, above = 0, weighted = 0, running = 0;
    int median = 0;
    bool medianOpen = true;
    for (int i = 0; i < n; ++i) {
        const std::int64_t count = table[i];
        (i < lo ? below : i > hi ? above : inside) += count;
        weighted += count * i;
        if (medianOpen) {
            running += count;
            if (running < m_pixels / 2)
                median = i;
            else
                medianOpen = false;
        }
    }
    const std::int64_t total = below + inside + above;
    auto share = [total](std::int64_t part) { return total ? double(part) / double(total) * 100.0 : 0.0; };
    if (percentBelow)
        *percentBelow = share(below);
    if (percentInside)
        *percentInside = share(inside);
    if (percentAbove)
        *percentAbove = share(above);
    if (countBelow)
        *countBelow = total ? static_cast<int>(below) : 0;
    if (countInside)
        *countInside = total ? static_cast<int>(inside) : 0;
    if (countAbove)
        *countAbove = total ? static_cast<int>(above) : 0;
    if (meanBin)
        *meanBin = total ? static_cast<int>(weighted / total) : 0;
    if (medianBin)
        *medianBin = total ? median : 0;
}

int CHistogram::FindPercentile(int channel, double fraction, bool fromDark) const
{
    const std::int32_t* table = ChannelTable(channel);
    const int n = Selected().GetBinCount();
    if (!table)
        return 0;
    const auto limit = static_cast<std::int64_t>(m_pixels * fraction);
    std::int64_t running = 0;
    for (int k = 0; k < n; ++k) {
        const int bin = fromDark ? k : n - 1 - k;
        running += table[bin];
        if (running > limit)
            return bin;
    }
    return 0;
}

void CHistogram::GetClippedFractions(double* highlights, double* shadows) const
{
    const HistogramChannelSet& s = Selected();
    if (!s.IsValid() || m_pixels <= 0)
        return;
    using C = HistogramChannelSet;
    const int top = s.GetBinCount() - 1;
    double high, low;
    if (m_grey) {
        high = double(s.Table(C::Luminance)[top]) / m_pixels;
        low = double(s.Table(C::Luminance)[0]) / m_pixels;
    } else {
        auto sum = [&s](int bin) {
            return double(s.Table(C::Red)[bin]) + s.Table(C::Green)[bin] + s.Table(C::Blue)[bin];
        };
        high = sum(top) / (3.0 * m_pixels);
        low = sum(0) / (3.0 * m_pixels);
    }
    if (highlights)
        *highlights = high;
    if (shadows)
        *shadows = low;
}
