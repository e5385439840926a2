#include "imaging/metadata/exif/ExifEntry.h"

#include "imaging/metadata/text/CodePage.h"
#include "imaging/metadata/text/NumberText.h"
#include "platform/diag/DebugOutput.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace metadata {

namespace {

constexpr WORD kTagComponentsConfiguration = 37121;
constexpr WORD kTagUserComment = 37510;
constexpr WORD kTagFileSource = 41728;
constexpr WORD kTagSceneType = 41729;
constexpr WORD kTagGpsDateStamp = 0xB01D;
constexpr char kUnicodeCode[8] = {'U', 'N', 'I', 'C', 'O', 'D', 'E', 0};

template <class T>
T Load(const BYTE* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void* AllocateOrThrow(std::size_t n)
{
    void* p = std::malloc(n == 0 ? 1 : n);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

// Integer of an ASCII value as the C run time's atoi reads it.
int TextToInt(const char* s)
{
    while (*s == ' ' || (*s >= '\t' && *s <= '\r'))
        ++s;
    const bool negative = *s == '-';
    if (*s == '+' || *s == '-')
        ++s;
    long long v = 0;
    for (; *s >= '0' && *s <= '9'; ++s)
        v = std::min<long long>(v * 10 + (*s - '0'), 1LL << 32);
    v = negative ? -v : v;
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int TruncateToInt(double d)
{
    if (!(d == d))
        return 0;
    return static_cast<int>(std::clamp(d, -2147483648.0, 2147483647.0));
}

} // namespace

void* ExifMetadataItem::operator new(std::size_t n)
{
    return AllocateOrThrow(n);
}

void ExifMetadataItem::operator delete(void* p) noexcept
{
    std::free(p);
}

ExifMetadataItem& ExifMetadataItem::operator=(const ExifMetadataItem& other)
{
    if (this != &other) {
        FreeBlock();
        CopyValue(other);
    }
    return *this;
}

void ExifMetadataItem::FreeBlock()
{
    if (!IsInline())
        std::free(m_value.block);
    m_value.block = nullptr;
}

void ExifMetadataItem::ClearValue()
{
    FreeBlock();
    std::memset(m_value.bytes, 0, sizeof m_value.bytes);
    count = 0;
}

void ExifMetadataItem::CopyValue(const ExifMetadataItem& source)
{
    tag = source.tag;
    SetRaw(source.type, source.GetValuePointer(), source.count);
}

void ExifMetadataItem::SetRaw(WORD newType, const void* bytes, DWORD newCount)
{
    FreeBlock();
    std::memset(m_value.bytes, 0, sizeof m_value.bytes);
    type = newType;
    count = newCount;
    const std::uint64_t size = ValueSize();
    if (size == 0 || bytes == nullptr) {
        count = bytes == nullptr ? 0 : count;
        return;
    }
    if (size <= 4) {
        std::memcpy(m_value.bytes, bytes, size);
        return;
    }
    m_value.block = AllocateOrThrow(size);
    std::memcpy(m_value.block, bytes, size);
}

ExifMetadataItem* ExifMetadataItem::ConstructFromData(WORD tag, WORD type, const void* bytes, std::ptrdiff_t length)
{
    auto* entry = new ExifMetadataItem(tag, type);
    const char* chars = static_cast<const char*>(bytes);
    if (length < 0)
        length = bytes ? static_cast<std::ptrdiff_t>(std::strlen(chars) + 1) : 0;
    if (type == TIFF_ASCII) {
        const std::size_t textLength = bytes ? strnlen(chars, static_cast<std::size_t>(length)) : 0;
        if (textLength == 0)
            return entry;
        std::string stored(chars, textLength);
        entry->SetRaw(TIFF_ASCII, stored.c_str(), static_cast<DWORD>(textLength + 1));
        return entry;
    }
    const DWORD size = TiffTypeSize(type);
    if (size != 0 && bytes != nullptr)
        entry->SetRaw(type, bytes, static_cast<DWORD>(static_cast<std::size_t>(length) / size));
    return entry;
}

ExifMetadataItem* ExifMetadataItem::ConstructCopy(const ExifMetadataItem& source)
{
    if (!IsValidTiffType(source.type)) {
        OutputDebugStringA("Invalid meta data item typeID\n");
        return new ExifMetadataItem();
    }
    return new ExifMetadataItem(source);
}

const char* ExifMetadataItem::GetText() const
{
    if (type != TIFF_ASCII || count == 0)
        return nullptr;
    return static_cast<const char*>(GetValuePointer());
}

DWORD ExifMetadataItem::GetUnsignedAt(DWORD index) const
{
    const BYTE* p = Bytes();
    const DWORD size = TiffTypeSize(type);
    if (index >= count || p == nullptr)
        return 0;
    p += std::size_t(index) * size;
    switch (size) {
    case 1: return p[0];
    case 2: return Load<WORD>(p);
    default: return Load<DWORD>(p);
    }
}

bool ExifMetadataItem::GetRationalAt(DWORD index, DWORD& numerator, DWORD& denominator) const
{
    if ((type != TIFF_RATIONAL && type != TIFF_SRATIONAL) || index >= count || Bytes() == nullptr)
        return false;
    const BYTE* p = Bytes() + std::size_t(index) * 8;
    numerator = Load<DWORD>(p);
    denominator = Load<DWORD>(p + 4);
    return true;
}

bool ExifMetadataItem::GetInt(int& out) const
{
    const BYTE* p = Bytes();
    if (count == 0 || p == nullptr)
        return false;
    switch (type) {
    case TIFF_BYTE:
    case TIFF_UNDEFINED: out = p[0]; return true;
    case TIFF_ASCII: out = TextToInt(GetText()); return true;
    case TIFF_SHORT: out = Load<WORD>(p); return true;
    case TIFF_LONG:
    case TIFF_SLONG: out = Load<int32_t>(p); return true;
    case TIFF_SBYTE: out = static_cast<signed char>(p[0]); return true;
    case TIFF_SSHORT: out = Load<SHORT>(p); return true;
    case TIFF_RATIONAL: {
        const DWORD d = Load<DWORD>(p + 4);
        if (d == 0)
            return false;
        out = static_cast<int>(Load<DWORD>(p) / d);
        return true;
    }
    case TIFF_SRATIONAL: {
        const int64_t d = Load<int32_t>(p + 4);
        if (d == 0)
            return false;
        out = static_cast<int>(Load<int32_t>(p) / d);
        return true;
    }
    case TIFF_FLOAT: out = TruncateToInt(Load<float>(p)); return true;
    case TIFF_DOUBLE: out = TruncateToInt(Load<double>(p)); return true;
    default: return false;
    }
}

bool ExifMetadataItem::GetDouble(double& out) const
{
    const BYTE* p = Bytes();
    if (count == 0 || p == nullptr)
        return false;
    switch (type) {
    case TIFF_ASCII: {
        double v = 0;
        ParseLeadingDouble(GetText(), v);
        out = v;
        return true;
    }
    case TIFF_RATIONAL: {
        const DWORD d = Load<DWORD>(p + 4);
        if (d == 0)
            return false;
        out = double(Load<DWORD>(p)) / double(d);
        return true;
    }
    case TIFF_SRATIONAL: {
        const int32_t d = Load<int32_t>(p + 4);
        if (d == 0)
            return false;
        out = double(Load<int32_t>(p)) / double(d);
        return true;
    }
    case TIFF_FLOAT: out = Load<float>(p); return true;
    case TIFF_DOUBLE: out = Load<double>(p); return true;
    default: {
        int v = 0;
        if (!GetInt(v))
            return false;
        out = type == TIFF_LONG ? double(Load<DWORD>(p)) : double(v);
        return true;
    }
    }
}

bool ExifMetadataItem::GetDateTime(SYSTEMTIME& out) const
{
    const bool dateOnly = tag == kTagGpsDateStamp;
    if (type != TIFF_ASCII || count < (dateOnly ? 11u : 20u) || GetText() == nullptr)
        return false;
    const std::string text = WideToAnsi(AnsiToWide(std::string_view(GetText(), strnlen(GetText(), count))));
    const int wanted = dateOnly ? 3 : 6;
    int parts[6] = {};
    std::size_t pos = 0;
    for (int i = 0; i < wanted; ++i) {
        while (pos < text.size() && (text[pos] == ':' || text[pos] == ' '))
            ++pos;
        if (pos >= text.size() || text[pos] < '0' || text[pos] > '9')
            return false;
        parts[i] = TextToInt(text.c_str() + pos);
        while (pos < text.size() && text[pos] != ':' && text[pos] != ' ')
            ++pos;
    }
    out = SYSTEMTIME{};
    out.wYear = static_cast<WORD>(parts[0]);
    out.wMonth = static_cast<WORD>(parts[1]);
    out.wDay = static_cast<WORD>(parts[2]);
    out.wHour = static_cast<WORD>(parts[3]);
    out.wMinute = static_cast<WORD>(parts[4]);
    out.wSecond = static_cast<WORD>(parts[5]);
    return true;
}

void ExifMetadataItem::SetByte(BYTE v) { SetRaw(TIFF_BYTE, &v, 1); }
void ExifMetadataItem::SetShort(WORD v) { SetRaw(TIFF_SHORT, &v, 1); }
void ExifMetadataItem::SetLong(DWORD v) { SetRaw(TIFF_LONG, &v, 1); }
void ExifMetadataItem::SetSByte(signed char v) { SetRaw(TIFF_SBYTE, &v, 1); }
void ExifMetadataItem::SetSShort(SHORT v) { SetRaw(TIFF_SSHORT, &v, 1); }
void ExifMetadataItem::SetSLong(LONG v) { SetRaw(TIFF_SLONG, &v, 1); }
void ExifMetadataItem::SetFloat(float v) { SetRaw(TIFF_FLOAT, &v, 1); }
void ExifMetadataItem::SetDouble(double v) { SetRaw(TIFF_DOUBLE, &v, 1); }
void ExifMetadataItem::SetUndefined(const void* bytes, DWORD n) { SetRaw(TIFF_UNDEFINED, bytes, n); }

void ExifMetadataItem::SetAscii(std::u16string_view text)
{
    const std::string bytes = WideToAnsi(text);
    SetRaw(TIFF_ASCII, bytes.c_str(), static_cast<DWORD>(bytes.size() + 1));
}

void ExifMetadataItem::SetRational(DWORD numerator, DWORD denominator)
{
    const DWORD pair[2] = {numerator, denominator};
    SetRaw(TIFF_RATIONAL, pair, 1);
}

void ExifMetadataItem::SetSRational(LONG numerator, LONG denominator)
{
    const LONG pair[2] = {numerator, denominator};
    SetRaw(TIFF_SRATIONAL, pair, 1);
}

void ExifMetadataItem::SetGpsCoordinate(DWORD deg, DWORD degDen, DWORD min, DWORD minDen, DWORD sec, DWORD secDen,
                                        char ref)
{
    DWORD values[8] = {deg, degDen, min, minDen, sec, secDen, 0, 0};
    reinterpret_cast<BYTE*>(values)[24] = static_cast<BYTE>(ref);
    SetRaw(TIFF_RATIONAL, values, ref != 0 ? 4 : 3);
}

void ExifMetadataItem::SetBytes(const BYTE* bytes, DWORD n)
{
    if (n <= 4)
        SetRaw(TIFF_BYTE, bytes, n);
}

bool ExifMetadataItem::FormatValueAt(char* buffer, std::size_t size, DWORD index) const
{
    if (index >= count || Bytes() == nullptr || size == 0)
        return false;
    const BYTE* p = Bytes() + std::size_t(index) * TiffTypeSize(type);
    int written = -1;
    switch (type) {
    case TIFF_BYTE: written = text::FormatTo(buffer, size, "%u", unsigned(p[0])); break;
    case TIFF_SHORT: written = text::FormatTo(buffer, size, "%hu", Load<WORD>(p)); break;
    case TIFF_LONG: written = text::FormatTo(buffer, size, "%u", Load<DWORD>(p)); break;
    case TIFF_RATIONAL: written = text::FormatTo(buffer, size, "%u/%u", Load<DWORD>(p), Load<DWORD>(p + 4)); break;
    case TIFF_SBYTE: written = text::FormatTo(buffer, size, "%d", int(static_cast<signed char>(p[0]))); break;
    case TIFF_SSHORT: written = text::FormatTo(buffer, size, "%hd", Load<SHORT>(p)); break;
    case TIFF_SLONG: written = text::FormatTo(buffer, size, "%d", Load<int32_t>(p)); break;
    case TIFF_SRATIONAL:
        written = text::FormatTo(buffer, size, "%d/%d", Load<int32_t>(p), Load<int32_t>(p + 4));
        break;
    case TIFF_FLOAT: written = text::FormatTo(buffer, size, "%g", double(Load<float>(p))); break;
    case TIFF_DOUBLE: written = text::FormatTo(buffer, size, "%g", Load<double>(p)); break;
    case TIFF_UNDEFINED:
        if (tag == kTagComponentsConfiguration || tag == kTagFileSource || tag == kTagSceneType)
            written = text::FormatTo(buffer, size, "%u", unsigned(p[0]));
        break;
    default: break;
    }
    return written >= 0;
}

bool ExifMetadataItem::SetFromXmpText(std::string_view text)
{
    ClearValue();
    BYTE value[8] = {};
    switch (type) {
    case TIFF_ASCII: {
        const std::string stored(text.substr(0, strnlen(text.data(), text.size())));
        SetRaw(TIFF_ASCII, stored.c_str(), static_cast<DWORD>(stored.size() + 1));
        return true;
    }
    case TIFF_UNDEFINED: {
        if (tag == kTagUserComment) {
            const std::u16string wide = AnsiToWide(text);
            std::string bytes(kUnicodeCode, sizeof kUnicodeCode);
            bytes.append(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(char16_t));
            SetRaw(TIFF_UNDEFINED, bytes.data(), static_cast<DWORD>(bytes.size()));
            return true;
        }
        std::uint64_t v = 0;
        if ((tag != kTagFileSource && tag != kTagSceneType) || !ParseUnsignedText(text, v) || v >= 0xFFFFFFFFull)
            return false;
        value[0] = static_cast<BYTE>(v);
        SetRaw(TIFF_UNDEFINED, value, 1);
        return true;
    }
    default:
        if (!ParseValue(value, text))
            return false;
        SetRaw(type, value, 1);
        return true;
    }
}

bool ExifMetadataItem::SetFromXmpTexts(const std::vector<std::string>& texts)
{
    ClearValue();
    if (texts.empty())
        return true;
    const DWORD size = TiffTypeSize(type);
    if (size == 0)
        return false;
    std::vector<BYTE> scratch(texts.size() * size);
    DWORD parsed = 0;
    for (const std::string& t : texts)
        if (!t.empty() && ParseValue(scratch.data() + std::size_t(parsed) * size, t))
            ++parsed;
    if (parsed == 0)
        return false;
    SetRaw(type, scratch.data(), parsed);
    return true;
}

bool ExifMetadataItem::ParseValue(void* out, std::string_view text) const
{
    auto* bytes = static_cast<BYTE*>(out);
    switch (type) {
    case TIFF_BYTE:
    case TIFF_SHORT:
    case TIFF_LONG: {
        std::uint64_t v = 0;
        if (!IsInteger(text, false) || !ParseUnsignedText(text, v) || v >= 0xFFFFFFFFull)
            return false;
        const auto v32 = static_cast<DWORD>(v);
        std::memcpy(bytes, &v32, TiffTypeSize(type));
        return true;
    }
    case TIFF_SBYTE:
    case TIFF_SSHORT:
    case TIFF_SLONG: {
        std::int64_t v = 0;
        if (!IsInteger(text, true) || !ParseSignedText(text, v) || v >= 2147483647 || v <= -2147483648LL)
            return false;
        const auto v32 = static_cast<int32_t>(v);
        std::memcpy(bytes, &v32, TiffTypeSize(type));
        return true;
    }
    case TIFF_RATIONAL:
    case TIFF_SRATIONAL: {
        const std::size_t slash = text.find('/');
        if (slash == std::string_view::npos)
            return false;
        const std::string_view a = text.substr(0, slash);
        const std::string_view b = text.substr(slash + 1);
        const bool isSigned = type == TIFF_SRATIONAL;
        if (!IsInteger(a, isSigned) || !IsInteger(b, isSigned))
            return false;
        int32_t pair[2] = {};
        if (isSigned) {
            std::int64_t n = 0, d = 0;
            if (!ParseSignedText(a, n) || !ParseSignedText(b, d))
                return false;
            for (std::int64_t v : {n, d})
                if (v >= 2147483647 || v <= -2147483648LL)
                    return false;
            pair[0] = static_cast<int32_t>(n);
            pair[1] = static_cast<int32_t>(d);
        } else {
            std::uint64_t n = 0, d = 0;
            if (!ParseUnsignedText(a, n) || !ParseUnsignedText(b, d) || n >= 0xFFFFFFFFull || d > 0xFFFFFFFFull)
                return false;
            pair[0] = static_cast<int32_t>(static_cast<DWORD>(n));
            pair[1] = static_cast<int32_t>(static_cast<DWORD>(d));
        }
        std::memcpy(bytes, pair, sizeof pair);
        return true;
    }
    case TIFF_UNDEFINED:
        if (tag != kTagComponentsConfiguration || text.size() != 1 || text[0] < '0' || text[0] > '9')
            return false;
        bytes[0] = static_cast<BYTE>(text[0] - '0');
        return true;
    case TIFF_FLOAT:
    case TIFF_DOUBLE: {
        double d = 0;
        if (!IsDecimal(text) || !ParseDecimalText(text, d) || std::isinf(d))
            return false;
        if (type == TIFF_FLOAT) {
            const float f = static_cast<float>(d);
            std::memcpy(bytes, &f, sizeof f);
        } else {
            std::memcpy(bytes, &d, sizeof d);
        }
        return true;
    }
    default: return false;
    }
}

bool ExifMetadataItem::IsInteger(std::string_view text, bool allowSign)
{
    if (text.empty())
        return false;
    if (allowSign && (text[0] == '+' || text[0] == '-'))
        text.remove_prefix(1);
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

bool ExifMetadataItem::IsDecimal(std::string_view text)
{
    if (!text.empty() && (text[0] == '+' || text[0] == '-'))
        text.remove_prefix(1);
    bool seenPoint = false;
    bool seenDigit = false;
    for (char c : text) {
        if (c == '.' && !seenPoint)
            seenPoint = true;
        else if (c >= '0' && c <= '9')
            seenDigit = true;
        else
            return false;
    }
    return seenDigit;
}

bool ExifMetadataItem::IsAllZeros(std::string_view text)
{
    for (char c : text)
        if (c != '0')
            return false;
    return true;
}

} // namespace metadata
