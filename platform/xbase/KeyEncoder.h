#pragma once
// Index keys as byte strings that sort with memcmp exactly as their values do:
// character keys padded with blanks to the tag's key length, numbers in an
// order-preserving 8-byte form, date-times as big-endian day and milliseconds.

#include "platform/xbase/DateTime.h"
#include "platform/xbase/ExprValue.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace xb {

struct KeySpec {
    enum class Type : std::uint8_t { Char = 'C', Number = 'N', DateTime = 'T', Logical = 'L' };
    Type type = Type::Char;
    std::uint16_t length = 0;

    // The key type and length of a tag, from its expression's value on any row:
    // character keys take the length of that value, as the expression fixes it.
    static KeySpec For(const ExprValue& sample);
    bool operator==(const KeySpec&) const = default;
};

constexpr std::size_t kMaxKeyLength = 240;

std::string EncodeKey(const ExprValue& value, const KeySpec& spec);
std::string EncodeCharKey(std::string_view text, std::size_t length);
std::string EncodeNumberKey(double value);
std::string EncodeDateTimeKey(std::int64_t totalMs);
// The value of a date-time key, as a walk over a date tag reads it without the row.
DateTime DecodeDateTimeKey(std::string_view key);

} // namespace xb
