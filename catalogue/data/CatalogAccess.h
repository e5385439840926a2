#pragma once
// The data manager's door to the catalogue's asset records. Every operation
// is one catalogue request; a failed request answers false and leaves its
// outputs as they were.

#include "platform/text/CString.h"
#include "platform/types/WinTypes.h"

#include <vector>

class CDBAssetRec;
class CDIBPtr;
struct CDBFolderRec;

class CCatalogAccess {
public:
    virtual ~CCatalogAccess() = default;

    // Fills the fields that mask names in each of the records.
    virtual bool GetAssetInfo(const std::vector<CDBAssetRec*>& records, ULONGLONG mask) = 0;
    // found tells whether the folder holds an asset of that name.
    virtual bool FindAssetID(LONG folderId, const CString& name, LONG* assetId, bool* found) = 0;
    // The stored thumbnail of an asset, or of the item named name in a
    // folder, in the thumbnail kind asked for (1 or 2); out stays empty when
    // the catalogue has none.
    virtual bool GetThumbnailByAsset(LONG assetId, CDIBPtr* out, int kind) = 0;
    virtual bool GetThumbnailByName(LONG folderId, const CString& name, CDIBPtr* out, int kind) = 0;
    // Adds the row (add) or updates the changed fields of an existing one.
    virtual bool WriteAssetRecord(CDBAssetRec& row, bool add, int flag) = 0;
    // The asset's place in a category or collection as the user ordered it.
    virtual bool SetCategoryPosition(LONG categoryId, LONG assetId, LONG position) = 0;
    virtual bool SetCollectionPosition(LONG collectionId, LONG assetId, LONG position) = 0;
    // Loads the fields that mask and the extended field identifiers name.
    virtual bool LoadAssetRecords(const std::vector<CDBAssetRec*>& rows, ULONGLONG mask,
                                  const std::vector<int>& fieldIds) = 0;

    // Folder records. AddFolder finds the record named name below parentId
    // in the root's tree and fills record from it; with create it adds a
    // missing one, stored with the exclusion given.
    virtual bool AddFolder(LONGLONG rootId, LONGLONG parentId, const CString& name, bool create, bool excluded,
                           CDBFolderRec& record) = 0;
    virtual bool GetFolder(LONGLONG folderId, CDBFolderRec& record) = 0;
    // Writes the settings of an existing record.
    virtual bool UpdateFolder(const CDBFolderRec& record) = 0;
    virtual bool SetFolderExcluded(LONGLONG folderId, bool excluded) = 0;
};
