#pragma once
// Matching and ordering file names.

#include "platform/types/WinTypes.h"

// Whether the whole name matches the whole pattern, case-sensitively: "*"
// any run of characters, "?" any one, "[abc]", "[a-z]" and "[!a-z]" one
// character in or out of a set, "\" the next pattern character literally.
// A set without its "]" or a pattern ending in "\" matches nothing. As the
// file searches expect, an empty name satisfies a pattern that starts with "*".
// Runs in time proportional to name length times pattern length, whatever
// the pattern.
bool WildcardMatch(const WCHAR* name, const WCHAR* pattern);

// Negative, 0 or positive, as file lists sort names for people: runs of
// digits compare by their value ("a2" before "a10") and letters without
// regard to case.
int CompareNamesLogical(const WCHAR* a, const WCHAR* b);
