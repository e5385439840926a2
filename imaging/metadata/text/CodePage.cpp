#include "imaging/metadata/text/CodePage.h"

#include "platform/text/Utf.h"

#include <iconv.h>

#include <array>
#include <cerrno>

namespace metadata {

namespace {

// Windows-1252 bytes 0x80..0x9F; the rest of the page is Latin-1. The five
// unassigned bytes map to themselves as that code page's converter does.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::u16string Cp1252ToWide(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    for (unsigned char c : bytes)
        out += (c >= 0x80 && c < 0xA0) ? kCp1252High[c - 0x80] : static_cast<char16_t>(c);
    return out;
}

} // namespace

bool IsValidUtf8(std::string_view bytes) noexcept
{
    for (std::size_t i = 0; i < bytes.size();)
        if (text::NextCodePoint(bytes, i) == text::kMalformed)
            return false;
    return true;
}

std::u16string AnsiToWide(std::string_view bytes)
{
    return IsValidUtf8(bytes) ? text::ToUtf16(bytes) : Cp1252ToWide(bytes);
}

std::string WideToAnsi(std::u16string_view wide)
{
    return text::ToUtf8(wide);
}

std::u16string ShiftJisToWide(std::string_view bytes)
{
    iconv_t cd = iconv_open("UTF-16LE", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return AnsiToWide(bytes);
    std::u16string out;
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char16_t chunk[256];
        char* dst = reinterpret_cast<char*>(chunk);
        std::size_t dstLeft = sizeof(chunk);
        const std::size_t r = iconv(cd, &in, &inLeft, &dst, &dstLeft);
        out.append(chunk, (sizeof(chunk) - dstLeft) / sizeof(char16_t));
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            out += u'?';
            ++in;
            --inLeft;
        }
    }
    iconv_close(cd);
    return out;
}

std::string_view CutUtf8(std::string_view utf8, std::size_t maxBytes) noexcept
{
    if (utf8.size() <= maxBytes)
        return utf8;
    std::size_t end = maxBytes;
    while (end > 0 && text::IsContinuationByte(utf8[end]))
        --end;
    return utf8.substr(0, end);
}

} // namespace metadata
