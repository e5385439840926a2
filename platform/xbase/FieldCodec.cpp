#include "platform/xbase/FieldCodec.h"

#include "platform/xbase/Bytes.h"
#include "platform/xbase/Errors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace xb::codec {

namespace {

[[noreturn]] void Refuse(const FieldInfo& f, const char* what) {
    throw Error(kErrField, "column " + f.name + " of type '" + std::string(1, f.type) + "' " + what);
}

std::string_view Bytes(const FieldInfo& f, const char* record) { return {record + f.offset, f.length}; }

std::string_view Trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

double ParseDecimal(std::string_view text) {
    text = Trimmed(text);
    double v = 0;
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

int Digits(std::string_view s, std::size_t pos, std::size_t n) {
    int v = 0;
    for (std::size_t i = pos; i < pos + n; ++i)
        v = v * 10 + (s[i] - '0');
    return v;
}

// Cuts UTF-8 text at the last whole character that fits, so a full column never
// holds half a character.
std::size_t FitUtf8(std::string_view text, std::size_t limit) {
    if (text.size() <= limit)
        return text.size();
    std::size_t n = limit;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

} // namespace

std::string GetText(const FieldInfo& f, const char* record) {
    switch (f.type) {
    case 'I': case 'B': case 'Y': return std::to_string(GetInt64(f, record));
    case 'T': case '7': {
        const DateTime value = GetDateTime(f, record);
        if (value.empty())
            return std::string(8, ' ');
        const CivilTime c = ToCivil(value);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%04d%02d%02d", c.year % 10000, c.month, c.day);
        return buf;
    }
    default: return std::string(Bytes(f, record));
    }
}

double GetNumber(const FieldInfo& f, const char* record) {
    const char* p = record + f.offset;
    switch (f.type) {
    case 'I': return bytes::GetLE<std::int32_t>(p);
    case 'B': return bytes::GetLE<double>(p);
    case 'Y': return static_cast<double>(bytes::GetLE<std::int64_t>(p)) / 10000.0;
    case 'N': case 'F': return ParseDecimal(Bytes(f, record));
    case 'L': return GetLogical(f, record) ? 1 : 0;
    default:
        if (f.length == 8 && !f.isDateTime() && !f.isCharacter())
            return bytes::GetLE<double>(p);   // numeric codes of older catalogues
        Refuse(f, "holds no number");
    }
}

std::int64_t GetInt64(const FieldInfo& f, const char* record) {
    if (f.type == 'I')
        return bytes::GetLE<std::int32_t>(record + f.offset);
    if (f.type == 'Y')
        return bytes::GetLE<std::int64_t>(record + f.offset) / 10000;
    return std::llround(GetNumber(f, record));
}

DateTime GetDateTime(const FieldInfo& f, const char* record) {
    const char* p = record + f.offset;
    if (f.type == 'T' || f.type == '7') {
        if (std::all_of(p, p + 8, [](char c) { return c == ' '; }))
            return {};
        return {bytes::GetLE<std::int32_t>(p), bytes::GetLE<std::int32_t>(p + 4)};
    }
    if (f.type == 'D') {
        const std::string_view s = Bytes(f, record);
        if (s.size() != 8 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return {};
        return DateTime::FromCivil(Digits(s, 0, 4), Digits(s, 4, 2), Digits(s, 6, 2));
    }
    Refuse(f, "holds no date");
}

bool GetLogical(const FieldInfo& f, const char* record) {
    if (f.type != 'L')
        return GetNumber(f, record) != 0;
    const char c = record[f.offset];
    return c == 'T' || c == 't' || c == 'Y' || c == 'y';
}

std::uint32_t GetMemoBlock(const FieldInfo& f, const char* record) {
    if (!f.isMemo())
        Refuse(f, "is not a memo");
    if (f.length == 4)
        return bytes::GetLE<std::uint32_t>(record + f.offset);
    return static_cast<std::uint32_t>(ParseDecimal(Bytes(f, record)));   // ten-digit text pointers
}

void SetText(const FieldInfo& f, char* record, std::string_view text) {
    switch (f.type) {
    case 'C': {
        const std::size_t n = FitUtf8(text, f.length);
        std::memcpy(record + f.offset, text.data(), n);
        std::memset(record + f.offset + n, ' ', f.length - n);
        return;
    }
    case 'I': case 'B': SetNumber(f, record, ParseDecimal(text)); return;
    default: Refuse(f, "cannot take text");
    }
}

void SetNumber(const FieldInfo& f, char* record, double value) {
    if (f.type == 'B') {
        bytes::PutLE(record + f.offset, value);
        return;
    }
    if (f.type == 'I') {
        SetInt64(f, record, std::llround(value));
        return;
    }
    Refuse(f, "cannot take a number");
}

void SetInt64(const FieldInfo& f, char* record, std::int64_t value) {
    if (f.type == 'B') {
        // Beyond 2^53 a double rounds to a neighbour: an ID would become another row's.
        if (value > kLargestExactInteger || value < -kLargestExactInteger)
            Refuse(f, "cannot hold a whole number beyond 2^53 exactly");
        bytes::PutLE(record + f.offset, static_cast<double>(value));
        return;
    }
    if (f.type != 'I')
        Refuse(f, "cannot take a number");
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        Refuse(f, "cannot hold a number outside 32 bits");
    bytes::PutLE(record + f.offset, static_cast<std::int32_t>(value));
}

void SetDateTime(const FieldInfo& f, char* record, DateTime value) {
    if (f.type != 'T' && f.type != '7')
        Refuse(f, "cannot take a date-time");
    bytes::PutLE(record + f.offset, value.day);
    bytes::PutLE(record + f.offset + 4, value.ms);
}

void SetMemoBlock(const FieldInfo& f, char* record, std::uint32_t block) {
    if (!f.isMemo() || f.length != 4)
        Refuse(f, "cannot take a memo");
    bytes::PutLE(record + f.offset, block);
}

void SetBlank(const FieldInfo& f, char* record) {
    const bool binary = f.type == 'I' || f.type == 'B' || f.type == 'T' || f.type == '7' || f.type == 'Y' ||
                        (f.isMemo() && f.length == 4);
    std::memset(record + f.offset, binary ? 0 : ' ', f.length);
}

} // namespace xb::codec
