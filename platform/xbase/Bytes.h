#pragma once
// Little- and big-endian integers in file buffers.

#include <cstdint>
#include <cstring>

namespace xb::bytes {

template <typename T>
inline T GetLE(const void* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;   // the engine runs on little-endian machines only
}

template <typename T>
inline void PutLE(void* p, T v) {
    std::memcpy(p, &v, sizeof v);
}

inline std::uint32_t GetBE32(const void* p) { return __builtin_bswap32(GetLE<std::uint32_t>(p)); }
inline void PutBE32(void* p, std::uint32_t v) { PutLE(p, __builtin_bswap32(v)); }
inline std::uint64_t GetBE64(const void* p) { return __builtin_bswap64(GetLE<std::uint64_t>(p)); }
inline void PutBE64(void* p, std::uint64_t v) { PutLE(p, __builtin_bswap64(v)); }
inline std::uint16_t GetBE16(const void* p) { return __builtin_bswap16(GetLE<std::uint16_t>(p)); }
inline void PutBE16(void* p, std::uint16_t v) { PutLE(p, __builtin_bswap16(v)); }

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);

} // namespace xb::bytes
