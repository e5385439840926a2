#pragma once
// Opening a file with the program the user's desktop associates with it.

#include "platform/types/WinTypes.h"

// Shows the wait cursor while the desktop's opener starts. The opener gets the
// file's absolute path as its only argument, never through a shell, and
// programs are refused (the window layer's document policy). True when it
// started; the last error says why not.
bool ShellOpenFile(const WCHAR* path);
