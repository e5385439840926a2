#pragma once
// Operations on a key together with everything below it.

#include "platform/registry/KeyFolder.h"

namespace reg {

// Deletes every sub-key of `key`, depth first; the key and its values stay.
DWORD DeleteSubKeys(KeyFolder& key);

// Copies the values and sub-keys of `source` into `destination`, adding to what
// is there. A key that the copy itself made (or `destination`) is never used as
// a source, so copying a key into one of its own sub-keys ends.
DWORD CopyTree(KeyFolder& source, KeyFolder& destination);

} // namespace reg
