#pragma once
// The freedesktop trash, where deleted items wait to be put back. An item
// moved there keeps its data in the trash's files/ folder and where it came
// from, with the time, in info/<its name there>.trashinfo, so that the
// desktop's file manager lists it and can restore it too. Items of the home
// volume go to the home trash (Trash in the XDG data folder), items of other
// volumes to their volume's own trash at its top.

#include "platform/types/WinTypes.h"

#include <filesystem>
#include <optional>

// Moves a file or folder (a symbolic link itself, not what it names) to the
// trash. Its place in the trash's files/ folder; nothing, with the last error
// set, when it could not be moved: ERROR_FILE_NOT_FOUND for a missing item,
// ERROR_ACCESS_DENIED otherwise. Items never cross volumes, which would copy
// them: a volume without a trash of its own refuses.
std::optional<std::filesystem::path> MoveToTrash(const std::filesystem::path& item);

// Puts an item back where it was taken from, named by its place in the trash,
// creating the folders that held it when they went meanwhile; its information
// goes with it. ERROR_FILE_EXISTS, nothing moved, when something has taken
// that place; ERROR_FILE_NOT_FOUND for an item not in a trash or without its
// information.
DWORD RestoreFromTrash(const std::filesystem::path& trashed);
