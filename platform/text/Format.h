#pragma once
// printf-style formatting with the conventions the program's formats are written
// for: in a wide format "%s" is wide text and "%S" narrow, in a narrow format the
// other way round; "%hs" is always narrow, "%ls"/"%ws" always wide (likewise %c,
// %C, %hc, %lc); "l" means 32 bits; "I64", "I32", "I" and "z" set integer sizes;
// "%p" prints 16 upper-case hex digits. Numbers always use "." whatever the locale.
//
// Arguments are packed into tagged FormatArg values by a thin variadic front, so a
// mismatch cannot read the wrong memory: text prints by its own encoding whichever
// of %s/%S names it, a real given to an integer conversion prints truncated (and
// clamped) and an integer given to a real conversion prints its value; text given
// to a number conversion, a number given to %s and a missing argument print as
// nothing (still padded to the width). Narrow text is UTF-8.

#include "platform/types/WinTypes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

template <class Char>
class CStringT;

namespace text {

struct FormatArg {
    enum class Kind : unsigned char { None, Int, UInt, Double, Pointer, Narrow, Wide };

    FormatArg() noexcept : bits(0) {}

    template <class T>
        requires std::is_integral_v<T>
    FormatArg(T v) noexcept
        : kind(std::is_signed_v<T> ? Kind::Int : Kind::UInt), bits(static_cast<std::uint64_t>(v))
    {
    }

    template <class T>
        requires std::is_enum_v<T>
    FormatArg(T v) noexcept : FormatArg(static_cast<std::underlying_type_t<T>>(v))
    {
    }

    template <class T>
        requires std::is_floating_point_v<T>
    FormatArg(T v) noexcept : kind(Kind::Double), real(static_cast<double>(v))
    {
    }

    FormatArg(const void* p) noexcept : kind(Kind::Pointer), pointer(p) {}
    FormatArg(std::nullptr_t) noexcept : kind(Kind::Pointer), pointer(nullptr) {}
    FormatArg(std::string_view s) noexcept : kind(Kind::Narrow), narrow(s) {}
    FormatArg(std::u16string_view s) noexcept : kind(Kind::Wide), wide(s) {}
    FormatArg(const std::string& s) noexcept : FormatArg(std::string_view(s)) {}
    FormatArg(const std::u16string& s) noexcept : FormatArg(std::u16string_view(s)) {}
    // A null text pointer prints as "(null)".
    FormatArg(const char* s) noexcept;
    FormatArg(const WCHAR* s) noexcept;
    FormatArg(const CStringT<WCHAR>& s) noexcept;
    FormatArg(const CStringT<char>& s) noexcept;
    // wchar_t is 32 bits here and not the program's wide text; refuse it (and
    // the other foreign text types) rather than print it as a pointer.
    FormatArg(const wchar_t*) = delete;
    FormatArg(const char32_t*) = delete;
    FormatArg(const char8_t*) = delete;

    Kind kind = Kind::None;
    union {
        std::uint64_t bits; // Int holds the value's two's complement
        double real;
        const void* pointer;
        std::string_view narrow;
        std::u16string_view wide;
    };
};

// Writes at most cap units including the terminating NUL (always written when
// cap > 0; a character is never cut in half). Returns the length written, or -1
// when the text did not fit.
int FormatToArgs(WCHAR* buf, std::size_t cap, const WCHAR* fmt, const FormatArg* args, std::size_t count);
int FormatToArgs(char* buf, std::size_t cap, const char* fmt, const FormatArg* args, std::size_t count);

std::u16string FormatArgs(const WCHAR* fmt, const FormatArg* args, std::size_t count);
std::string FormatArgs(const char* fmt, const FormatArg* args, std::size_t count);

template <class... Args>
int FormatTo(WCHAR* buf, std::size_t cap, const WCHAR* fmt, const Args&... args)
{
    const FormatArg packed[] = {FormatArg(args)..., FormatArg()};
    return FormatToArgs(buf, cap, fmt, packed, sizeof...(Args));
}

template <class... Args>
int FormatTo(char* buf, std::size_t cap, const char* fmt, const Args&... args)
{
    const FormatArg packed[] = {FormatArg(args)..., FormatArg()};
    return FormatToArgs(buf, cap, fmt, packed, sizeof...(Args));
}

template <class... Args>
std::u16string Format(const WCHAR* fmt, const Args&... args)
{
    const FormatArg packed[] = {FormatArg(args)..., FormatArg()};
    return FormatArgs(fmt, packed, sizeof...(Args));
}

template <class... Args>
std::string Format(const char* fmt, const Args&... args)
{
    const FormatArg packed[] = {FormatArg(args)..., FormatArg()};
    return FormatArgs(fmt, packed, sizeof...(Args));
}

// Takes the buffer as an array so that its size is known and never overrun.
template <std::size_t N, class... Args>
int wsprintfW(WCHAR (&buf)[N], const WCHAR* fmt, const Args&... args)
{
    return FormatTo(buf, N, fmt, args...);
}

} // namespace text
