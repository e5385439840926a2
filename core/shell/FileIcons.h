#pragma once
// Icons of files for the folder trees and file lists: indexes into the
// process-wide system image lists, and the icons a file carries itself.
// Indexes on any thread; the image lists and icons on the window thread only.

#include "platform/ui/gfx/Icon.h"
#include "platform/ui/gfx/ImageList.h"

#include <filesystem>

// The indexes of a plain file's and a folder's icons.
int GetGenericFileIconIndex();
int GetGenericFolderIconIndex();
// The small (16 x 16) or the large (32 x 32) system image list; an index is
// the same in both.
const ui::ImageList* GetSystemImageList(bool small);
// Icon number `index` of the file's own icons at 32 x 32 (large) or 16 x 16:
// an icon file's images in their order; a link entry's Icon= (a theme name
// or an image file), its only icon. A null icon for other files, a missing
// file or an index out of range.
ui::Icon ExtractFileIcon(const std::filesystem::path& file, int index, bool large);
