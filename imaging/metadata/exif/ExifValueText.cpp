#include "imaging/metadata/exif/ExifValueText.h"

#include "imaging/metadata/text/CodePage.h"
#include "imaging/metadata/text/NumberText.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"
#include "platform/text/WideC.h"

#include <cmath>
#include <cstring>
#include <optional>

namespace metadata {

namespace {

constexpr UINT kTextUnknown = 35174;
constexpr UINT kTextInfinite = 35407;

// Appends while the text stays below the capacity (one unit for the terminator).
class Writer {
public:
    Writer(std::u16string& out, std::size_t capacity) : m_out(out), m_capacity(capacity) { m_out.clear(); }
    bool Append(std::u16string_view piece)
    {
        if (m_out.size() + piece.size() + 1 > m_capacity)
            return false;
        m_out += piece;
        return true;
    }

private:
    std::u16string& m_out;
    std::size_t m_capacity;
};

template <class T>
T Load(const BYTE* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

struct EnumRange {
    WORD tag;
    WORD type;
    DWORD first;
    DWORD last;
    UINT firstId;
};

// Words of enumerated values: value v in first..last shows text firstId + (v - first).
constexpr EnumRange kEnumRanges[] = {
    {0x0112, TIFF_SHORT, 1, 8, 35204},     {0x0128, TIFF_SHORT, 2, 3, 35495},
    {0xA210, TIFF_SHORT, 2, 3, 35495},     {0x0213, TIFF_SHORT, 1, 2, 35212},
    {0x8822, TIFF_SHORT, 0, 8, 35185},     {0x8830, TIFF_SHORT, 0, 7, 37834},
    {0x9207, TIFF_SHORT, 0, 0, 35174},     {0x9207, TIFF_SHORT, 1, 6, 35175},
    {0x9207, TIFF_SHORT, 255, 255, 35181}, {0x9208, TIFF_SHORT, 0, 0, 35174},
    {0x9208, TIFF_SHORT, 1, 3, 35182},     {0x9208, TIFF_SHORT, 4, 4, 35222},
    {0x9208, TIFF_SHORT, 9, 15, 35223},    {0x9208, TIFF_SHORT, 17, 24, 35230},
    {0x9208, TIFF_SHORT, 255, 255, 35181}, {0xA001, TIFF_SHORT, 1, 1, 35202},
    {0xA001, TIFF_SHORT, 2, 2, 37812},     {0xA001, TIFF_SHORT, 0xFFFF, 0xFFFF, 35203},
    {0xA217, TIFF_SHORT, 1, 5, 35195},     {0xA217, TIFF_SHORT, 7, 8, 35200},
    {0xA300, TIFF_UNDEFINED, 3, 3, 35257}, {0xA301, TIFF_UNDEFINED, 1, 1, 35258},
    {0xA401, TIFF_SHORT, 0, 1, 35284},     {0xA402, TIFF_SHORT, 0, 2, 35263},
    {0xA403, TIFF_SHORT, 0, 0, 35266},     {0xA403, TIFF_SHORT, 1, 1, 35268},
    {0xA406, TIFF_SHORT, 0, 3, 35259},     {0xA407, TIFF_SHORT, 0, 4, 35269},
    {0xA408, TIFF_SHORT, 0, 2, 35274},     {0xA409, TIFF_SHORT, 0, 2, 35277},
    {0xA40A, TIFF_SHORT, 0, 2, 35238},     {0xA40C, TIFF_SHORT, 0, 3, 35280},
    {0xB005, TIFF_BYTE, 0, 1, 35244},      {0xB01E, TIFF_SHORT, 0, 1, 35255},
};

struct LetterWord {
    WORD tag;
    char letter;
    UINT id;
};

constexpr LetterWord kLetterWords[] = {
    {0xB009, 'A', 35246}, {0xB009, 'V', 35247}, {0xB00A, '2', 35248}, {0xB00A, '3', 35249},
    {0xB00C, 'K', 35250}, {0xB00C, 'M', 35251}, {0xB00C, 'N', 35252}, {0xB00E, 'M', 35254},
    {0xB00E, 'T', 35253}, {0xB010, 'M', 35254}, {0xB010, 'T', 35253}, {0xB017, 'M', 35254},
    {0xB017, 'T', 35253},
};

bool IsOne(const ExifMetadataItem& e, WORD type)
{
    return e.type == type && e.count == 1 && e.Bytes() != nullptr;
}

std::optional<UINT> EnumWord(const ExifMetadataItem& e)
{
    for (const EnumRange& r : kEnumRanges) {
        if (r.tag != e.tag)
            continue;
        if (!IsOne(e, r.type))
            return std::nullopt;
        const DWORD v = e.GetUnsignedAt(0);
        if (v >= r.first && v <= r.last)
            return r.firstId + (v - r.first);
    }
    return std::nullopt;
}

std::optional<UINT> LetterWordOf(const ExifMetadataItem& e)
{
    const char* t = e.GetText();
    if (t == nullptr || std::strlen(t) != 1)
        return std::nullopt;
    for (const LetterWord& w : kLetterWords)
        if (w.tag == e.tag && w.letter == t[0])
            return w.id;
    return std::nullopt;
}

bool IsEnumTag(WORD tag)
{
    for (const EnumRange& r : kEnumRanges)
        if (r.tag == tag)
            return true;
    for (const LetterWord& w : kLetterWords)
        if (w.tag == tag)
            return true;
    return false;
}

std::u16string AnsiText(const ExifMetadataItem& e, std::size_t maxChars)
{
    const char* t = e.GetText();
    if (t == nullptr)
        return {};
    std::u16string wide = AnsiToWide(std::string_view(t, strnlen(t, e.count)));
    if (wide.size() > maxChars)
        wide.resize(maxChars);
    return wide;
}

std::u16string RationalText(DWORD n, DWORD d, const TextModule* module)
{
    if (d == 0)
        return LoadResourceText(module, kTextInfinite);
    if (n == 1)
        return text::Format(u"1/%u", d);
    return text::Format(u"%g", double(n) / double(d));
}

std::u16string SRationalText(int32_t n, int32_t d, const TextModule* module)
{
    if (d == 0)
        return LoadResourceText(module, kTextInfinite);
    if (n == 1 || (n == -1 && d != 1 && d != -1))
        return text::Format(u"%d/%d", n, d);
    return text::Format(u"%g", double(n) / double(d));
}

std::optional<std::u16string> ValueText(const ExifMetadataItem& e, DWORD i, const TextModule* module)
{
    const BYTE* p = e.Bytes() + std::size_t(i) * TiffTypeSize(e.type);
    switch (e.type) {
    case TIFF_BYTE: return text::Format(u"%d", int(p[0]));
    case TIFF_SHORT: return text::Format(u"%u", unsigned(Load<WORD>(p)));
    case TIFF_LONG: return text::Format(u"%u", Load<DWORD>(p));
    case TIFF_RATIONAL: return RationalText(Load<DWORD>(p), Load<DWORD>(p + 4), module);
    case TIFF_SBYTE: return text::Format(u"%d", int(static_cast<signed char>(p[0])));
    case TIFF_UNDEFINED: return text::Format(u"%02x", unsigned(p[0]));
    case TIFF_SSHORT: return text::Format(u"%hd", Load<SHORT>(p));
    case TIFF_SLONG: return text::Format(u"%d", Load<int32_t>(p));
    case TIFF_SRATIONAL: return SRationalText(Load<int32_t>(p), Load<int32_t>(p + 4), module);
    case TIFF_FLOAT: return text::Format(u"%g", double(Load<float>(p)));
    case TIFF_DOUBLE: return text::Format(u"%g", Load<double>(p));
    default: return std::nullopt;
    }
}

double Quotient(const ExifMetadataItem& e, DWORD i)
{
    DWORD n = 0, d = 0;
    e.GetRationalAt(i, n, d);
    if (e.type == TIFF_SRATIONAL)
        return double(static_cast<int32_t>(n)) / double(static_cast<int32_t>(d));
    return double(n) / double(d);
}

bool FormatFlash(const ExifMetadataItem& e, Writer& w, const TextModule* m)
{
    const DWORD v = e.GetUnsignedAt(0);
    std::u16string s = LoadResourceText(m, (v & 1) ? 35214 : 35215);
    if (v & 4)
        s += u", " + LoadResourceText(m, (v & 2) ? 35216 : 35217);
    s += u" ";
    static constexpr UINT kModes[4] = {0, 35219, 35218, 35220};
    if (const UINT mode = kModes[(v >> 3) & 3])
        s += LoadResourceText(m, mode);
    if (v & 0x40)
        s += LoadResourceText(m, 35221);
    if (s.size() >= 100)
        s.resize(99);
    return w.Append(s);
}

bool FormatUserComment(const ExifMetadataItem& e, Writer& w, std::size_t capacity)
{
    if (e.count < 8 || e.Bytes() == nullptr)
        return false;
    const BYTE* p = e.Bytes();
    const std::string_view rest(reinterpret_cast<const char*>(p) + 8, e.count - 8);
    const auto code = [&](const char* c) { return std::memcmp(p, c, 8) == 0; };
    std::u16string text;
    if (code("ASCII\0\0\0") || code("\0\0\0\0\0\0\0\0")) {
        text = AnsiToWide(rest.substr(0, strnlen(rest.data(), rest.size())));
    } else if (code("JIS\0\0\0\0\0")) {
        text = ShiftJisToWide(rest.substr(0, strnlen(rest.data(), rest.size())));
    } else if (code("UNICODE\0")) {
        text.resize(rest.size() / 2);
        std::memcpy(text.data(), rest.data(), text.size() * 2);
        text.resize(std::char_traits<char16_t>::length(text.c_str()));
    } else {
        return true;
    }
    if (capacity > 0 && text.size() > capacity - 1)
        text.resize(capacity - 1);
    return w.Append(text);
}

bool FormatVersion(const ExifMetadataItem& e, Writer& w)
{
    const BYTE* d = e.Bytes();
    std::u16string s;
    if (d[0] != '0')
        s += char16_t(d[0]);
    s += char16_t(d[1]);
    s += u'.';
    s += char16_t(d[2]);
    if (d[3] != '0')
        s += char16_t(d[3]);
    return w.Append(s);
}

bool IsVersion(const ExifMetadataItem& e)
{
    if (e.type != TIFF_UNDEFINED || e.count != 4)
        return false;
    for (int i = 0; i < 4; ++i)
        if (e.Bytes()[i] < '0' || e.Bytes()[i] > '9')
            return false;
    return true;
}

std::optional<std::u16string> ComponentsText(const ExifMetadataItem& e)
{
    static constexpr const char16_t* kNames[] = {u"", u"Y", u"Cb", u"Cr", u"R", u"G", u"B"};
    std::u16string s;
    for (int i = 0; i < 4; ++i) {
        if (e.Bytes()[i] > 6)
            return std::nullopt;
        s += kNames[e.Bytes()[i]];
    }
    return s;
}

struct Dms {
    DWORD n[3];
    DWORD d[3];
};

// Degrees, minutes and seconds as shown; nothing when a needed denominator is 0.
std::optional<std::u16string> GpsText(const ExifMetadataItem& e)
{
    Dms v{};
    for (DWORD i = 0; i < 3; ++i)
        e.GetRationalAt(i, v.n[i], v.d[i]);
    const auto q = [&](int i) { return Quotient(e, DWORD(i)); };
    double D, M, S;
    if (v.d[0] >= 2 && v.n[1] == 0 && v.d[1] <= 1 && v.n[2] == 0 && v.d[2] <= 1) {
        const double deg = std::fabs(q(0));
        D = std::floor(deg);
        const double minutes = (deg - D) * 60.0;
        M = std::floor(minutes);
        S = (minutes - M) * 60.0;
        D = q(0) < 0 ? -D : D;
    } else if (v.d[0] == 0) {
        return std::nullopt;
    } else if (v.d[1] >= 2 && v.n[2] == 0 && v.d[2] <= 1) {
        D = q(0);
        M = std::floor(q(1));
        S = (q(1) - M) * 60.0;
    } else if (v.d[1] == 0 || v.d[2] == 0) {
        return std::nullopt;
    } else {
        D = q(0);
        M = q(1);
        S = q(2);
    }
    std::u16string s = text::Format(u"%g, %g' %.6f\"", D, M, S);
    if (e.count == 4) {
        const char letter = static_cast<char>(e.Bytes()[24]);
        if (letter != 0)
            s += char16_t(letter >= 'a' && letter <= 'z' ? letter - 32 : letter);
    }
    return s;
}

bool FormatSpecial(const ExifMetadataItem& e, Writer& w, std::u16string& out, std::size_t capacity,
                   const TextModule* m, bool& handled)
{
    handled = true;
    if (const auto id = EnumWord(e))
        return w.Append(LoadResourceText(m, *id));
    if (const auto id = LetterWordOf(e))
        return w.Append(LoadResourceText(m, *id));
    switch (e.tag) {
    case 0x829A:
        if (IsOne(e, TIFF_RATIONAL))
            return FormatExifGeneralValue(e, out, capacity, m, {}, u" s");
        break;
    case 0x829D:
        if (IsOne(e, TIFF_RATIONAL))
            return FormatExifGeneralValue(e, out, capacity, m, u"f/", {});
        break;
    case 0x9000:
    case 0xA000:
        if (IsVersion(e))
            return FormatVersion(e, w);
        break;
    case 0x9101:
        if (e.type == TIFF_UNDEFINED && e.count == 4)
            if (const auto s = ComponentsText(e))
                return w.Append(*s);
        break;
    case 0x9201:
        if (IsOne(e, TIFF_SRATIONAL) && Load<int32_t>(e.Bytes() + 4) != 0) {
            const double v = Quotient(e, 0);
            return w.Append(v >= 0 ? text::Format(u"1/%.0f s", std::pow(2.0, v))
                                   : text::Format(u"%f s", std::pow(2.0, -v)));
        }
        break;
    case 0x9202:
    case 0x9205:
        if (IsOne(e, TIFF_RATIONAL) && Load<DWORD>(e.Bytes() + 4) != 0) {
            std::u16string s = text::Format(u"f/%.1f", std::pow(std::sqrt(2.0), Quotient(e, 0)));
            if (s.back() == u'0')
                s.resize(s.size() - 2);
            return w.Append(s);
        }
        break;
    case 0x9203:
        if (IsOne(e, TIFF_SRATIONAL) && Load<int32_t>(e.Bytes() + 4) != 0) {
            if (Load<int32_t>(e.Bytes()) == -1)
                return w.Append(LoadResourceText(m, kTextUnknown));
            return w.Append(text::Format(u"%f foot-Lamberts", std::pow(2.0, Quotient(e, 0))));
        }
        break;
    case 0x9206:
        if (IsOne(e, TIFF_RATIONAL)) {
            const DWORD n = Load<DWORD>(e.Bytes());
            if (n == 0)
                return w.Append(LoadResourceText(m, kTextUnknown));
            if (n == 0xFFFFFFFFu)
                return w.Append(LoadResourceText(m, kTextInfinite));
            return FormatExifGeneralValue(e, out, capacity, m, {}, u" m");
        }
        break;
    case 0x9209:
        if (IsOne(e, TIFF_SHORT))
            return FormatFlash(e, w, m);
        break;
    case 0x920A:
        if (IsOne(e, TIFF_RATIONAL))
            return FormatExifGeneralValue(e, out, capacity, m, {}, u" mm");
        break;
    case 0x9214:
        if (e.type == TIFF_SHORT && e.count >= 2 && e.count <= 4) {
            const auto s = [&](DWORD i) { return int(static_cast<SHORT>(e.GetUnsignedAt(i))); };
            static constexpr const char16_t* kForms[] = {u" x= %d, y= %d", u" x= %d, y= %d, d= %d",
                                                         u" x= %d, y= %d, w= %d, h= %d"};
            return w.Append(LoadResourceText(m, 35241 + (e.count - 2)) +
                            text::Format(kForms[e.count - 2], s(0), s(1), s(2), s(3)));
        }
        break;
    case 0x9286:
        if (e.type == TIFF_UNDEFINED)
            return FormatUserComment(e, w, capacity);
        break;
    case 0xA002:
    case 0xA003: return FormatExifGeneralValue(e, out, capacity, m, {}, u" pixels");
    case 0xA405:
        if (IsOne(e, TIFF_SHORT)) {
            if (e.GetUnsignedAt(0) == 0)
                return w.Append(LoadResourceText(m, kTextUnknown));
            return FormatExifGeneralValue(e, out, capacity, m, {}, u" mm");
        }
        break;
    case 0xB002:
    case 0xB004:
    case 0xB014:
    case 0xB016:
        if ((e.type == TIFF_RATIONAL || e.type == TIFF_SRATIONAL) && (e.count == 3 || e.count == 4)) {
            const auto s = GpsText(e);
            return s ? w.Append(*s) : true;
        }
        break;
    case 0xB006:
        if (e.type == TIFF_RATIONAL)
            return FormatExifGeneralValue(e, out, capacity, m, {}, e.count == 1 ? u" m" : u"");
        break;
    case 0xB007:
        if (e.type == TIFF_RATIONAL && e.count == 3) {
            DWORD n = 0, d = 0;
            for (DWORD i = 0; i < 3; ++i)
                if (e.GetRationalAt(i, n, d) && d == 0)
                    return true;
            return w.Append(text::Format(u"%2.2g:%2.2g:%2.2g", Quotient(e, 0), Quotient(e, 1), Quotient(e, 2)));
        }
        break;
    default: break;
    }
    handled = false;
    return false;
}

} // namespace

bool FormatExifGeneralValue(const ExifMetadataItem& e, std::u16string& out, std::size_t capacity,
                            const TextModule* module, std::u16string_view prefix, std::u16string_view suffix)
{
    Writer w(out, capacity);
    if (e.type == TIFF_ASCII) {
        const std::size_t limit = std::min<std::size_t>(capacity, e.count);
        return w.Append(AnsiText(e, limit == 0 ? 0 : limit - 1));
    }
    if (!IsValidTiffType(e.type))
        return false;
    if (!w.Append(prefix) || (e.count > 1 && !w.Append(u"(")))
        return false;
    for (DWORD i = 0; i < e.count && e.Bytes() != nullptr; ++i) {
        const auto piece = ValueText(e, i, module);
        if (!piece || (i > 0 && !w.Append(u",")) || !w.Append(*piece))
            return false;
    }
    return (e.count <= 1 || w.Append(u")")) && w.Append(suffix);
}

bool FormatExifValue(const ExifMetadataItem& entry, std::u16string& out, std::size_t capacity,
                     const TextModule* module)
{
    Writer w(out, capacity);
    if (entry.count > 0 && entry.Bytes() != nullptr) {
        bool handled = false;
        const bool ok = FormatSpecial(entry, w, out, capacity, module, handled);
        if (handled)
            return ok;
    }
    return FormatExifGeneralValue(entry, out, capacity, module);
}

bool FormatExifRawValue(const ExifMetadataItem& e, std::u16string& out, std::size_t capacity)
{
    out.clear();
    switch (e.tag) {
    case 0xA001:
        if (IsOne(e, TIFF_SHORT))
            out = text::Format(u"%u", e.GetUnsignedAt(0));
        return true;
    case 0xA300:
    case 0xA301:
        if (IsOne(e, TIFF_UNDEFINED))
            out = text::Format(u"%u", e.GetUnsignedAt(0));
        return true;
    case 0xB005:
        if (IsOne(e, TIFF_BYTE))
            out = text::Format(u"%u", e.GetUnsignedAt(0));
        return true;
    case 0xB001:
    case 0xB003:
    case 0xB013:
    case 0xB015:
    case 0xB019:
        if (e.type == TIFF_ASCII)
            out = AnsiText(e, std::min<std::size_t>(capacity, e.count));
        return true;
    case 0xB009:
    case 0xB00A:
    case 0xB00C:
    case 0xB00E:
    case 0xB010:
    case 0xB017:
        if (e.type == TIFF_ASCII && e.GetText() != nullptr && e.GetText()[0] != '\0')
            out = AnsiText(e, 1);
        return true;
    default:
        if (!IsEnumTag(e.tag) || e.tag == 0xB01E)
            return false;
        if (IsOne(e, TIFF_SHORT))
            out = text::Format(u"%d", int(static_cast<SHORT>(e.GetUnsignedAt(0))));
        return true;
    }
}

namespace {

void SetGpsFromText(ExifMetadataItem& e, std::u16string_view wide)
{
    if (wide.empty()) {
        e.SetGpsCoordinate(0, 1, 0, 1, 0, 1, 0);
        return;
    }
    const std::string t = text::ToUtf8(wide);
    unsigned values[3] = {};
    std::size_t pos = 0;
    // "%u, %u' %u": numbers separated by the marks, blanks skipped.
    for (int i = 0; i < 3; ++i) {
        while (pos < t.size() && (t[pos] < '0' || t[pos] > '9'))
            ++pos;
        std::size_t end = pos;
        while (end < t.size() && t[end] >= '0' && t[end] <= '9')
            ++end;
        std::uint64_t v = 0;
        ParseUnsignedText(std::string_view(t).substr(pos, end - pos), v);
        values[i] = static_cast<unsigned>(std::min<std::uint64_t>(v, 0xFFFFFFFFu));
        pos = end;
    }
    DWORD secNum = values[2];
    DWORD secDen = 1;
    const std::size_t point = t.find('.');
    if (point != std::string::npos) {
        std::string fraction = t.substr(point, 18);
        fraction.pop_back();
        double f = 0;
        ParseLeadingDouble(fraction, f);
        std::size_t digits = 0;
        while (digits + 1 < fraction.size() && fraction[digits + 1] >= '0' && fraction[digits + 1] <= '9')
            ++digits;
        digits = std::min<std::size_t>(digits, 7);
        const double scale = std::pow(10.0, double(digits));
        secNum = static_cast<DWORD>((values[2] + f) * scale + 0.5);
        secDen = static_cast<DWORD>(scale);
    }
    e.SetGpsCoordinate(values[0], 1, values[1], 1, secNum, secDen, 0);
}

} // namespace

bool SetExifValueFromText(ExifMetadataItem& e, const WCHAR* wide, std::size_t byteLength)
{
    if (wide == nullptr)
        return false;
    const std::u16string_view text(wide, std::min(byteLength / 2, text::WideLength(wide)));
    if (e.tag == 0x9286) {
        std::string bytes("UNICODE", 8);
        bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * 2);
        e.SetUndefined(bytes.data(), static_cast<DWORD>(bytes.size()));
        return true;
    }
    if (e.tag == 0xB002 || e.tag == 0xB004) {
        SetGpsFromText(e, text);
        return true;
    }
    const std::u16string terminated(text);
    switch (e.type) {
    case TIFF_BYTE: e.SetByte(static_cast<BYTE>(text.empty() ? 0 : text[0])); return true;
    case TIFF_ASCII: e.SetAscii(text); return true;
    case TIFF_SHORT: e.SetShort(static_cast<WORD>(text::_wtoi(terminated.c_str()))); return true;
    case TIFF_SSHORT: e.SetSShort(static_cast<SHORT>(text::_wtoi(terminated.c_str()))); return true;
    case TIFF_LONG: e.SetLong(static_cast<DWORD>(text::_wtoi(terminated.c_str()))); return true;
    case TIFF_SLONG: e.SetSLong(text::_wtoi(terminated.c_str())); return true;
    case TIFF_SBYTE: e.SetSByte(static_cast<signed char>(text.empty() ? 0 : text[0])); return true;
    case TIFF_UNDEFINED: e.SetUndefined(wide, static_cast<DWORD>(byteLength)); return true;
    case TIFF_RATIONAL:
    case TIFF_SRATIONAL: return true;
    case TIFF_FLOAT:
    case TIFF_DOUBLE: e.SetDouble(text::_wtof(terminated.c_str())); return true;
    default: return false;
    }
}

} // namespace metadata
