#include "platform/xbase/KeyEncoder.h"

#include "platform/xbase/Bytes.h"
#include "platform/xbase/DateTime.h"
#include "platform/xbase/Errors.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace xb {

KeySpec KeySpec::For(const ExprValue& sample) {
    switch (sample.type) {
    case ExprValue::Type::Char:
        if (sample.text.empty() || sample.text.size() > kMaxKeyLength)
            throw Error(kErrExpr, "a character key has 1 to " + std::to_string(kMaxKeyLength) + " bytes");
        return {Type::Char, static_cast<std::uint16_t>(sample.text.size())};
    case ExprValue::Type::Number: return {Type::Number, 8};
    case ExprValue::Type::DateTime: return {Type::DateTime, 8};
    case ExprValue::Type::Logical: return {Type::Logical, 1};
    }
    return {};
}

std::string EncodeCharKey(std::string_view text, std::size_t length) {
    std::string key(text.substr(0, length));
    key.resize(length, ' ');
    return key;
}

std::string EncodeNumberKey(double value) {
    if (std::isnan(value))
        throw Error(kErrExpr, "a key cannot be NaN");
    if (value == 0)
        value = 0;   // -0 and +0 are one key
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    bits = (bits & (1ULL << 63)) ? ~bits : bits | (1ULL << 63);
    std::string key(8, '\0');
    bytes::PutBE64(key.data(), bits);
    return key;
}

std::string EncodeDateTimeKey(std::int64_t totalMs) {
    const DateTime dt = DateTime::FromTotalMs(totalMs);
    std::string key(8, '\0');
    bytes::PutBE32(key.data(), static_cast<std::uint32_t>(dt.day) ^ 0x8000'0000u);
    bytes::PutBE32(key.data() + 4, static_cast<std::uint32_t>(dt.ms));
    return key;
}

DateTime DecodeDateTimeKey(std::string_view key) {
    if (key.size() != 8)
        throw Error(kErrIndex, "a date-time key has 8 bytes");
    return {static_cast<std::int32_t>(bytes::GetBE32(key.data()) ^ 0x8000'0000u),
            static_cast<std::int32_t>(bytes::GetBE32(key.data() + 4))};
}

std::string EncodeKey(const ExprValue& value, const KeySpec& spec) {
    const bool matches = (spec.type == KeySpec::Type::Char && value.type == ExprValue::Type::Char) ||
                         (spec.type == KeySpec::Type::Number && value.type == ExprValue::Type::Number) ||
                         (spec.type == KeySpec::Type::DateTime && value.type == ExprValue::Type::DateTime) ||
                         (spec.type == KeySpec::Type::Logical && value.type == ExprValue::Type::Logical);
    if (!matches)
        throw Error(kErrExpr, std::string("a ") + TypeName(value.type) + " value cannot be a key of this tag");
    switch (spec.type) {
    case KeySpec::Type::Char: return EncodeCharKey(value.text, spec.length);
    case KeySpec::Type::Number: return EncodeNumberKey(value.number());
    case KeySpec::Type::DateTime: return EncodeDateTimeKey(value.integer);
    case KeySpec::Type::Logical: return std::string(1, value.logical ? 'T' : 'F');
    }
    return {};
}

} // namespace xb
