#pragma once
// Temporary files. The temporary folder is the user's private one (see
// fs::PrivateTempFolder); new names are unpredictable and created exclusively.

#include "platform/types/WinTypes.h"

#include <string>
#include <string_view>

// The private temporary folder with a trailing separator. Returns its length,
// or the buffer size needed when it does not fit, or 0 on failure.
DWORD GetTempPathW(DWORD bufferLength, LPWSTR buffer);

// unique 0: creates an empty file (mode 0600) in pathName named by the first
// three characters of prefix, eight random hexadecimal digits and ".tmp", and
// returns the random number. unique other than 0: only forms the name with
// that number in hexadecimal, creating nothing, and returns unique. The name
// goes to tempFileName, which holds MAX_PATH characters. Returns 0 on failure.
UINT GetTempFileNameW(LPCWSTR pathName, LPCWSTR prefix, UINT unique, LPWSTR tempFileName);

namespace fs {

// Creates an empty file (mode 0600) named prefix, random digits and suffix
// (such as ".wav") in the private temporary folder and returns its path; ""
// with the last error set on failure.
std::u16string MakeTempFile(std::u16string_view prefix, std::u16string_view suffix);

} // namespace fs
