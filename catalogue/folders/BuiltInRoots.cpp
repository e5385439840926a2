// The roots the registry makes at start: the top root above everything,
// Computer and Network, and the user's own places from the XDG user
// folders. A place the system does not have leaves its slot empty.

#include "catalogue/assets/Asset.h"
#include "catalogue/entries/DirEntry.h"
#include "catalogue/folders/FolderRootRegistry.h"
#include "catalogue/folders/RootInfo.h"
#include "core/shell/ItemIdList.h"
#include "platform/text/Utf.h"
#include "platform/ui/shell/KnownFolders.h"

#include <filesystem>
#include <system_error>

void CFolderRootRegistry::Initialize()
{
    CriticalSectionLock lock(GetEntryHandleLock());
    m_roots[kTopSlot] = MakeVirtualRoot(kTopRootName, RootCode::Top, {});
    m_roots[kComputerSlot] = MakeVirtualRoot(kComputerRootName, RootCode::Computer, {});
    m_roots[kNetworkSlot] = MakeVirtualRoot(kNetworkRootName, RootCode::Network, {});
    m_roots[kDesktopSlot] = MakeSpecialFolderRoot(ui::shell::CSIDL_DESKTOPDIRECTORY, RootCode::Desktop, 1);
    m_roots[kComputerSlot]->SetParent(m_roots[kTopSlot]);
    m_roots[kNetworkSlot]->SetParent(m_roots[kTopSlot]);
    m_roots[kUserFolderSlot] = MakeSpecialFolderRoot(ui::shell::CSIDL_PROFILE, RootCode::UserFolder, 0);
    m_roots[kDocumentsSlot] = MakeSpecialFolderRoot(ui::shell::CSIDL_PERSONAL, RootCode::Documents, 0);
    m_roots[kPicturesSlot] = MakeSpecialFolderRoot(ui::shell::CSIDL_MYPICTURES, RootCode::Pictures, 0);
    m_roots[kVideosSlot] = MakeSpecialFolderRoot(ui::shell::CSIDL_MYVIDEO, RootCode::Videos, 0);
    m_roots[kMusicSlot] = MakeSpecialFolderRoot(ui::shell::CSIDL_MYMUSIC, RootCode::Music, 0);
}

DirEntryRefCountPtr CFolderRootRegistry::MakeVirtualRoot(const CString& name, int rootCode,
                                                         const DirEntryRefCountPtr& parent)
{
    auto root = std::make_unique<CRootInfo>(false);
    root->rootAsset = RefCountPtr<CAsset>(new CAsset(name, parent, m_owner, false));
    root->rootEntries.push_back(NewEntry(root->rootAsset, nullptr, parent, 0, rootCode));
    DirEntryRefCountPtr entry = root->FirstEntry();
    m_rootMap[name] = std::move(root);
    return entry;
}

DirEntryRefCountPtr CFolderRootRegistry::MakeSpecialFolderRoot(int csidl, int rootCode, int desktopFlag)
{
    const std::filesystem::path path = ui::shell::SpecialFolderPath(csidl);
    std::error_code error;
    if (path.empty() || !std::filesystem::is_directory(path, error))
        return {};
    const PidlPtr pidl = PidlFromPath(path);
    EntrySpec spec;
    spec.pidl = pidl.get();
    spec.parent = m_roots[kTopSlot];
    spec.isFolder = true;
    spec.desktopFlag = desktopFlag;
    spec.rootCode = rootCode;
    return GetDirEntry(CString(text::ToUtf16(path.string())), spec);
}
