#include "catalogue/folders/FileFolder.h"

#include "catalogue/assets/Asset.h"
#include "catalogue/assets/AssetPaths.h"
#include "catalogue/data/DataManager.h"
#include "catalogue/entries/DirEntry.h"
#include "catalogue/entries/DirRefTable.h"
#include "catalogue/folders/FolderRootRegistry.h"
#include "catalogue/records/DBTimestamp.h"
#include "core/format/ResourceStrings.h"
#include "core/path/PathStrings.h"
#include "platform/fs/FileAttributes.h"
#include "platform/fs/FileOperations.h"
#include "platform/fs/FindFile.h"
#include "platform/fs/TempFiles.h"
#include "platform/fs/Volume.h"
#include "platform/text/Utf.h"
#include "plugins/host/PlugInFormats.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// The sub-folder answer kept in the folder record: bit 1 the answer, bits 2
// and 3 the questions it answers (archives counted, hidden items counted).
constexpr LONG kHasSubfoldersBit = 1 << 1;
constexpr LONG kCountedArchivesBit = 1 << 2;
constexpr LONG kCountedHiddenBit = 1 << 3;
constexpr int kFirstPicturesLimit = 4;
// Text of the language module: every probe folder name is taken.
constexpr UINT kNoProbeNameText = 17111;
constexpr unsigned kProbeNameCount = 0x10000;

CString SystemMessage(int error)
{
    return CString(std::string(std::strerror(error)));
}

bool IsDotEntry(const WIN32_FIND_DATAW& found)
{
    const CString name(found.cFileName);
    return name == u"." || name == u"..";
}

bool IsHidden(const WIN32_FIND_DATAW& found)
{
    return found.cFileName[0] == u'.' || (found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0;
}

// Walks the folder's items, "." and ".." left out, while visit answers true.
template <class Visit>
void ForEachItem(const CString& folder, Visit visit)
{
    WIN32_FIND_DATAW found;
    const CString pattern = JoinRootPath(folder, u"*");
    HANDLE search = FindFirstFileW(pattern.GetString(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        if (!IsDotEntry(found) && !visit(found))
            break;
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

bool TryTempFile(const CString& path, CString* errorText)
{
    WCHAR name[MAX_PATH] = {};
    if (GetTempFileNameW(path.GetString(), u"qel", 0, name) == 0) {
        *errorText = SystemMessage(errno);
        return false;
    }
    DeleteFileW(name);
    return true;
}

bool TryTempFolder(const CString& path, CString* errorText)
{
    for (unsigned number = 0; number < kProbeNameCount; ++number) {
        CString name;
        name.Format(u"qel%x", number);
        const CString candidate = JoinRootPath(path, name);
        if (GetFileAttributesW(candidate.GetString()) != INVALID_FILE_ATTRIBUTES)
            continue;
        if (!CreateDirectoryW(candidate.GetString(), nullptr)) {
            *errorText = SystemMessage(errno);
            return false;
        }
        RemoveDirectoryW(candidate.GetString());
        return true;
    }
    *errorText = CString(LanguageModuleStrings().LoadString(kNoProbeNameText).value_or(std::u16string()));
    return false;
}

bool ParentFolderWritable(const CString& itemPath)
{
    CString folder;
    GetParentFolder(itemPath.GetString(), folder);
    return access(text::ToUtf8(folder.AsView()).c_str(), W_OK | X_OK) == 0;
}

} // namespace

CFileFolder::CFileFolder(CDataManager* dataManager, bool rootFlag)
    : CVirtualFolder(dataManager, FolderKind::FileFolder, rootFlag)
{
    InitializeCriticalSection(&m_probeLock);
    InitializeCriticalSection(&m_searchLock);
}

CFileFolder::~CFileFolder()
{
    DeleteCriticalSection(&m_searchLock);
    DeleteCriticalSection(&m_probeLock);
}

int CFileFolder::GetEntries(const DirEntryRefCountPtr& folderEntry, CDirRefTable& out, const IBrowseCancel* job,
                            bool firstFourPictures, bool addSpecialRoots)
{
    if (!folderEntry)
        return 0;
    CFolderRootRegistry* registry = GetDataManager() != nullptr ? GetDataManager()->GetFolderRootRegistry() : nullptr;
    if (registry == nullptr)
        return 0;
    if (addSpecialRoots && folderEntry->GetRootKind() == RootCode::Desktop) {
        out.Append(registry->GetNetworkRoot());
        out.Append(registry->GetUserFolderRoot());
        out.Append(registry->GetComputerRoot());
    }
    return ListFileSystem(folderEntry, out, job, firstFourPictures) ? 1 : 0;
}

bool CFileFolder::ListFileSystem(const DirEntryRefCountPtr& folderEntry, CDirRefTable& out, const IBrowseCancel* job,
                                 bool firstFourPictures)
{
    CFolderRootRegistry* registry = GetDataManager()->GetFolderRootRegistry();
    CRootInfo* root = registry->FindRootInfo(folderEntry->GetAsset()->GetRootPath());
    if (root == nullptr)
        return true;
    CString path;
    folderEntry->GetPath(&path);
    bool cancelled = false;
    ForEachItem(path, [&](const WIN32_FIND_DATAW& found) {
        if (job != nullptr && job->IsCancelled()) {
            cancelled = true;
            return false;
        }
        const DirEntryRefCountPtr child = registry->GetChildEntry(root, found, folderEntry);
        if (!child)
            return true;
        if (!firstFourPictures) {
            out.Append(child);
            return true;
        }
        if (child->GetAsset()->IsImage())
            out.Append(child);
        return out.GetCount() < kFirstPicturesLimit;
    });
    return !cancelled;
}

bool CFileFolder::HasSubfolders(const DirEntryRefCountPtr& folderEntry, bool countArchives, bool includeHidden,
                                bool useCache)
{
    if (!folderEntry)
        return false;
    CString path;
    folderEntry->GetPath(&path);
    // Slow or absent media are never searched: they may have sub-folders.
    const UINT driveType = GetDriveType(path);
    if (driveType == DRIVE_REMOVABLE || driveType == DRIVE_REMOTE || driveType == DRIVE_CDROM)
        return true;
    const LONG askedBits = (countArchives ? kCountedArchivesBit : 0) | (includeHidden ? kCountedHiddenBit : 0);
    CDBTimestamp lastWrite;
    bool cacheUsable = false;
    if (useCache && !IsRootFolder()) {
        LONGLONG folderId = 0;
        const RefCountPtr<CAsset>& asset = folderEntry->GetAsset();
        WIN32_FILE_ATTRIBUTE_DATA data;
        cacheUsable = LoadFolderRecord(asset->GetRootPath(), asset->GetRelativePath(), nullptr,
                                       folderEntry->GetParent(), &folderId, true) != 0 &&
                      folderId != 0 && IsOnTrustedFileSystem() &&
                      GetFileAttributesExW(path.GetString(), GetFileExInfoStandard, &data);
        if (cacheUsable) {
            lastWrite.SetFileTime(data.ftLastWriteTime);
            const CDBFolderRec record = CopyRecord();
            if ((record.attributes & (kCountedArchivesBit | kCountedHiddenBit)) == askedBits &&
                record.lastPlus == lastWrite)
                return (record.attributes & kHasSubfoldersBit) != 0;
        }
    }
    const bool answer = SearchSubfolders(path, countArchives, includeHidden);
    if (cacheUsable) {
        ChangeRecord([&](CDBFolderRec& record) {
            record.attributes = (record.attributes & ~(kHasSubfoldersBit | kCountedArchivesBit | kCountedHiddenBit)) |
                                askedBits | (answer ? kHasSubfoldersBit : 0);
            record.lastPlus = lastWrite;
        });
    }
    return answer;
}

bool CFileFolder::SearchSubfolders(const CString& path, bool countArchives, bool includeHidden)
{
    CriticalSectionLock lock(m_searchLock);
    const IPlugInFormats* plugIns = countArchives ? IPlugInFormats::GetInstance() : nullptr;
    bool found = false;
    ForEachItem(path, [&](const WIN32_FIND_DATAW& item) {
        if (!countArchives && !includeHidden && IsHidden(item))
            return true;
        found = (item.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
                (plugIns != nullptr && plugIns->IsArchiveExtension(CString(item.cFileName)));
        return !found;
    });
    return found;
}

bool CFileFolder::RunProbe(Probe& probe, CString* errorText, bool (*attempt)(const CString&, CString*),
                           const CString& path)
{
    CriticalSectionLock lock(m_probeLock);
    if (probe.pending.load(std::memory_order_relaxed)) {
        probe.result = attempt(path, &probe.errorText);
        probe.pending.store(false, std::memory_order_relaxed);
    }
    if (!probe.result && errorText != nullptr)
        *errorText = probe.errorText;
    return probe.result;
}

bool CFileFolder::CanCreateFile(const CString& path, CString* errorText)
{
    return RunProbe(m_fileProbe, errorText, TryTempFile, path);
}

bool CFileFolder::CanCreateSubfolder(const CString& path, CString* errorText)
{
    return RunProbe(m_folderProbe, errorText, TryTempFolder, path);
}

bool CFileFolder::CanRename(const CString& itemPath) const
{
    return ParentFolderWritable(itemPath);
}

bool CFileFolder::CanCopy(const CString& itemPath) const
{
    return access(text::ToUtf8(itemPath.AsView()).c_str(), R_OK) == 0;
}

UINT CFileFolder::GetDriveType(const CString& path)
{
    UINT type = m_driveType.load(std::memory_order_relaxed);
    if (type == DRIVE_UNKNOWN) {
        type = GetDriveTypeW(path.GetString());
        m_driveType.store(type, std::memory_order_relaxed);
    }
    return type;
}

bool CFileFolder::IsOnFixedDrive(const CString& path)
{
    const UINT type = GetDriveType(path);
    return type != DRIVE_REMOVABLE && type != DRIVE_CDROM;
}
