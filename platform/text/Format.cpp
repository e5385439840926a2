#include "platform/text/Format.h"

#include "platform/text/NumberField.h"
#include "platform/text/Utf.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

namespace text {

FormatArg::FormatArg(const char* s) noexcept
    : FormatArg(s ? FormatArg(std::string_view(s)) : FormatArg(nullptr))
{
}

FormatArg::FormatArg(const WCHAR* s) noexcept
    : FormatArg(s ? FormatArg(std::u16string_view(s, WideLength(s))) : FormatArg(nullptr))
{
}

namespace {

bool TakeFlag(char16_t c, FormatSpec& s)
{
    switch (c) {
    case '-': s.left = true; return true;
    case '+': s.plus = true; return true;
    case ' ': s.space = true; return true;
    case '#': s.alt = true; return true;
    case '0': s.zero = true; return true;
    default: return false;
    }
}

template <class Char>
const Char* ParseNumber(const Char* p, int& n)
{
    for (n = 0; *p >= '0' && *p <= '9'; ++p)
        n = n > (INT_MAX - 9) / 10 ? INT_MAX : n * 10 + (*p - '0');
    return p;
}

template <class Char>
const Char* ParseSize(const Char* p, FormatSpec& s)
{
    switch (*p) {
    case 'h':
        if (p[1] == 'h') { s.bits = 8; return p + 2; }
        s.bits = 16; s.textWidth = 'h'; return p + 1;
    case 'l':
        if (p[1] == 'l') { s.bits = 64; return p + 2; }
        s.bits = 32; s.textWidth = 'l'; return p + 1;
    case 'w':
        s.textWidth = 'l'; return p + 1;
    case 'I':
        if (p[1] == '6' && p[2] == '4') { s.bits = 64; return p + 3; }
        if (p[1] == '3' && p[2] == '2') { s.bits = 32; return p + 3; }
        s.bits = 64; return p + 1;
    case 'z':
        s.bits = 64; return p + 1;
    case 'L': // long double is formatted as double
        return p + 1;
    default:
        return p;
    }
}

// Reads a directive after its '%'; null when it is not one.
template <class Char>
const Char* ParseSpec(const Char* p, FormatSpec& s)
{
    while (TakeFlag(*p, s))
        ++p;
    if (*p == '*') { s.widthFromArg = true; ++p; }
    else p = ParseNumber(p, s.width);
    if (*p == '.') {
        ++p;
        if (*p == '*') { s.precisionFromArg = true; ++p; }
        else p = ParseNumber(p, s.precision);
    }
    p = ParseSize(p, s);
    constexpr std::string_view kConversions = "diuoxXcCsSfFeEgGaAp%";
    const bool ascii = *p > 0 && static_cast<std::uint32_t>(*p) < 0x80;
    if (!ascii || kConversions.find(static_cast<char>(*p)) == std::string_view::npos)
        return nullptr;
    s.conv = static_cast<char>(*p);
    return p + 1;
}

// Truncated towards zero and clamped to the range of the conversion's size.
std::uint64_t RealToBits(double d, int bits, bool isSigned)
{
    if (std::isnan(d))
        return 0;
    const double span = std::ldexp(1.0, isSigned ? bits - 1 : bits);
    if (isSigned) {
        const std::uint64_t min = std::uint64_t{1} << (bits - 1);
        if (d >= span)
            return min - 1;
        if (d <= -span)
            return min;
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(d));
    }
    if (d <= 0)
        return 0;
    if (d >= span)
        return TruncateBits(~std::uint64_t{0}, bits);
    return static_cast<std::uint64_t>(d);
}

std::optional<std::uint64_t> IntegerBits(const FormatArg& a, int bits, bool isSigned)
{
    switch (a.kind) {
    case FormatArg::Kind::Int:
    case FormatArg::Kind::UInt: return a.bits;
    case FormatArg::Kind::Double: return RealToBits(a.real, bits, isSigned);
    case FormatArg::Kind::Pointer: return reinterpret_cast<std::uintptr_t>(a.pointer);
    default: return std::nullopt;
    }
}

std::optional<double> RealValue(const FormatArg& a)
{
    switch (a.kind) {
    case FormatArg::Kind::Double: return a.real;
    case FormatArg::Kind::Int: return static_cast<double>(static_cast<std::int64_t>(a.bits));
    case FormatArg::Kind::UInt: return static_cast<double>(a.bits);
    default: return std::nullopt;
    }
}

std::u16string_view ForOutput(std::u16string_view s, std::u16string&) { return s; }
std::u16string_view ForOutput(std::string_view s, std::u16string& tmp) { return tmp = ToUtf16(s); }
std::string_view ForOutput(std::string_view s, std::string&) { return s; }
std::string_view ForOutput(std::u16string_view s, std::string& tmp) { return tmp = ToUtf8(s); }

// Length of s without a last character that an earlier cut left incomplete.
std::size_t CompletePrefix(std::u16string_view s)
{
    return CutLength(s, s.size());
}

std::size_t CompletePrefix(std::string_view s)
{
    std::size_t start = s.size();
    while (start > 0 && s.size() - start < 3 && IsContinuationByte(s[start - 1]))
        --start;
    if (start == 0)
        return s.size();
    const auto lead = static_cast<unsigned char>(s[start - 1]);
    const std::size_t needed = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return lead < 0xF8 && s.size() - (start - 1) < needed ? start - 1 : s.size();
}

// Writes what fits and counts everything, so that a caller can size a second pass.
template <class Char>
class Out {
public:
    Out(Char* buf, std::size_t cap) : m_buf(buf), m_limit(cap > 0 ? cap - 1 : 0) {}

    template <class From>
    void Put(const From* s, std::size_t n)
    {
        if (m_total < m_limit)
            std::copy_n(s, std::min(n, m_limit - m_total), m_buf + m_total);
        m_total += n;
    }
    void Put(std::basic_string_view<Char> s) { Put(s.data(), s.size()); }
    void Fill(Char c, std::size_t n)
    {
        if (m_total < m_limit)
            std::fill_n(m_buf + m_total, std::min(n, m_limit - m_total), c);
        m_total += n;
    }
    std::size_t Total() const { return m_total; }

private:
    Char* m_buf;
    std::size_t m_limit;
    std::size_t m_total = 0;
};

// Instantiated in this file for the two character types only; callers see the
// plain functions at the end.
template <class Char>
class Formatter {
public:
    using View = std::basic_string_view<Char>;
    static constexpr bool kWide = std::is_same_v<Char, WCHAR>;

    Formatter(Char* buf, std::size_t cap, const FormatArg* args, std::size_t count)
        : m_out(buf, cap), m_args(args), m_count(count)
    {
    }

    std::size_t Run(const Char* fmt)
    {
        for (const Char* p = fmt; p && *p;) {
            const Char* literal = p;
            while (*p && *p != '%')
                ++p;
            m_out.Put(literal, static_cast<std::size_t>(p - literal));
            if (*p)
                p = Directive(p);
        }
        return m_out.Total();
    }

private:
    const Char* Directive(const Char* percent)
    {
        FormatSpec spec;
        const Char* end = ParseSpec(percent + 1, spec);
        if (!end) { // not a directive: the '%' prints as it stands
            m_out.Put(percent, 1);
            return percent + 1;
        }
        TakeStars(spec);
        Convert(spec);
        return end;
    }

    FormatArg Next() { return m_next < m_count ? m_args[m_next++] : FormatArg(); }

    void TakeStars(FormatSpec& spec)
    {
        if (spec.widthFromArg) {
            const std::int64_t w = SignExtendBits(IntegerBits(Next(), 32, true).value_or(0), 32);
            spec.left = spec.left || w < 0;
            spec.width = static_cast<int>(std::min<std::int64_t>(w < 0 ? -w : w, INT_MAX));
        }
        if (spec.precisionFromArg) {
            const std::int64_t p = SignExtendBits(IntegerBits(Next(), 32, true).value_or(0), 32);
            spec.precision = p < 0 ? -1 : static_cast<int>(p);
        }
    }

    void Convert(const FormatSpec& spec)
    {
        switch (spec.conv) {
        case '%': m_out.Fill('%', 1); break;
        case 'd': case 'i': case 'u': case 'o': case 'x': case 'X': Integer(spec, Next()); break;
        case 'p': Pointer(spec, Next()); break;
        case 'c': case 'C': Character(spec, Next()); break;
        case 's': case 'S': Text(spec, Next()); break;
        default: Real(spec, Next()); break;
        }
    }

    void Integer(const FormatSpec& spec, const FormatArg& arg)
    {
        const bool isSigned = spec.conv == 'd' || spec.conv == 'i';
        const std::optional<std::uint64_t> bits = IntegerBits(arg, spec.bits, isSigned);
        if (!bits)
            return Padded(spec, View());
        char buf[72];
        Emit(spec, IntegerField(spec, *bits, buf));
    }

    // Text prints the address of its characters, as it would have been passed.
    void Pointer(const FormatSpec& spec, const FormatArg& arg)
    {
        std::optional<std::uint64_t> bits;
        if (arg.kind == FormatArg::Kind::Narrow)
            bits = reinterpret_cast<std::uintptr_t>(arg.narrow.data());
        else if (arg.kind == FormatArg::Kind::Wide)
            bits = reinterpret_cast<std::uintptr_t>(arg.wide.data());
        else
            bits = IntegerBits(arg, 64, false);
        if (!bits)
            return Padded(spec, View());
        char buf[72];
        Emit(spec, PointerField(*bits, buf));
    }

    bool WideCharacter(const FormatSpec& spec) const
    {
        if (spec.textWidth != 0)
            return spec.textWidth == 'l';
        return (spec.conv == 'c') == kWide;
    }

    void Character(const FormatSpec& spec, const FormatArg& arg)
    {
        const std::optional<std::uint64_t> bits = IntegerBits(arg, 32, false);
        if (!bits)
            return Padded(spec, View());
        std::basic_string<Char> tmp;
        if (WideCharacter(spec)) {
            const auto u = static_cast<char16_t>(*bits);
            Padded(spec, ForOutput(std::u16string_view(&u, 1), tmp));
        } else {
            const auto c = static_cast<char>(*bits);
            Padded(spec, ForOutput(std::string_view(&c, 1), tmp));
        }
    }

    void Text(const FormatSpec& spec, const FormatArg& arg)
    {
        static constexpr Char kNull[] = {'(', 'n', 'u', 'l', 'l', ')'};
        std::basic_string<Char> tmp;
        View s;
        if (arg.kind == FormatArg::Kind::Narrow)
            s = ForOutput(arg.narrow, tmp);
        else if (arg.kind == FormatArg::Kind::Wide)
            s = ForOutput(arg.wide, tmp);
        else if (arg.kind == FormatArg::Kind::Pointer && arg.pointer == nullptr)
            s = View(kNull, 6);
        if (spec.precision >= 0 && static_cast<std::size_t>(spec.precision) < s.size())
            s = s.substr(0, CompletePrefix(s.substr(0, static_cast<std::size_t>(spec.precision))));
        Padded(spec, s);
    }

    void Real(const FormatSpec& spec, const FormatArg& arg)
    {
        const std::optional<double> value = RealValue(arg);
        if (!value)
            return Padded(spec, View());
        char buf[kNumberBuffer];
        Emit(spec, RealField(spec, *value, buf));
    }

    std::size_t Padding(const FormatSpec& spec, std::size_t length) const
    {
        const auto width = static_cast<std::size_t>(spec.width);
        return width > length ? width - length : 0;
    }

    void Padded(const FormatSpec& spec, View s)
    {
        const std::size_t pad = Padding(spec, s.size());
        if (!spec.left)
            m_out.Fill(' ', pad);
        m_out.Put(s);
        if (spec.left)
            m_out.Fill(' ', pad);
    }

    void Emit(const FormatSpec& spec, const NumberField& f)
    {
        const std::size_t pad = Padding(spec, f.leadLength + f.bodyLength + f.zeros);
        if (!spec.left && !f.zeroPadding)
            m_out.Fill(' ', pad);
        m_out.Put(f.lead, f.leadLength);
        if (f.zeroPadding)
            m_out.Fill('0', pad);
        m_out.Put(f.body, f.zerosAt);
        m_out.Fill('0', f.zeros);
        m_out.Put(f.body + f.zerosAt, f.bodyLength - f.zerosAt);
        if (spec.left)
            m_out.Fill(' ', pad);
    }

    Out<Char> m_out;
    const FormatArg* m_args;
    std::size_t m_count;
    std::size_t m_next = 0;
};

template <class Char>
int BoundedFormat(Char* buf, std::size_t cap, const Char* fmt, const FormatArg* args, std::size_t count)
{
    if (buf == nullptr)
        cap = 0;
    const std::size_t total = Formatter<Char>(buf, cap, args, count).Run(fmt);
    if (cap == 0)
        return -1;
    if (total < cap) {
        buf[total] = 0;
        return total <= INT_MAX ? static_cast<int>(total) : -1;
    }
    buf[CompletePrefix(std::basic_string_view<Char>(buf, cap - 1))] = 0;
    return -1;
}

template <class Char>
std::basic_string<Char> StringFormat(const Char* fmt, const FormatArg* args, std::size_t count)
{
    constexpr std::size_t kLocal = 256;
    Char local[kLocal];
    const std::size_t total = Formatter<Char>(local, kLocal, args, count).Run(fmt);
    if (total < kLocal)
        return std::basic_string<Char>(local, total);
    std::basic_string<Char> out(total, Char());
    Formatter<Char>(out.data(), total + 1, args, count).Run(fmt);
    return out;
}

} // namespace

int FormatToArgs(WCHAR* buf, std::size_t cap, const WCHAR* fmt, const FormatArg* args, std::size_t count)
{
    return BoundedFormat(buf, cap, fmt, args, count);
}

int FormatToArgs(char* buf, std::size_t cap, const char* fmt, const FormatArg* args, std::size_t count)
{
    return BoundedFormat(buf, cap, fmt, args, count);
}

std::u16string FormatArgs(const WCHAR* fmt, const FormatArg* args, std::size_t count)
{
    return StringFormat(fmt, args, count);
}

std::string FormatArgs(const char* fmt, const FormatArg* args, std::size_t count)
{
    return StringFormat(fmt, args, count);
}

} // namespace text
