#pragma once
// The folder of an entry that needs one but has nothing to list.

#include "catalogue/folders/VirtualFolder.h"

class CNullFolder final : public CVirtualFolder {
public:
    explicit CNullFolder(CDataManager* dataManager) : CVirtualFolder(dataManager, FolderKind::Null) {}

    int GetEntries(const DirEntryRefCountPtr&, CDirRefTable&, const IBrowseCancel*, bool, bool) override { return 0; }
    bool IsRealFolder() const override { return false; }
    bool IsExcluded(const DirEntryRefCountPtr&, const RefCountPtr<CAsset>&, const BYTE*, bool) override
    {
        return false;
    }
};
