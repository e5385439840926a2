#pragma once
// The pieces of an asset's path that its record keeps apart.

#include "core/path/PathStrings.h"
#include "platform/text/CString.h"

// The last component of a path.
CString FileNameOf(const CString& path);
// The text after the last dot of a file name; empty without a dot.
CString ExtensionOf(const CString& fileName);
// A path relative to a root, joined to the root's current path.
CString JoinRootPath(const CString& rootPath, const CString& relativePath);
