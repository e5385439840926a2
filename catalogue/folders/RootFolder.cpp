#include "catalogue/folders/RootFolder.h"

#include "catalogue/data/DataManager.h"
#include "catalogue/entries/DirRefTable.h"
#include "catalogue/folders/FolderRootRegistry.h"

int CRootFolder::GetEntries(const DirEntryRefCountPtr&, CDirRefTable& out, const IBrowseCancel*, bool, bool)
{
    const CFolderRootRegistry* registry = GetDataManager() != nullptr ? GetDataManager()->GetFolderRootRegistry()
                                                                       : nullptr;
    if (registry == nullptr)
        return 1;
    // The fixed order of the folder tree's first level; a place this system
    // lacks is skipped (Append ignores empty handles).
    for (CFolderRootRegistry::RootSlot slot :
         {CFolderRootRegistry::kDesktopSlot, CFolderRootRegistry::kLibrariesSlot, CFolderRootRegistry::kComputerSlot,
          CFolderRootRegistry::kNetworkSlot, CFolderRootRegistry::kLinksSlot, CFolderRootRegistry::kUserFolderSlot,
          CFolderRootRegistry::kAppDataSlot, CFolderRootRegistry::kOfflineMediaSlot,
          CFolderRootRegistry::kPrivateFolderSlot})
        out.Append(registry->GetRoot(slot));
    return 1;
}
