#pragma once
// Free file names and the on-disk spelling of paths.

#include "platform/text/CString.h"
#include "platform/types/WinTypes.h"

#include <functional>

// Tries this many names before giving up.
inline constexpr int kUniqueNameAttempts = 10000;

// The first free name starting with path itself: photo.jpg, then photo_2.jpg,
// photo_3.jpg ...; photo_7.jpg goes on with photo_8.jpg, shot5.jpg with
// shot5_2.jpg. separator 0 means "_". With prefixMatch a name is taken as long
// as any entry's name begins with it (photo.jpg is taken by photo.jpg.bak).
// False, with output empty, when kUniqueNameAttempts names are all taken.
// Another process may take the name before the caller creates it: callers
// create the file exclusively and ask again when that fails.
bool MakeUniqueFileName(const WCHAR* path, CString& output, WCHAR separator = 0, bool prefixMatch = false);

// The same search with the caller's test of whether a candidate path is taken.
bool FindFreeFileName(const WCHAR* path, CString& output, WCHAR separator,
                      const std::function<bool(const CString& candidate)>& isTaken);

// The path with each component spelled as the file system stores it: an
// exact match, or else the one entry that matches without regard to case (a
// memory card that folds case may list "DCIM" for "dcim"). A path with
// wildcards is returned normalised. False when a component does not exist.
bool ExpandToLongPath(const WCHAR* path, CString& output);

// The 8-bit form of a path for components that take 8-bit paths. File names
// here are UTF-8 and there are no short names, so this is the path itself in
// UTF-8; owned by the caller (delete[]).
char* GetShortAnsiPath(const WCHAR* path);
