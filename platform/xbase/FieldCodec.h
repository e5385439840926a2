#pragma once
// Reading and writing one column's bytes inside a record buffer, for every
// column type the engine writes and the older types it reads.

#include "platform/xbase/DateTime.h"
#include "platform/xbase/Field.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace xb::codec {

// Whole numbers up to this size keep their value in a double column; IDs live there.
constexpr std::int64_t kLargestExactInteger = std::int64_t(1) << 53;

// The stored bytes of a character column, blank padding included; other types
// give their text form ("123", "20240131", "T").
std::string GetText(const FieldInfo& f, const char* record);
double GetNumber(const FieldInfo& f, const char* record);
std::int64_t GetInt64(const FieldInfo& f, const char* record);
DateTime GetDateTime(const FieldInfo& f, const char* record);
bool GetLogical(const FieldInfo& f, const char* record);
std::uint32_t GetMemoBlock(const FieldInfo& f, const char* record);

// Setters refuse types the engine only reads and values the column cannot hold.
void SetText(const FieldInfo& f, char* record, std::string_view text);
void SetNumber(const FieldInfo& f, char* record, double value);
void SetInt64(const FieldInfo& f, char* record, std::int64_t value);
void SetDateTime(const FieldInfo& f, char* record, DateTime value);
void SetMemoBlock(const FieldInfo& f, char* record, std::uint32_t block);
// The empty value of each type (blanks, zero, empty date-time).
void SetBlank(const FieldInfo& f, char* record);

} // namespace xb::codec
