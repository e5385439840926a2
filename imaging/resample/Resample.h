#pragma once
// Changes the size of a picture with a chosen reconstruction kernel. Run it
// through CImageFilter::Apply, which brings other formats to 8-bit grey,
// 24, 32 or 64 bpp and back, and re-creates alpha where needed.
//
// Filter types: 0 box, 1 triangle, 2 cubic Hermite, 3 bell, 4 cubic
// B-spline, 5 Lanczos-3, 6 Mitchell-Netravali, 7 the sharpness-controlled
// cubic with edge refinement (outputs of at least 8 × 8), 8 nearest
// neighbour for 8-bit grey; anything else Lanczos-3.

#include "imaging/filter/ImageFilter.h"
#include "platform/types/WinTypes.h"

struct CResampleParams : CFilterParams {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t filterType = 5;
    // Type 7 only: 0 (soft) ... 1.5 (crisp), and its skin-tone guard flag.
    float sharpness = 1.0f;
    std::int32_t sharpnessMode = 0;
    // 64 bpp sources use the single-precision path where the processor has SSE2.
    std::int32_t useFloatPath = 1;

    std::unique_ptr<CFilterParams> Clone() const override { return std::make_unique<CResampleParams>(*this); }
    bool operator==(const CResampleParams& other) const;
};

class CResample : public CImageFilter {
public:
    static constexpr int kSharpCubic = 7;
    static constexpr int kNearestGrey = 8;

    CResample();

    // The resampler's number among the framework's filters, and the string
    // resource of its display name.
    int GetFilterId() const { return 7; }
    int GetNameStringId() const { return 8162; }
    // Threads of a band run: 1 when the filter is forced to one thread, else 2.
    // The resampler spreads its own columns over every core either way.
    int GetThreadCount() const;
    // The asked width and height, whatever the source; (0, 0) for parameters
    // that are not a CResampleParams.
    SIZE GetOutputSize(const CDIBPtr& source, const CFilterParams& params) const;

    // params must be a CResampleParams. With params.target set, writes into
    // that bitmap (same size and bit count as asked) and, when endRow is
    // above firstRow, only destination rows [firstRow, endRow).
    CDIBPtr Run(const CDIBPtr& source, const CFilterParams& params) override;
    bool IsFormatSupported(int format, const CFilterParams& params) const override;
    bool SupportsAlpha(const CFilterParams& params) const override;
    CDIBPtr ConvertToSupportedFormat(const CDIBPtr& source, const CFilterParams& params) const override;

private:
    CDIBPtr MakeOutput(const CDIBPtr& source, const CResampleParams& params) const;
    int RunFiltered(const CDIBPtr& source, const CDIBPtr& output, const CResampleParams& params) const;
    CDIBPtr RunNearestGrey(const CDIBPtr& source, const CResampleParams& params) const;
};
