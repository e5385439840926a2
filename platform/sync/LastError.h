#pragma once
// The calling thread's last error, the numeric codes that the callers test
// for, and their texts. Every layer reports a failed call by setting the last
// error and returning its failure value; ErrorFromErrno turns the reason that
// Linux gave into the code that the callers expect.

#include "platform/types/WinTypes.h"

#include <string>

DWORD GetLastError() noexcept;
void SetLastError(DWORD error) noexcept;

// The same errno means different things to different calls: a missing entry
// is a missing file to one and a missing folder to another, and an existing
// entry is "file exists" to a create-new and "already exists" to a create-or-
// open. The caller names the codes it wants for these two cases.
DWORD ErrorFromErrno(int error, DWORD whenMissing = ERROR_FILE_NOT_FOUND,
                     DWORD whenExisting = ERROR_FILE_EXISTS) noexcept;

// Sets the last error from errno (as ErrorFromErrno) and returns the code.
DWORD SetLastErrorFromErrno(int error, DWORD whenMissing = ERROR_FILE_NOT_FOUND,
                            DWORD whenExisting = ERROR_FILE_EXISTS) noexcept;

// An English text for an error code or for an HRESULT passed as its 32-bit
// pattern; codes without a text of their own read "Unknown error <n>.".
std::u16string FormatErrorText(DWORD error);
