#pragma once
// Whole key trees: removal and copying with everything below them.

#include "platform/registry/Registry.h"

// Deletes root\subKey with its sub-keys and values. ERROR_FILE_NOT_FOUND for a
// missing key; an empty sub-key is refused (ERROR_INVALID_PARAMETER) rather
// than taken to mean the root itself.
LSTATUS DeleteRegKeyTree(HKEY root, const WCHAR* subKey);

// Copies the values and sub-keys of `source` into destinationParent\name
// (created when missing). When `source` is the destination parent itself, the
// new key is not copied into itself. Returns 0 or the first failure.
LSTATUS CopyRegKeyTree(HKEY source, HKEY destinationParent, const WCHAR* name);
