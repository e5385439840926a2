#pragma once
// BMP: the DIB as it is, behind a file header (every layout a DIB can have
// without compression: 1, 4, 8 bits with colours, 16, 24, 32 bits).

#include "plugins/modules/codecs/encode/EncodeSource.h"

#include <vector>

namespace codecs {

std::vector<std::uint8_t> EncodeBmp(const EncodeSource& source);

} // namespace codecs
