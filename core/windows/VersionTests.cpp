#include "core/windows/VersionTests.h"

#include <iterator>

namespace {

constexpr DWORD kMajor = 6;
constexpr DWORD kMinor = 2;
constexpr DWORD kPlatformNt = 2;

struct Version {
    DWORD major;
    DWORD minor;
};

// The "at least" version of each index 1 to 10.
constexpr Version kIndexed[] = {{4, 0}, {4, 0}, {4, 10}, {4, 90}, {5, 0}, {5, 1}, {5, 2}, {6, 0}, {6, 1}, {6, 2}};

} // namespace

bool IsWindowsVersionAtLeast(DWORD major, DWORD minor)
{
    return kMajor > major || (kMajor == major && kMinor >= minor);
}

bool IsWindowsVersion(int index)
{
    if (index == 0)
        return true;
    if (index < 1 || index > static_cast<int>(std::size(kIndexed)))
        return false;
    return IsWindowsVersionAtLeast(kIndexed[index - 1].major, kIndexed[index - 1].minor);
}

bool IsWindowsXPOrLater() { return IsWindowsVersionAtLeast(5, 1); }

bool IsWindows2000() { return kMajor == 5 && kMinor == 0; }

bool IsWindows4OrLater() { return kMajor > 3; }

DWORD GetWindowsPlatformId() { return kPlatformNt; }

HRESULT GetComCtl32Version(DWORD* major, DWORD* minor)
{
    if (minor == nullptr)
        return E_INVALIDARG;
    if (major != nullptr)
        *major = 6;
    *minor = 0;
    return S_OK;
}
