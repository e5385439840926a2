#pragma once
// A separable Gaussian blur of 8-bit grey, 24 bpp and 32 bpp pictures, run
// through CImageFilter::Apply (other formats are converted there). The blur
// and noise filters extend it with further formats and quality modes.

#include "imaging/filter/ImageFilter.h"

struct CGaussianBlurParams : CFilterParams {
    // Standard deviation of the Gaussian in pixels; ≤ 0 copies the picture.
    float Radius = 30.0f;
    // Non-zero: the radius is rounded to whole pixels first.
    std::int32_t IntegerRadius = 0;
    // Non-zero: samples outside the picture are left out (weights
    // renormalised); zero: the border pixels continue outward.
    std::int32_t StopBlurringAtBorders = 1;

    std::unique_ptr<CFilterParams> Clone() const override { return std::make_unique<CGaussianBlurParams>(*this); }
};

class CGaussianBlur : public CImageFilter {
public:
    CGaussianBlur();
    // params must be a CGaussianBlurParams; empty on a cancel or lack of memory.
    CDIBPtr Run(const CDIBPtr& source, const CFilterParams& params) override;
};

// Normalised weights of a Gaussian with standard deviation sigma over
// −ceil(3 sigma) … +ceil(3 sigma); {1} for sigma ≤ 0.
std::vector<float> GaussianWeights(float sigma);
