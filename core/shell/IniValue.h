#pragma once
// Reading one value of an INI-style file: link entries, internet shortcuts.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The value of key in [section] (first occurrence, CR of CRLF files dropped);
// nothing when the file, the section or the key is missing.
std::optional<std::string> IniValue(const std::filesystem::path& file, std::string_view section, std::string_view key);
