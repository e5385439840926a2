#include "imaging/histogram/HistogramRecord.h"

#include "imaging/dib/DIB.h"
#include "imaging/dib/PixelFormat.h"
#include "imaging/histogram/HistogramCounting.h"

#include <algorithm>
#include <new>

void HistogramRecord::Clear()
{
    ReleaseArrays();
    m_width = m_height = 0;
}

void HistogramRecord::ReleaseArrays()
{
    for (auto& counts : m_counts)
        std::vector<std::int32_t>().swap(counts);
    m_bins = 0;
    m_counted = false;
}

int HistogramRecord::Allocate(int bins)
{
    if (bins == m_bins)
        return 1;
    try {
        for (auto& counts : m_counts)
            counts.assign(static_cast<std::size_t>(bins), 0);
    } catch (const std::bad_alloc&) {
        ReleaseArrays();
        return 0;
    }
    m_bins = bins;
    m_counted = false;
    return 1;
}

const std::int32_t* HistogramRecord::Data(int channel) const
{
    return m_bins ? m_counts[channel].data() : nullptr;
}

int HistogramRecord::IsValidFor(std::int32_t width, std::int32_t height, bool ignoreSize) const
{
    return m_counted && (ignoreSize || (width == m_width && height == m_height)) ? 1 : 0;
}

int HistogramRecord::Compute(const CDIBPtr& dib, ConvertCallback progress, void* context)
{
    if (!dib.IsValid())
        return 0;
    const bool deep = dib->GetBitCount() == 64 || dib->GetPixelFormat() == PF_GREY16;
    if (!Allocate(deep ? 65536 : 256))
        return 0;
    m_width = dib->GetWidth();
    m_height = dib->GetHeight();
    m_counted = false;
    const int result = dib->IsGrey()
                           ? CountGrey(dib, progress, context)
                           : CountHistogram(dib, m_counts[0].data(), m_counts[1].data(), m_counts[2].data(),
                                            m_counts[3].data(), progress, context);
    m_counted = result == 1;
    return result;
}

int HistogramRecord::CountGrey(const CDIBPtr& dib, ConvertCallback progress, void* context)
{
    for (auto& counts : m_counts)
        std::fill(counts.begin(), counts.end(), 0);
    std::int32_t* grey = m_counts[3].data();
    switch (dib->GetPixelFormat()) {
    case PF_GREY8: return CountGreyHistogram8(dib, grey, progress, context);
    case PF_GREY16: return CountGreyHistogram16(dib, grey, progress, context);
    default: return 0;
    }
}
