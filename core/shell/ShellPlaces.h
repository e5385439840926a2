#pragma once
// The special places of the shell's namespace: one process-wide table filled
// at start-up from the user's XDG folders and read-only afterwards. A row
// holds the place's item id list, its display name (the folder's own name, as
// the file manager shows it: "Bilder" for a German user's pictures) and its
// path. Places this system has no folder for (Computer and Network, which are
// virtual roots of the folder registry; the public desktop, Libraries, Links
// and Recent Places, which Linux does not have) keep empty rows.

#include "core/shell/ItemIdList.h"

#include <string>
#include <string_view>

enum class SpecialPlace {
    Desktop, // the top of the namespace; its path is the desktop folder
    Computer,
    Network,
    Documents,
    Pictures,
    UserFolder,
    PublicDesktop,
    PublicDocuments, // the public share folder, when it exists
    Libraries,
    Links,
    RecentPlaces,
    Videos,
    Music,
};

// Fills the table; later calls fill it anew (after the settings changed).
void InitSpecialShellFolders();

// Copies the place's row into the outputs that are not null; the list only
// when asked for. False, the outputs left alone, for an empty row.
bool GetSpecialFolder(SpecialPlace place, std::u16string* displayName, std::u16string* path, PidlPtr* pidl);

// Finds a place by its display name, compared without regard to case, among
// Documents, Desktop, Computer, Network, Pictures, the user folder, the public
// desktop, Public Documents and Libraries in this order, then Recent Places
// by its own names; Links, Videos and Music are not found by name. On a match
// the row's path and, when asked, its list; otherwise false, outputs left alone.
bool ResolveSpecialFolderName(std::u16string_view name, std::u16string& path, PidlPtr* pidl);
