#pragma once
// The EXIF tags the panes know by name, their groups and flags.

#include "imaging/metadata/text/ResourceText.h"
#include "platform/types/WinTypes.h"

#include <string>

namespace metadata {

enum ExifTagFlags : SHORT { EXIF_TAG_TEXT = 2, EXIF_TAG_USER_EDITABLE = 4 };

UINT GetExifTagNameId(WORD tag);             // 0 when unknown
int GetExifTagGroup(WORD tag);               // -1 when unknown
bool GetExifTagGroup(WORD tag, int& group);  // false when unknown
int GetExifTagFlags(WORD tag);               // 0 when unknown
bool IsCommonExifTag(WORD tag);
int ExifTagCatalogueSize();

// The tag's name, or its number as four upper-case hex digits when unknown.
std::u16string GetExifTagName(const TextModule* module, WORD tag);
// False (out unchanged) for a group without a title.
bool GetExifGroupName(const TextModule* module, int group, std::u16string& out);

} // namespace metadata
