#pragma once
// One row of the catalogue's folder table: a folder's place in its root's
// tree (its root, its parent and its own name) and the settings kept per
// folder. The record of a root itself is named "/" with parent 0.

#include "catalogue/records/DBTimestamp.h"
#include "platform/text/CString.h"
#include "platform/types/WinTypes.h"

// IS_EXCLUDE values: not set (inherit from the parent), excluded, included.
namespace FolderExclusion {
inline constexpr BYTE Inherit = 0;
inline constexpr BYTE Excluded = 1;
inline constexpr BYTE Included = 255;
} // namespace FolderExclusion

struct CDBFolderRec {
    LONGLONG folderId = 0;   // FOLDER_ID, 0 while the folder has no record
    LONGLONG rootId = 0;     // FOLD_RT_ID
    LONGLONG parentId = 0;
    CString name;            // NAME
    LONG folderType = 0;     // FOLDR_TYPE, bit 0: the folder keeps a sort of its own
    LONG sort = 0;           // SORT
    signed char sortReversed = 0; // ISSORTREV
    BYTE exclusion = FolderExclusion::Inherit; // IS_EXCLUDE
    LONG attributes = 0;     // ATTRS
    CDBTimestamp lastPlus;   // LAST_PLUS, the time belonging to ATTRS
};
