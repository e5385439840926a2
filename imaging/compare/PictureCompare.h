#pragma once
// Difference pictures of two pictures of the same size and format, for the
// picture comparator and the undo-buffer check. The callback sees (context,
// row, height); 0 stops the kernel with false.

#include "imaging/convert/BufferConvert.h"
#include "imaging/dib/DIBPtr.h"

enum CompareMode : int {
    CompareHue = 0,
    CompareSaturation = 1,
    CompareLightness = 2,
    CompareChannels = 3,
};

// 8 bpp: difference = min(255, amplification × |A − B|).
bool DiffGreyImages(const CDIBPtr& difference, const CDIBPtr& a, const CDIBPtr& b, int amplification,
                    ConvertCallback progress = nullptr, void* context = nullptr);

// 24 bpp. Channels mode: per channel min(255, amplification × |A − B|).
// Hue, saturation, lightness modes: level = min(255, amplification × |Δ| × 255),
// hue compared around the circle (a grey counts as hue 0); the pixel is red
// where A's value is greater, green otherwise. Unknown modes leave the
// difference picture as it was.
bool DiffColourImages(const CDIBPtr& difference, const CDIBPtr& a, const CDIBPtr& b, int amplification, int mode,
                      ConvertCallback progress = nullptr, void* context = nullptr);

// The difference picture (in the source's format) of an 8 or 24 bpp source
// and another picture of the same size and format; empty otherwise.
CDIBPtr CompareDIBs(const CDIBPtr& source, const CDIBPtr& other, int gain, int mode,
                    ConvertCallback progress = nullptr, void* context = nullptr);
