#pragma once
// Base64 with the standard alphabet and padding (RFC 4648), for binary values
// kept in XML text.

#include "platform/types/WinTypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qel {

std::string EncodeBase64(const BYTE* bytes, std::size_t count);

// Line breaks and blanks are skipped; any other character outside the
// alphabet, a misplaced "=" or a length that cannot come from the encoder
// makes the text invalid.
std::optional<std::vector<BYTE>> DecodeBase64(std::string_view text);

} // namespace qel
