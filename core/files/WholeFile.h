#pragma once
// Reads a small file whole.

#include "platform/types/WinTypes.h"

#include <vector>

// False when the file is missing, not a regular file or cannot be read to
// its end; bytes then holds nothing.
bool ReadWholeFile(const WCHAR* path, std::vector<BYTE>& bytes);
