#include "catalogue/data/DataManager.h"

void CDataManager::GetDirEntryFromPath(DirEntryRefCountPtr* out, const CString&, void*, DirEntryRefCountPtr, int)
{
    if (out != nullptr)
        out->Reset();
}

int CDataManager::BrowsePath(const CString&, CDirRefTable&, bool)
{
    return 0;
}
