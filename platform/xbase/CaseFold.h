#pragma once
// The one upper-casing of UTF-8 text: tag keys, the UPPER function and seek keys
// all go through it, so a non-ASCII name is found by the key it was stored under.
// Simple (one to one) Unicode mapping; malformed bytes pass unchanged.

#include <string>
#include <string_view>

namespace xb {

std::string UpperUtf8(std::string_view text);

} // namespace xb
