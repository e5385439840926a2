#pragma once
// Creating and deleting whole folder paths, and testing whether a folder
// takes new files. The folder functions leave the last error as the failing
// call set it, so that the message functions can tell the user why.

#include "core/format/ResourceStrings.h"
#include "platform/types/WinTypes.h"

namespace ui {
class Wnd;
}

// Resource numbers of the folder-creation caption and of the text for an
// invalid folder name.
inline constexpr UINT IDS_NEW_FOLDER_FAILED = 3001;
inline constexpr UINT IDS_INVALID_FOLDER_NAME = 3002;

// Creates every missing folder of the path, outermost first (a relative path
// against the current folder). True when every component is a folder at the
// end, also when another thread or process created one meanwhile; false at
// the first one that is a file or cannot be created.
bool CreateDirectoryTree(const WCHAR* path);
bool CreateDirectoryTreeA(const char* path);

// CreateDirectoryTree; on failure, unless quiet, the last error's text in a
// box captioned "New Folder Failed".
bool CreateDirectoryTreeWithMessage(const WCHAR* path, bool quiet);
bool CreateDirectoryTreeWithMessageA(const char* path, bool quiet);

// CreateDirectoryTree; on failure the reason in a box captioned by string
// IDS_NEW_FOLDER_FAILED of the module.
bool CreateDirectoryTreeOrReport(const WCHAR* path, const ResourceStrings& strings, ui::Wnd* owner);

// An information box captioned by the module's string captionId: for an
// invalid name the module's IDS_INVALID_FOLDER_NAME text, otherwise the last
// error's text. Returns 1; the last error stays as it was.
int ShowFolderErrorMessage(const ResourceStrings& strings, ui::Wnd* owner, UINT captionId);

// Creates each prefix of the path that ends at a separator, then the whole
// path, ignoring all but the last result: false when the final folder already
// existed or could not be made.
bool CreateEachFolderOfPath(const WCHAR* path);

// Deletes the folder and everything in it; true at once when it does not
// exist. Links inside the tree are removed, never followed, so nothing
// outside it is touched. Files that cannot be deleted stay, and then the
// result is false because the folder itself cannot be removed.
bool DeleteFolderTree(const WCHAR* path);

// Whether a new file can be created in the folder; the probe file is removed.
bool IsFolderWritable(const WCHAR* path);
