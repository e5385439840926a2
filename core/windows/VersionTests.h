#pragma once
// The operating-system and common-controls version tests that once chose
// code paths and dialog templates. Every path they chose between is served by
// the newest branch here, so the tests answer as the newest system they know
// of: version 6.2 on the NT platform, common controls 6.0.

#include "platform/types/WinTypes.h"

bool IsWindowsVersionAtLeast(DWORD major, DWORD minor);
// 0: true; 1 to 10 the known systems up to 6.2, all at hand; others false.
bool IsWindowsVersion(int index);
bool IsWindowsXPOrLater();
bool IsWindows2000();
bool IsWindows4OrLater();
DWORD GetWindowsPlatformId();
// E_INVALIDARG when minor is null.
HRESULT GetComCtl32Version(DWORD* major, DWORD* minor);
