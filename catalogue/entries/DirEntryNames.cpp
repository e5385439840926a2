// The names, shortcut targets and item id lists of entries: small caches,
// each filled by a fixed rule and read from many threads.

#include "catalogue/entries/DirEntry.h"

#include "catalogue/assets/Asset.h"
#include "catalogue/assets/AssetPaths.h"
#include "catalogue/data/DataManager.h"
#include "catalogue/entries/DirEntryURL.h"
#include "catalogue/entries/ExtensionTable.h"
#include "catalogue/folders/VirtualFolder.h"
#include "core/format/ResourceStrings.h"
#include "core/shell/Shortcuts.h"

#include <filesystem>
#include <utility>

namespace {

// Texts of the language module naming the offline folder and the
// private-folder root.
constexpr UINT kOfflineFolderText = 17106;
constexpr UINT kPrivateRootText = 17222;
constexpr int kOnlineRootKind = 15;

CString ResourceText(UINT id)
{
    return CString(LanguageModuleStrings().LoadString(id).value_or(std::u16string()));
}

// The file name as the views show it: without its extension where the
// desktop hides the extensions of registered types.
CString FileTitleOf(const CString& path)
{
    const CString name = FileNameOf(path);
    const int dot = name.ReverseFind(u'.');
    return dot > 0 && CExtensionTable::GetInstance().IsHiddenExtension(path) ? name.Left(dot) : name;
}

bool IsUrl(const std::u16string& text)
{
    const std::size_t colon = text.find(u"://");
    return colon != std::u16string::npos && colon > 0;
}

} // namespace

void CDirEntry::GetDisplayName(CString* name)
{
    EnsureFolder();
    CriticalSectionLock lock(m_csName);
    if (m_displayName.IsEmpty())
        m_displayName = ComputeDisplayName();
    *name = m_displayName;
}

void CDirEntry::SetDisplayName(const CString& name)
{
    CriticalSectionLock lock(m_csName);
    m_displayName = name;
}

CString CDirEntry::ComputeDisplayName()
{
    const CString path = m_asset ? m_asset->GetPath() : CString();
    if (IsLink())
        return FileTitleOf(path);
    bool hasFolder = false;
    {
        CriticalSectionLock lock(m_csMembers);
        hasFolder = static_cast<bool>(m_folder);
    }
    if (hasFolder) {
        const CString name = FolderDisplayName(GetFolderKind());
        return name.IsEmpty() ? path : name;
    }
    if (FileNameOf(path).Find(u'.') >= 0)
        return FileTitleOf(path);
    return FileNameOf(path);
}

CString CDirEntry::FolderDisplayName(int kind)
{
    const CString path = m_asset->GetPath();
    switch (kind) {
    case FolderKind::FileFolder: {
        const PidlPtr pidl = GetPidl(0);
        if (PidlSize(pidl.get()) == 0)
            return {};
        return CString(GetDisplayNameOfPidl(ShellFolder::Desktop(), pidl.get(), SHGDN_NORMAL).value_or(u""));
    }
    case FolderKind::Offline:
        return ResourceText(kOfflineFolderText);
    case FolderKind::Root:
        return {};
    case FolderKind::Null: {
        const int slash = path.ReverseFind(u'/');
        return slash >= 0 ? path.Mid(slash + 1) : CString(u"?");
    }
    case FolderKind::PrivateRoot:
        return ResourceText(kPrivateRootText);
    default:
        return FileNameOf(path);
    }
}

void CDirEntry::GetLinkTarget(DirEntryRefCountPtr* target, int refresh, int cachedOnly)
{
    if (cachedOnly == 0 && (m_linkUnresolved.IsYes() || refresh != 0)) {
        if (!IsLink()) {
            m_linkUnresolved.Set(false);
        } else {
            bool resolved = false;
            DirEntryRefCountPtr dropped;
            {
                // A dropped target is let go after the member lock.
                CriticalSectionLock lock(m_csMembers);
                if (refresh != 0)
                    std::swap(dropped, m_linkTarget);
                resolved = static_cast<bool>(m_linkTarget);
            }
            // The shortcut file is read outside the lock; the first thread
            // to finish keeps its target.
            if (!resolved) {
                DirEntryRefCountPtr found = ResolveLinkTarget();
                CriticalSectionLock lock(m_csMembers);
                if (found && !m_linkTarget)
                    m_linkTarget = std::move(found);
            }
            m_linkUnresolved.Set(false);
        }
    }
    CriticalSectionLock lock(m_csMembers);
    *target = m_linkTarget;
}

DirEntryRefCountPtr CDirEntry::ResolveLinkTarget()
{
    std::u16string text;
    const CString path = m_asset->GetPath();
    if (ResolveShortcut(std::filesystem::path(std::u16string(path.AsView())), text, true) < 0 || text.empty())
        return {};
    if (IsUrl(text))
        return DirEntryRefCountPtr(new CDirEntryURL(CString(text)));
    if (m_dataManager == nullptr)
        return {};
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::path(text), error))
        return {};
    return m_dataManager->GetDirEntryFromPath(CString(text), {});
}

PidlPtr CDirEntry::GetPidl(int follow)
{
    if (const DirEntryRefCountPtr target = FollowLink(follow))
        return target->GetPidl(0);
    {
        CriticalSectionLock lock(*m_pidlLock);
        if (!m_pidlStale.IsYes() || m_rootKind == kOnlineRootKind)
            return ClonePidl(m_pidl.get());
    }
    // Built outside the lock: building asks the parent, its folder object
    // and the file system.
    PidlPtr built;
    BuildPidl(&built);
    CriticalSectionLock lock(*m_pidlLock);
    if (m_pidlStale.IsYes()) {
        m_pidl = std::move(built);
        m_pidlStale.Set(false);
    }
    return ClonePidl(m_pidl.get());
}

int CDirEntry::CopyPidl(PidlPtr* pidl)
{
    {
        CriticalSectionLock lock(*m_pidlLock);
        if (!m_pidlStale.IsYes()) {
            *pidl = ClonePidl(m_pidl.get());
            return 1;
        }
    }
    return BuildPidl(pidl);
}

int CDirEntry::BuildPidl(PidlPtr* pidl)
{
    const DirEntryRefCountPtr parent = GetParent();
    if (!parent)
        return 0;
    // Items inside archives and on picture discs have no shell identity.
    const int parentKind = parent->GetFolderKind();
    if (parentKind == FolderKind::Archive || parentKind == FolderKind::PrivateArchive ||
        parentKind == FolderKind::PictureDisc || parent->GetAsset()->IsArchive())
        return 0;
    const std::optional<ShellFolder> folder = parent->GetShellFolder();
    if (!folder)
        return 0;
    const PidlPtr relative = ParseDisplayNameToPidl(*folder, m_asset->GetFileName().AsView());
    if (relative) {
        PidlPtr parentPidl;
        parent->CopyPidl(&parentPidl);
        *pidl = ConcatPidls(parentPidl.get(), relative.get());
        return 1;
    }
    *pidl = PathToPidl(std::filesystem::path(std::u16string(m_asset->GetPath().AsView())));
    return 0;
}

std::optional<ShellFolder> CDirEntry::GetShellFolder()
{
    const PidlPtr pidl = GetPidl(0);
    return PidlSize(pidl.get()) != 0 ? BindToFolder(pidl.get()) : std::nullopt;
}

void CDirEntry::SetPath(const CString& path)
{
    const RefCountPtr<CVirtualFolder> folder = [&] {
        CriticalSectionLock lock(m_csMembers);
        return m_folder;
    }();
    CriticalSectionLock lock(m_csName);
    m_asset->SetPath(path);
    if (folder)
        folder->SetPath(path);
    m_displayName.Empty();
}

void CDirEntry::Rename(const CString& newName, const CString& newPath, PidlPtr newPidl)
{
    const RefCountPtr<CVirtualFolder> folder = [&] {
        CriticalSectionLock lock(m_csMembers);
        return m_folder;
    }();
    CriticalSectionLock lock(m_csName);
    if (folder) {
        LONG folderId = 0;
        GetFolderID(&folderId, FALSE);
        folder->Rename(newName);
    }
    SetPath(newPath);
    CriticalSectionLock pidlLock(*m_pidlLock);
    m_pidlStale.Set(PidlSize(newPidl.get()) == 0);
    m_pidl = std::move(newPidl);
}

void CDirEntry::ForgetItemIdList()
{
    {
        CriticalSectionLock lock(m_csName);
        m_displayName.Empty();
    }
    CriticalSectionLock pidlLock(*m_pidlLock);
    m_pidl.reset();
    m_pidlStale.Set(true);
}
