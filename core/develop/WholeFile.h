#pragma once
// Reads a small file whole.

#include "platform/types/WinTypes.h"

#include <string>
#include <vector>

// False when the file is missing, not a regular file or cannot be read to
// its end; bytes then holds nothing.
bool ReadWholeFile(const std::string& path, std::vector<BYTE>& bytes);
