#pragma once
// Item id lists: the identity of a folder or file as the folder trees and the
// path bar pass it around. A list is a run of items, each starting with its
// 16-bit byte count (the count field included), ended by a 16-bit 0. Our
// items are path based: a kind byte and one UTF-8 path component, so every
// existing path has a list and the list of a path gives the path back. The
// empty list (the terminator alone) is the desktop, the top of everything.
//
// Lists made here are owned by the caller (PidlPtr frees them). Lists handed
// in come from outside (stored records, clipboard data): every function walks
// them with a bound and treats a malformed list as absent.

#include "platform/types/WinTypes.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>

using PidlPtr = std::unique_ptr<BYTE[]>;

// Bytes of the whole list including its terminator; 0 for null. limit bounds
// the walk for lists from outside; 0 for a malformed list.
std::size_t PidlSize(const BYTE* list, std::size_t limit = 65536);
PidlPtr ClonePidl(const BYTE* list);
// The first's items followed by the second's; null when both are null.
PidlPtr ConcatPidls(const BYTE* first, const BYTE* second);
// The parent (the list without its last item) and, when asked, the last item
// as a one-item list; null for a null or empty list.
PidlPtr SplitPidl(const BYTE* list, PidlPtr* lastItem = nullptr);
// Same items byte for byte; false when either is null.
bool ComparePidls(const BYTE* a, const BYTE* b);

// The items of the path's components, whether or not it exists: an absolute
// path gives an absolute list ("/" the desktop's), a relative one a list
// relative to its folder. "." and ".." are folded first; null for an empty
// path, a relative path climbing out of its folder or a component too long
// for an item. Shell folders parse names into lists; this is their framing.
PidlPtr PidlFromPath(const std::filesystem::path& path);
// The path of a list, always absolute (a relative list reads as if from "/");
// nothing for a malformed one.
std::optional<std::filesystem::path> PidlToPath(const BYTE* list);
