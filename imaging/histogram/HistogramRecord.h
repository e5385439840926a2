#pragma once
// The per-channel counts of one picture with the size they were counted
// from, so that a caller can tell whether they still fit what it shows.
// The record knows its bin count: a picture that needs another count gets
// fresh arrays, and a cancelled count leaves the record invalid.

#include "imaging/convert/BufferConvert.h"
#include "imaging/dib/DIBPtr.h"

#include <cstdint>
#include <vector>

class HistogramRecord {
public:
    HistogramRecord() = default;

    // Frees the arrays and forgets the size.
    void Clear();
    // Arrays of `bins` entries (kept when they already have that size); 1 when
    // all four exist afterwards, 0 when memory runs out.
    int Allocate(int bins);
    // 1 counted; 0 for an empty handle, an unsupported picture, a shortage of
    // memory or a cancel (the record is then invalid for every size).
    int Compute(const CDIBPtr& dib, ConvertCallback progress = nullptr, void* context = nullptr);
    // 1 when counts exist and (ignoreSize or the size matches).
    int IsValidFor(std::int32_t width, std::int32_t height, bool ignoreSize) const;
    void ReleaseArrays();

    // Null while the record holds no arrays.
    const std::int32_t* Red() const { return Data(0); }
    const std::int32_t* Green() const { return Data(1); }
    const std::int32_t* Blue() const { return Data(2); }
    // For grey pictures the grey counts.
    const std::int32_t* Luminance() const { return Data(3); }
    int GetBinCount() const { return m_bins; }
    std::int32_t GetWidth() const { return m_width; }
    std::int32_t GetHeight() const { return m_height; }

private:
    const std::int32_t* Data(int channel) const;
    int CountGrey(const CDIBPtr& dib, ConvertCallback progress, void* context);

    std::vector<std::int32_t> m_counts[4];
    int m_bins = 0;
    bool m_counted = false;
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
};
