#pragma once
// Sharing between opens of one file. Each open records what it does and what
// it refuses to share as open-file-description locks on marker bytes far past
// any data, so two opens in one process exclude each other exactly as two
// processes do, and a holder that ends (or crashes) frees its claims with its
// descriptor.

#include "platform/types/WinTypes.h"

#include <string>

namespace fs::share {

// Checks this open against every other open of the file and, when they agree,
// records its claims on fd. shareMode holds FILE_SHARE_* bits. Returns
// ERROR_SUCCESS or ERROR_SHARING_VIOLATION. An open that neither reads nor
// writes takes part in no check, as on the other platform.
DWORD Claim(int fd, bool reads, bool writes, DWORD shareMode);

// Whether every open of the file at path allows it to be deleted or renamed.
bool DeleteAllowed(const std::string& path);

// Whether every open of the file at path allows another writer.
bool WriteAllowed(const std::string& path);

} // namespace fs::share
