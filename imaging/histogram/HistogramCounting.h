#pragma once
// Counting the tones of a picture into per-channel tables: 256 bins for
// 8-bit channels, 65536 for 16-bit channels. Luminance uses the integer
// weights of the histogram displays.

#include "imaging/convert/BufferConvert.h"
#include "imaging/dib/DIBPtr.h"

#include <cstdint>

inline int Luminance8(int red, int green, int blue)
{
    return (306 * red + 601 * green + 117 * blue) >> 10;
}

inline int Luminance16(int red, int green, int blue)
{
    return (299 * red + 587 * green + 114 * blue) / 1000;
}

// Tables may be null (not counted); each given table must hold 65536 entries
// for 64-bit pictures and 256 otherwise, and is zeroed first. 1 counted; 0 for
// a compression other than 0, 1001 or 1002, a bit count other than 1, 4, 8,
// 24, 32 or 64, or a cancel (the progress sees rows done x 100 / height of 100
// each time that percentage grows).
int CountHistogram(const CDIBPtr& dib, std::int32_t* red, std::int32_t* green, std::int32_t* blue,
                   std::int32_t* luminance, ConvertCallback progress = nullptr, void* context = nullptr);

// 256 grey levels of an 8-bit grey picture (the samples) or of a 24-bit
// picture (its luminance); 0 for a null table, another format or a cancel.
int CountGreyHistogram8(const CDIBPtr& dib, std::int32_t* table, ConvertCallback progress = nullptr,
                        void* context = nullptr);

// 256 levels of a 16-bit grey picture by the high byte of each sample.
int CountGreyHistogram16(const CDIBPtr& dib, std::int32_t* table, ConvertCallback progress = nullptr,
                         void* context = nullptr);
