#pragma once
// Little-endian fields of the channel's blocks, written and read byte by byte
// so that the layout on the wire never depends on the host or on padding.

#include "platform/types/WinTypes.h"

#include <vector>

namespace ipcwire {

inline void PutU32(std::vector<BYTE>& out, DWORD value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<BYTE>(value >> shift));
}

inline DWORD GetU32(const BYTE* in) noexcept
{
    return DWORD(in[0]) | (DWORD(in[1]) << 8) | (DWORD(in[2]) << 16) | (DWORD(in[3]) << 24);
}

inline void PutU16(std::vector<BYTE>& out, WORD value)
{
    out.push_back(static_cast<BYTE>(value));
    out.push_back(static_cast<BYTE>(value >> 8));
}

inline WORD GetU16(const BYTE* in) noexcept
{
    return static_cast<WORD>(in[0] | (in[1] << 8));
}

inline constexpr std::size_t kSystemTimeBytes = 16;

inline void PutTime(std::vector<BYTE>& out, const SYSTEMTIME& t)
{
    for (WORD field : {t.wYear, t.wMonth, t.wDayOfWeek, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds})
        PutU16(out, field);
}

inline SYSTEMTIME GetTime(const BYTE* in) noexcept
{
    return SYSTEMTIME{GetU16(in),      GetU16(in + 2),  GetU16(in + 4),  GetU16(in + 6),
                      GetU16(in + 8),  GetU16(in + 10), GetU16(in + 12), GetU16(in + 14)};
}

} // namespace ipcwire
