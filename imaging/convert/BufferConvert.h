#pragma once
// Conversion of raw pixel buffers between the eleven pixel formats, including
// reduction to 1-, 4- and 8-bit palettes through the quantisers. Results are
// new blocks the caller owns: a header with its table and a PixelMemory block
// of rows (standard stride, 32-bit rows at the aligned stride of bitmaps), so
// CDIBFactory::GetDIBFromMemory can adopt them as they are.

#include "platform/types/BitmapTypes.h"

#include <cstdint>
#include <vector>

// Progress of long conversions: (context, done, total); 0 asks to stop.
using ConvertCallback = int (*)(void* context, std::int32_t done, std::int32_t total);

struct PixelBuffer {
    std::vector<BYTE> header; // BITMAPINFO bytes
    BYTE* pixels = nullptr;   // free with PixelMemory::Free unless adopted
    // Set when source and target already agree: nothing was made and the
    // source buffers are the answer.
    bool isSource = false;

    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(header.data()); }
};

// 1 on success, 0 on failure or cancellation (then `out` holds nothing). The
// source header must describe `sourceCode`; a target palette asks 4- and 8-bit
// palette targets to map onto it. Large true-colour and grey targets are
// converted on several threads; `progress` is only ever called on the
// caller's thread.
int PixelFormatConvert(int sourceCode, const BITMAPINFO* sourceHeader, const BYTE* sourcePixels, int targetCode,
                       PixelBuffer& out, ConvertCallback progress = nullptr, void* context = nullptr,
                       const RGBQUAD* targetPalette = nullptr, int paletteSize = 0);
