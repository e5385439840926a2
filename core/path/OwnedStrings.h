#pragma once
// Copies of strings for interfaces that hand out owned character arrays.
// Every array returned here is allocated with new[] and freed by the caller
// with delete[].

#include "platform/types/WinTypes.h"

// A copy of s; a new empty string for null.
WCHAR* DuplicateString(const WCHAR* s);
char* DuplicateStringA(const char* s);

// Converts s with its terminator. With size -1 a buffer of the needed size
// is allocated and stored in *out; otherwise *out is the caller's buffer of
// size units, which must hold the whole result. Returns the units written,
// terminator included, or 0 on failure (a null string, a null buffer, a
// buffer too small), when an allocated buffer is not kept and *out is null.
// Unpaired surrogates and malformed UTF-8 become U+FFFD.
int WideToUtf8(const WCHAR* s, char** out, int size);
int Utf8ToWide(const char* s, WCHAR** out, int size);
