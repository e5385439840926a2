#pragma once
// The checksum that every index page, the header included, carries in its
// first four bytes: CRC-32 over the rest of the page.

#include <cstdint>

namespace xb {

std::uint32_t PageChecksum(const char* page);

} // namespace xb
