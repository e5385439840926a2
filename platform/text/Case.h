#pragma once
// Case-insensitive comparison, case mapping and locale-aware ordering of wide
// (UTF-16) and narrow (UTF-8) text. Case rules are Unicode's simple (one code
// point to one code point) mappings, so "É" matches "é" and lengths hold;
// malformed units are kept as they stand and order after every character.

#include <string>
#include <string_view>

namespace text {

// -1, 0 or 1, comparing code point by code point after simple case folding.
int CompareNoCase(std::u16string_view a, std::u16string_view b) noexcept;
int CompareNoCase(std::string_view a, std::string_view b) noexcept;

std::u16string ToUpper(std::u16string_view s);
std::u16string ToLower(std::u16string_view s);
std::string ToUpper(std::string_view s);
std::string ToLower(std::string_view s);

// Order for sorting what the user sees, by the rules of the default QLocale
// (which in the "C" locale are the code points' order).
int Collate(std::u16string_view a, std::u16string_view b);
int CollateNoCase(std::u16string_view a, std::u16string_view b);
int Collate(std::string_view a, std::string_view b);
int CollateNoCase(std::string_view a, std::string_view b);

} // namespace text
