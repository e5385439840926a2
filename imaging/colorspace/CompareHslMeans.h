#pragma once
// Percent differences of the mean saturation, lightness and hue of two
// 24-bit pictures of one geometry: (meanA - meanB) / meanB x 100.

#include "platform/types/BitmapTypes.h"

struct HslMeanDifferences {
    float saturation = 0;
    float lightness = 0;
    float hue = 0;
    // Set when a mean of the second picture is 0: that difference has no
    // percentage and is reported as 0.
    bool undefined = false;
};

// Rows at the standard stride of the header's width; false for a null
// argument or a header that is not 24-bit with a positive size.
bool CompareHslMeans(const BITMAPINFOHEADER& header, const BYTE* first, const BYTE* second,
                     HslMeanDifferences& result);
