#pragma once
// The values that the churning helper rewrites round after round: each one
// carries its round number and a byte pattern that depends on the round, so
// that a value mixed from two writes is recognised.

#include "platform/types/WinTypes.h"

#include <string>
#include <vector>

namespace churn {

constexpr int kValues = 10;
constexpr DWORD kBytes = 3000;

inline std::u16string Name(int v)
{
    return u"V" + std::u16string(1, char16_t(u'0' + v));
}

inline std::vector<BYTE> Make(DWORD round, int v)
{
    std::vector<BYTE> data(kBytes);
    for (DWORD i = 0; i < 4; ++i)
        data[i] = static_cast<BYTE>(round >> (8 * i));
    for (DWORD i = 4; i < kBytes; ++i)
        data[i] = static_cast<BYTE>(round * 31 + DWORD(v) * 7 + i);
    return data;
}

inline DWORD RoundOf(const std::vector<BYTE>& data)
{
    return data.size() < 4 ? 0 : DWORD(data[0]) | DWORD(data[1]) << 8 | DWORD(data[2]) << 16 | DWORD(data[3]) << 24;
}

// Whether `data` is exactly what one write of value `v` stored.
inline bool IsWhole(const std::vector<BYTE>& data, int v)
{
    return data == Make(RoundOf(data), v);
}

} // namespace churn
