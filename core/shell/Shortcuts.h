#pragma once
// Shortcut files: symbolic links, freedesktop link entries (".desktop" with
// Type=Link) and internet shortcuts (".url", [InternetShortcut] URL=). A
// moved target is not searched for: the link names what it names.

#include "platform/types/WinTypes.h"

#include <filesystem>
#include <string>
#include <string_view>

// The target of the shortcut: a path for links to files, else the URL. When
// the file is no link and tryInternetShortcut is set, it is read as an
// internet shortcut (E_FAIL without a URL). E_FAIL otherwise; S_OK with a target.
HRESULT ResolveShortcut(const std::filesystem::path& shortcut, std::u16string& target, bool tryInternetShortcut);

// A link entry for a ".desktop" shortcut name (with the description as its
// name), a symbolic link otherwise; an existing file is never replaced.
// E_INVALIDARG for a null or malformed list.
HRESULT CreateShortcut(const BYTE* target, const std::filesystem::path& shortcut, std::u16string_view description = {});
// The same for an existing path; E_FAIL when the path names nothing.
HRESULT CreateShortcutToPath(const std::filesystem::path& target, const std::filesystem::path& shortcut,
                             std::u16string_view description = {});
