#pragma once
// Per-pixel tone kernels of the retouching operations.

#include "platform/types/WinTypes.h"

#include <cstdint>

class CDIB;

// Row report (context, row, height, fourth value); 0 asks to stop where the
// kernel says so.
using RowCallback4 = int (*)(void* context, std::int32_t row, std::int32_t height, std::int32_t value);

// Maps blue, green and red of every 24 bpp pixel through
// v(i) = trunc((i / 255)^(1 / gamma) × 255 × (high − low) / 256 + low + 0.5),
// clamped to 0..255. The report's answer is ignored (the fourth value is the
// width). False for other depths, mismatched pictures or a gamma ≤ 0.
bool GammaRangeKernel(CDIB& result, const CDIB& source, float gamma, int high, int low, RowCallback4 progress,
                      void* context);

// Pulls every channel toward the colour: with L = (306 r + 601 g + 117 b) >> 10
// (1 when 0), channel × ((colour channel / L − 1) × strength / 100 + 1),
// clamped. 24 bpp (blue, green, red) and 64 bpp (red, green, blue, alpha;
// alpha kept). The report gets (context, row, height, 1); 0 stops with false.
bool ColorizeKernel(CDIB& result, const CDIB& source, int strength, BYTE blue, BYTE green, BYTE red,
                    RowCallback4 progress, void* context);
