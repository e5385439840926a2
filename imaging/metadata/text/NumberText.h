#pragma once
// Numbers read from the texts of picture files and XMP. They never follow the
// user's locale: "." is the decimal point whatever LC_NUMERIC says.

#include <cstdint>
#include <string_view>

namespace metadata {

// The whole text must be the number; a leading '+' is accepted, overflow fails.
bool ParseUnsignedText(std::string_view text, std::uint64_t& out);
bool ParseSignedText(std::string_view text, std::int64_t& out);
bool ParseDecimalText(std::string_view text, double& out);

// Reads a decimal number at the start of a text as strtod does in the C locale;
// returns the characters used (0 when there is no number, out then 0).
std::size_t ParseLeadingDouble(std::string_view text, double& out);

} // namespace metadata
