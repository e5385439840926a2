#pragma once
// Second pass of the sharpness-controlled cubic enlargement: where the source
// has a strong local gradient the cubic value is blended toward a 6 × 6
// Lanczos-3 value, and along clear edges toward a value sampled along and
// across the edge, which sharpens the edge across and smooths it along. An
// optional skin-tone guard raises the thresholds on skin colours, and an
// overshoot limiter keeps results from rising far above the local maximum.
// The source is only read; the destination (already holding the cubic
// result, same bit count, rows in one block) is rewritten in place.

#include "imaging/convert/BufferConvert.h"
#include "platform/types/WinTypes.h"

#include <cstdint>

struct RefinePicture {
    BYTE* row0;           // storage row 0
    std::int64_t stride;  // bytes from one storage row to the next
    std::int32_t width;
    std::int32_t height;
};

enum RefineResult : int { RefineDone = 0, RefineRefused = 1, RefineStopped = 2 };

// 24 bpp (blue, green, red) and 64 bpp (red, green, blue, alpha; alpha set to
// 0 on every visited pixel). Rows are visited from min(firstRow, height − 1)
// down through rowCount rows; after each row i the callback receives
// (context, 5 × height − 4 × i, 5 × height), continuing the cubic pass's
// count, and 0 stops with the rows not yet visited left cubic. A side below
// 8 pixels is refused with nothing written; sharpness is 0 … 1.5.
RefineResult RefineEnlargement8(const RefinePicture& source, const RefinePicture& destination, std::int32_t firstRow,
                                std::int32_t rowCount, bool skinGuard, float sharpness,
                                ConvertCallback progress = nullptr, void* context = nullptr);
RefineResult RefineEnlargement16(const RefinePicture& source, const RefinePicture& destination,
                                 std::int32_t firstRow, std::int32_t rowCount, bool skinGuard, float sharpness,
                                 ConvertCallback progress = nullptr, void* context = nullptr);
