#include "platform/text/NumberField.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

namespace text {

void NumberField::AddSign(bool negative, const FormatSpec& spec)
{
    if (negative)
        AddLead('-');
    else if (spec.plus)
        AddLead('+');
    else if (spec.space)
        AddLead(' ');
}

void NumberField::InsertIntoBody(std::size_t at, char c)
{
    std::memmove(body + at + 1, body + at, bodyLength - at);
    body[at] = c;
    ++bodyLength;
}

std::uint64_t TruncateBits(std::uint64_t v, int bits)
{
    return bits >= 64 ? v : v & ((std::uint64_t{1} << bits) - 1);
}

std::int64_t SignExtendBits(std::uint64_t v, int bits)
{
    return static_cast<std::int64_t>(v << (64 - bits)) >> (64 - bits);
}

namespace {

// A double has at most 1074 fractional and 767 significant decimal digits and 13
// hexadecimal ones; beyond these every digit is a zero, which is written without
// rendering it, so any precision fits in a fixed buffer.
constexpr int kExactFixedDigits = 1100;
constexpr int kExactScientificDigits = 800;
constexpr int kExactHexDigits = 13;

void ToUpperAscii(char* s, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        if (s[i] >= 'a' && s[i] <= 'z')
            s[i] = static_cast<char>(s[i] - 'a' + 'A');
}

void RenderFixed(NumberField& f, double a, int precision, bool alt)
{
    const int shown = std::min(precision, kExactFixedDigits);
    const char* end = std::to_chars(f.body, f.body + kNumberBuffer, a, std::chars_format::fixed, shown).ptr;
    f.bodyLength = static_cast<std::size_t>(end - f.body);
    f.zerosAt = f.bodyLength;
    f.zeros = static_cast<std::size_t>(precision - shown);
    if (alt && precision == 0)
        f.InsertIntoBody(f.zerosAt++, '.');
}

// The exponent goes after the zeros that extend the precision.
void RenderScientific(NumberField& f, double a, int precision, bool alt)
{
    const int shown = std::min(precision, kExactScientificDigits);
    const char* end = std::to_chars(f.body, f.body + kNumberBuffer, a, std::chars_format::scientific, shown).ptr;
    f.bodyLength = static_cast<std::size_t>(end - f.body);
    f.zerosAt = static_cast<std::size_t>(std::find(f.body, f.body + f.bodyLength, 'e') - f.body);
    f.zeros = static_cast<std::size_t>(precision - shown);
    if (alt && precision == 0)
        f.InsertIntoBody(f.zerosAt++, '.');
}

int ExponentOf(const NumberField& f)
{
    const char* p = f.body + f.zerosAt + 1; // past the 'e'
    if (*p == '+')
        ++p;
    int x = 0;
    std::from_chars(p, f.body + f.bodyLength, x);
    return x;
}

bool MantissaHasPoint(const NumberField& f)
{
    return std::find(f.body, f.body + f.zerosAt, '.') != f.body + f.zerosAt;
}

// Drops trailing fractional zeros (and a bare point) before the exponent.
void StripTrailingZeros(NumberField& f)
{
    f.zeros = 0;
    if (!MantissaHasPoint(f))
        return;
    std::size_t keep = f.zerosAt;
    while (f.body[keep - 1] == '0')
        --keep;
    if (f.body[keep - 1] == '.')
        --keep;
    std::memmove(f.body + keep, f.body + f.zerosAt, f.bodyLength - f.zerosAt);
    f.bodyLength -= f.zerosAt - keep;
    f.zerosAt = keep;
}

void RenderGeneral(NumberField& f, double a, int precision, bool alt)
{
    const int p = precision < 0 ? 6 : std::max(precision, 1);
    RenderScientific(f, a, p - 1, false);
    const int x = ExponentOf(f);
    if (x < p && x >= -4)
        RenderFixed(f, a, static_cast<int>(std::min<std::int64_t>(std::int64_t{p} - 1 - x, INT_MAX)), false);
    if (!alt)
        StripTrailingZeros(f);
    else if (!MantissaHasPoint(f))
        f.InsertIntoBody(f.zerosAt++, '.');
}

void RenderHex(NumberField& f, double a, int precision, bool alt)
{
    f.AddLead('0');
    f.AddLead('x');
    const int shown = std::min(precision, kExactHexDigits);
    const char* end = precision < 0
        ? std::to_chars(f.body, f.body + kNumberBuffer, a, std::chars_format::hex).ptr
        : std::to_chars(f.body, f.body + kNumberBuffer, a, std::chars_format::hex, shown).ptr;
    f.bodyLength = static_cast<std::size_t>(end - f.body);
    f.zerosAt = static_cast<std::size_t>(std::find(f.body, f.body + f.bodyLength, 'p') - f.body);
    f.zeros = precision > shown ? static_cast<std::size_t>(precision - shown) : 0;
    if (alt && !MantissaHasPoint(f))
        f.InsertIntoBody(f.zerosAt++, '.');
}


} // namespace

NumberField IntegerField(const FormatSpec& spec, std::uint64_t bits, char* buf)
{
    NumberField f;
    f.body = buf;
    std::uint64_t magnitude = TruncateBits(bits, spec.bits);
    if (spec.conv == 'd' || spec.conv == 'i') {
        const std::int64_t v = SignExtendBits(bits, spec.bits);
        magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
        f.AddSign(v < 0, spec);
    }
    const int base = spec.conv == 'o' ? 8 : (spec.conv == 'x' || spec.conv == 'X') ? 16 : 10;
    if (spec.alt && base == 16 && magnitude != 0) {
        f.AddLead('0');
        f.AddLead(spec.conv);
    }
    if (spec.precision != 0 || magnitude != 0)
        f.bodyLength = static_cast<std::size_t>(std::to_chars(buf, buf + 64, magnitude, base).ptr - buf);
    if (spec.conv == 'X')
        ToUpperAscii(buf, f.bodyLength);
    const std::size_t minDigits = spec.precision > 0 ? static_cast<std::size_t>(spec.precision) : 0;
    f.zeros = minDigits > f.bodyLength ? minDigits - f.bodyLength : 0;
    if (spec.alt && base == 8 && f.zeros == 0 && (f.bodyLength == 0 || buf[0] != '0'))
        f.zeros = 1;
    f.zeroPadding = spec.zero && !spec.left && spec.precision < 0;
    return f;
}

NumberField PointerField(std::uint64_t bits, char* buf)
{
    NumberField f;
    f.body = buf;
    f.bodyLength = static_cast<std::size_t>(std::to_chars(buf, buf + 64, bits, 16).ptr - buf);
    ToUpperAscii(buf, f.bodyLength);
    f.zeros = 16 - f.bodyLength;
    return f;
}

NumberField RealField(const FormatSpec& spec, double value, char* buf)
{
    NumberField f;
    f.body = buf;
    f.AddSign(std::signbit(value), spec);
    const double a = std::fabs(value);
    const char conv = static_cast<char>(spec.conv | 0x20); // lower case
    if (!std::isfinite(a)) {
        std::memcpy(buf, std::isnan(a) ? "nan" : "inf", 3);
        f.bodyLength = f.zerosAt = 3;
    } else {
        const int precision = conv != 'a' && spec.precision < 0 ? 6 : spec.precision;
        f.zeroPadding = spec.zero && !spec.left;
        switch (conv) {
        case 'f': RenderFixed(f, a, precision, spec.alt); break;
        case 'e': RenderScientific(f, a, precision, spec.alt); break;
        case 'g': RenderGeneral(f, a, spec.precision, spec.alt); break;
        default: RenderHex(f, a, precision, spec.alt); break;
        }
    }
    if (conv != spec.conv) {
        ToUpperAscii(buf, f.bodyLength);
        ToUpperAscii(f.lead, f.leadLength);
    }
    return f;
}

} // namespace text
