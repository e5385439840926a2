#pragma once
// The least of the filter framework that the resampler needs: a filter
// declares the pixel formats it can work on, and Apply brings the source into
// one of them, runs the filter once over the whole picture, converts the
// result back and restores an alpha channel the conversion dropped. The
// filter framework proper builds on this base.

#include "imaging/convert/BufferConvert.h"
#include "imaging/dib/DIBPtr.h"

#include <cstdint>
#include <memory>
#include <vector>

struct CFilterParams {
    virtual ~CFilterParams() = default;
    virtual std::unique_ptr<CFilterParams> Clone() const { return std::make_unique<CFilterParams>(*this); }

    std::int32_t multithread = 1;
    // Convert sources of a format the filter refuses (and the result back).
    std::int32_t convert = 1;
    // Optional caller-made output bitmap.
    CDIBPtr target;
    // Destination storage rows [firstRow, endRow) to produce into target.
    std::int32_t firstRow = 0;
    std::int32_t endRow = 0;
    ConvertCallback progress = nullptr;
    void* context = nullptr;
    // Share of the caller's whole job that this run covers (fractions).
    double progressStart = 0.0;
    double progressEnd = 1.0;
};

class CImageFilter {
public:
    // How the alpha of a source with alpha is restored when the filter could
    // not carry it: copy the source's, filter it separately, or make it opaque.
    enum AlphaMode : std::int32_t { AlphaCopy = 0, AlphaRefilter = 2, AlphaOpaque = 3 };

    virtual ~CImageFilter() = default;

    // The filtered picture in the source's format; empty on failure.
    CDIBPtr Apply(const CDIBPtr& source, const CFilterParams& params);

    virtual CDIBPtr Run(const CDIBPtr& source, const CFilterParams& params) = 0;
    virtual bool IsFormatSupported(int format, const CFilterParams& params) const;
    virtual bool SupportsAlpha(const CFilterParams& params) const;
    // The source in the cheapest supported format; empty when none is reachable.
    virtual CDIBPtr ConvertToSupportedFormat(const CDIBPtr& source, const CFilterParams& params) const;

    // Filters the alpha of `source` as a grey picture (a run of its own, with
    // no target and no progress) and writes it into the alpha of `result`;
    // false when any step fails.
    bool FilterAlphaChannel(const CDIBPtr& source, const CDIBPtr& result, const CFilterParams& params);

protected:
    CDIBPtr ConvertToCheapest(const CDIBPtr& source, const std::vector<int>& candidates) const;

    std::vector<int> m_supportedFormats{40};
    std::int32_t m_alphaMode = AlphaCopy;
    std::int32_t m_forcedThreadCount = -1;

private:
    bool RestoreAlpha(const CDIBPtr& source, const CDIBPtr& result, const CFilterParams& params);
};
