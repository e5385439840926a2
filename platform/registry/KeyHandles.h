#pragma once
// The table behind HKEY values. A handle is a number, not an address, so a
// closed or made-up handle gives ERROR_INVALID_HANDLE instead of touching freed
// memory, and a key closed on one thread stays alive for a call still running
// on another.

#include "platform/registry/KeyFolder.h"
#include "platform/registry/Registry.h"

#include <memory>

namespace reg {

struct OpenKey {
    std::shared_ptr<KeyFolder> folder;
    REGSAM access = 0;
};

// The predefined handles stand for their hive's top key with every right;
// `forWriting` makes the hive's folder when it does not exist yet.
DWORD ResolveKey(HKEY handle, bool forWriting, OpenKey& key);
HKEY AddKeyHandle(OpenKey key);
DWORD RemoveKeyHandle(HKEY handle);
bool IsPredefinedKey(HKEY handle);

// ERROR_ACCESS_DENIED unless the handle was opened with every right in `needed`.
inline DWORD CheckAccess(const OpenKey& key, REGSAM needed)
{
    return (key.access & needed) == needed ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

} // namespace reg
