#pragma once
// The folder of the top root: listing it gives the built-in roots that the
// folder tree shows at its first level.

#include "catalogue/folders/VirtualFolder.h"

class CRootFolder final : public CVirtualFolder {
public:
    explicit CRootFolder(CDataManager* dataManager) : CVirtualFolder(dataManager, FolderKind::Root) {}

    // The registry's root handles, the same ones on every call.
    int GetEntries(const DirEntryRefCountPtr& folderEntry, CDirRefTable& out, const IBrowseCancel* job,
                   bool firstFourPictures, bool addSpecialRoots) override;
    bool IsRealFolder() const override { return false; }
    bool IsExcluded(const DirEntryRefCountPtr&, const RefCountPtr<CAsset>&, const BYTE*, bool) override
    {
        return false;
    }
};
