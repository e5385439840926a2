#pragma once
// The formatter's number conversions: a parsed directive and the layout of the
// number it prints, rendered locale-independently with std::to_chars.

#include <cstddef>
#include <cstdint>

namespace text {

// A directive as parsed from the format.
struct FormatSpec {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool alt = false;
    bool zero = false;
    bool widthFromArg = false;
    bool precisionFromArg = false;
    int width = 0;
    int precision = -1; // none
    int bits = 32;      // integer size
    char textWidth = 0; // 'h' narrow, 'l' wide, 0 as the conversion says
    char conv = 0;
};

// A number laid out as lead (sign, radix prefix), body digits and zeros that
// stand inside the body (precision past the rendered digits).
struct NumberField {
    char lead[4] = {};
    std::size_t leadLength = 0;
    char* body = nullptr;
    std::size_t bodyLength = 0;
    std::size_t zerosAt = 0;
    std::size_t zeros = 0;
    bool zeroPadding = false; // width filled with zeros after the lead

    void AddLead(char c) { lead[leadLength++] = c; }
    void AddSign(bool negative, const FormatSpec& spec);
    void InsertIntoBody(std::size_t at, char c);
};

// Room that RealField needs; the integer and pointer fields need 72 bytes.
inline constexpr std::size_t kNumberBuffer = 1536;

std::uint64_t TruncateBits(std::uint64_t v, int bits);
std::int64_t SignExtendBits(std::uint64_t v, int bits);

// Each renders its digits into buf, which the returned field points into.
NumberField IntegerField(const FormatSpec& spec, std::uint64_t bits, char* buf);
NumberField PointerField(std::uint64_t bits, char* buf);
NumberField RealField(const FormatSpec& spec, double value, char* buf);

} // namespace text
