#pragma once
// Row passes for 8-bit channels in AVX2 instructions. They give the same
// bytes as the portable passes; compiled for AVX2 function by function, so the
// program still starts on processors without it and simply never calls them.

#include "imaging/resample/ResampleRowFilter.h"

namespace resample {

// Passes for 8 (grey), 24 or 32 bpp sources; empty for other depths. Throws
// std::bad_alloc when memory runs out.
std::unique_ptr<RowFilter> MakeAvx2RowFilter(int bitCount, const TapTable& columns, std::int32_t sourceWidth);

} // namespace resample
