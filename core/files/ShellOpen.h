#pragma once
// Opening a file with the program the user's desktop associates with it.

#include "platform/types/WinTypes.h"

#include <string_view>

// The desktop's opener; it receives the file's absolute path as its only
// argument, never through a shell, so no character of a file name can become
// a command.
inline constexpr std::u16string_view kDesktopOpener = u"/usr/bin/xdg-open";

// Shows the wait cursor while the opener starts. True when it started.
bool ShellOpenFile(const WCHAR* path, std::u16string_view opener = kDesktopOpener);
