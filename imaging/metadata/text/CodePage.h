#pragma once
// Legacy 8-bit text of picture files (EXIF ASCII values, Make and Model, the
// UserComment codes). Text that is valid UTF-8 reads as UTF-8, anything else as
// Windows-1252, because older cameras and tools wrote that code page; text we
// write is UTF-8. Japanese "JIS" comments are Shift-JIS (code page 932).

#include "platform/types/WinTypes.h"

#include <string>
#include <string_view>

namespace metadata {

bool IsValidUtf8(std::string_view bytes) noexcept;

std::u16string AnsiToWide(std::string_view bytes);
std::string WideToAnsi(std::u16string_view wide);

// Unmappable or malformed sequences become '?'.
std::u16string ShiftJisToWide(std::string_view bytes);

// The UTF-8 text cut to at most maxBytes bytes, never inside a character.
std::string_view CutUtf8(std::string_view utf8, std::size_t maxBytes) noexcept;

} // namespace metadata
