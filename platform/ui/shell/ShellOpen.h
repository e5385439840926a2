#pragma once
// Opening links and documents with the desktop's handlers. Only web and mail
// links open by address; local files open only through OpenDocument, which
// refuses anything that would run as a program, so text from a page, a
// plug-in or a picture's metadata can never start code.

#include "platform/types/WinTypes.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace ui::shell {

// The address as it would be handed on (http, https or mailto, fully encoded),
// or empty when the policy refuses it.
std::u16string AllowedUrl(std::u16string_view url);

// ERROR_SUCCESS once the desktop's opener started; ERROR_ACCESS_DENIED for an
// address or a file the policy refuses; ERROR_FILE_NOT_FOUND for a missing
// document or opener; other codes from starting the opener.
DWORD OpenUrl(std::u16string_view url);
// An absolute path to an existing document or folder that is not a program:
// no execute bit, no executable, library, script or desktop-launcher type.
DWORD OpenDocument(const std::filesystem::path& path);

// The program that opens addresses and documents (an absolute path); tests
// point it at a recorder. Empty restores the desktop's opener.
void SetOpener(const std::filesystem::path& program);

} // namespace ui::shell
