#pragma once
// The values file inside a key folder. Readers take no lock: a writer (holding
// the key's lock) writes a new file beside it, syncs it, renames it over the
// old one and syncs the folder, so a reader sees the old or the new file whole,
// also after a writer was killed half-way, and a write that succeeded survives
// a power loss. A file that fails its checksum reads as empty.

#include "platform/registry/ValueSet.h"
#include "platform/types/WinTypes.h"

#include <string>
#include <sys/types.h>

namespace reg {

// The values file's name inside a key folder.
inline constexpr const char* kValuesFileName = ".values";

struct ValuesRead {
    DWORD status = ERROR_SUCCESS;
    bool damaged = false;  // a file was there but not intact; `values` is empty
};

ValuesRead ReadValuesFile(int folderFd, ValueSet& values);
// Replaces the values file; the caller holds the key's lock. A folder that
// cannot be synced fails the write, although readers may see the new values:
// the write is not known to last.
DWORD ReplaceValuesFile(int folderFd, const ValueSet& values, mode_t fileMode);
// Keeps a damaged file for inspection instead of overwriting it, as the
// newest of a few numbered copies (the oldest goes), and reports it in the
// event log naming `folderPath`; the caller holds the key's lock.
void SetDamagedValuesFileAside(int folderFd, const std::string& folderPath);

} // namespace reg
