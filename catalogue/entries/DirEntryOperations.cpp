#include "catalogue/assets/Asset.h"
#include "catalogue/data/CatalogAccess.h"
#include "catalogue/data/DataManager.h"
#include "catalogue/data/MetadataValue.h"
#include "catalogue/entries/DirEntry.h"
#include "catalogue/folders/VirtualFolder.h"
#include "imaging/dib/DIBPtr.h"
#include "platform/diag/DebugOutput.h"
#include "platform/text/Format.h"
#include "plugins/images/Image.h"

#include <filesystem>
#include <type_traits>
#include <utility>

namespace {

enum class ForwardRule { Own, Link };

// What an entry without an asset answers.
template <class T>
T NoAnswer()
{
    if constexpr (!std::is_void_v<T>)
        return T{};
}

} // namespace

#define KORVANE_DEFINE_ENTRY_OPERATION(rule, ret, name, assetName, params, args)                              \
    ret CDirEntry::name params                                                                                 \
    {                                                                                                          \
        if constexpr (ForwardRule::rule == ForwardRule::Link) {                                                \
            if (const DirEntryRefCountPtr linked = FollowLink(1))                                              \
                return linked->name args;                                                                      \
        }                                                                                                      \
        if (!m_asset)                                                                                          \
            return NoAnswer<ret>();                                                                            \
        return m_asset->assetName args;                                                                        \
    }
KORVANE_DIRENTRY_ASSET_OPERATIONS(KORVANE_DEFINE_ENTRY_OPERATION)
#undef KORVANE_DEFINE_ENTRY_OPERATION

BOOL CDirEntry::NewMetadataValue(int field, MetadataValue** out, int mode, int resolve)
{
    auto value = std::make_unique<MetadataValue>();
    if (!GetMetadataValue(field, value.get(), mode, resolve))
        return FALSE;
    *out = value.release();
    return TRUE;
}

void CDirEntry::FreeMetadataValue(MetadataValue* value)
{
    delete value;
}

void CDirEntry::CloseOpenFolder()
{
    if (m_dataManager != nullptr && m_asset)
        m_dataManager->CloseOpenFolder(m_asset->GetRootPath(), m_asset->GetRelativePath());
}

BOOL CDirEntry::IsNavigable()
{
    const DirEntryRefCountPtr parent = GetParent();
    if (GetPidl(0)) {
        const bool specialRoot = m_rootKind == 1 || m_rootKind == 2 || m_rootKind == 3 || m_rootKind == 16;
        return !specialRoot && !(parent && parent->IsRootKind16());
    }
    return parent && (parent->IsArchive(0) || parent->IsPictureDisc(0));
}

BOOL CDirEntry::IsOfflineItem()
{
    if (IsCatalogDisabled(0, 1))
        return FALSE;
    if (m_dataManager != nullptr && m_dataManager->GetModeFlag() != 0)
        return TRUE;
    return IsParentOffline() && !IsFolder(0, 1, 1);
}

BOOL CDirEntry::IsFileLike(int refresh, int resolve)
{
    if (const DirEntryRefCountPtr target = FollowLink(1, resolve))
        return target->IsFileLike(refresh, resolve);
    if (resolve == 0 && IsLink())
        return FALSE;
    CriticalSectionLock lock(m_csName);
    if (refresh != 0 || !m_isFile.IsKnown())
        m_isFile.Set(!IsFolder(0, 0, 1));
    return m_isFile.IsYes();
}

BOOL CDirEntry::IsContainer()
{
    if (const RefCountPtr<CVirtualFolder> folder = GetFolder())
        return IsUnderRootKind1() || IsUnderRootKind7() || folder->GetFolderKind() != FolderKind::PictureDisc;
    return AskParent(&CDirEntry::IsContainer);
}

BOOL CDirEntry::IsArchive(int follow)
{
    if (const DirEntryRefCountPtr target = FollowLink(follow))
        return target->IsArchive(0);
    const int kind = GetFolderKind();
    return kind == FolderKind::Archive || kind == FolderKind::PrivateArchive;
}

BOOL CDirEntry::IsPictureDisc(int follow)
{
    if (const DirEntryRefCountPtr target = FollowLink(follow))
        return target->IsPictureDisc(0);
    return GetFolderKind() == FolderKind::PictureDisc;
}

BOOL CDirEntry::AskParent(BOOL (CDirEntry::*op)())
{
    const DirEntryRefCountPtr parent = GetParent();
    return parent && ((*parent).*op)();
}

BOOL CDirEntry::IsSpecialRoot()
{
    switch (m_rootKind) {
    case 1: case 2: case 3: case 7: case 9: case 13: case 16: case 18:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CDirEntry::IsUnderRootKind1()
{
    if (m_rootKind == 1)
        return TRUE;
    // Items of these roots never lie under a root of kind 1.
    if (m_rootKind == 2 || m_rootKind == 3 || m_rootKind == 16)
        return FALSE;
    return AskParent(&CDirEntry::IsUnderRootKind1);
}

BOOL CDirEntry::IsUnderRootKind7()
{
    return m_rootKind == 7 || AskParent(&CDirEntry::IsUnderRootKind7);
}

BOOL CDirEntry::IsUnderRootKind2()
{
    return m_rootKind == 2 || AskParent(&CDirEntry::IsUnderRootKind2);
}

BOOL CDirEntry::IsUnderRootKind3()
{
    return m_rootKind == 3 || AskParent(&CDirEntry::IsUnderRootKind3);
}

BOOL CDirEntry::IsRootKind1() { return m_rootKind == 1; }
BOOL CDirEntry::IsRootKind7() { return m_rootKind == 7; }
BOOL CDirEntry::IsRootKind2() { return m_rootKind == 2; }
BOOL CDirEntry::IsRootKind3() { return m_rootKind == 3; }
BOOL CDirEntry::IsRootKind9() { return m_rootKind == 9; }
BOOL CDirEntry::IsRootKind10() { return m_rootKind == 10; }
BOOL CDirEntry::IsRootKind4() { return m_rootKind == 4; }
BOOL CDirEntry::IsRootKind5() { return m_rootKind == 5; }
BOOL CDirEntry::IsRootKind6() { return m_rootKind == 6; }
BOOL CDirEntry::IsRootKind8() { return m_rootKind == 8; }
BOOL CDirEntry::IsRootKind16() { return m_rootKind == 16; }
BOOL CDirEntry::IsRootKind15() { return m_rootKind == 15; }

void CDirEntry::DumpToDebugger()
{
    CString path;
    GetPath(&path, 0);
    CString line;
    line.Format(u"%ls  UniqueID = %d  AssetUniqueID = %d  AssetID = %d\r\n", path.GetString(), GetUniqueID(),
                GetAssetUniqueID(), GetAssetID(1));
    OutputDebugStringW(line.GetString());
}

LONG CDirEntry::GetParentFolderID(int follow)
{
    if (const DirEntryRefCountPtr target = FollowLink(follow))
        return target->GetParentFolderID(0);
    const DirEntryRefCountPtr parent = GetParent();
    LONG folderId = 0;
    if (!parent || !parent->GetFolderID(&folderId, TRUE))
        return 0;
    return folderId;
}

bool CDirEntry::ClearCategoryPosition(LONG categoryId, bool save)
{
    return SetCategoryPosition(-1, categoryId, save);
}

bool CDirEntry::ClearCollectionPosition(LONG collectionId, bool save)
{
    return SetCollectionPosition(-1, collectionId, save);
}

void CDirEntry::RefreshAudioNote(bool reload)
{
    if (const DirEntryRefCountPtr target = FollowLink(1)) {
        target->RefreshAudioNote(reload);
        return;
    }
    HasAudioNote(false, reload);
    HasEmbeddedAudio(0);
}

bool CDirEntry::SaveAsset(bool add, int flag)
{
    return m_asset && !IsCatalogDisabled(0, TRUE) && m_asset->WriteRecord(add, flag);
}

BOOL CDirEntry::AlwaysFalse()
{
    return FALSE;
}

BOOL CDirEntry::IsOneDriveFolder()
{
    return IsOneDriveRoot() || IsOneDriveAltRoot();
}

BOOL CDirEntry::IsOneDriveRoot()
{
    CString folder;
    if (m_dataManager == nullptr || !m_dataManager->GetOneDriveFolder(&folder, 0))
        return FALSE;
    CString path;
    GetPath(&path, 0);
    return path.CompareNoCase(folder) == 0;
}

BOOL CDirEntry::IsOneDriveAltRoot()
{
    return FALSE;
}

BOOL CDirEntry::HasFolder()
{
    return EnsureFolder();
}

BOOL CDirEntry::HasNoFolder()
{
    CriticalSectionLock lock(m_csMembers);
    return !m_folder;
}

BOOL CDirEntry::IsNonRootFolder()
{
    const int kind = GetFolderKind();
    return kind != FolderKind::None && kind != FolderKind::Root;
}

BOOL CDirEntry::IsFileFolder()
{
    return GetFolderKind() == FolderKind::FileFolder && !IsShellLibrary();
}

int CDirEntry::FolderOption()
{
    constexpr int kFileFolderOption = 7;
    return IsFileFolder() ? kFileFolderOption : 0;
}

LONG CDirEntry::GetFolderIDValue()
{
    const RefCountPtr<CVirtualFolder> folder = GetFolder();
    return folder ? folder->GetFolderIDValue() : 0;
}

BOOL CDirEntry::GetThumbnail(const DirEntryRefCountPtr& item, CDIBPtr* out)
{
    constexpr int kOfflineThumbnail = 1;
    constexpr int kThumbnail = 2;
    const int kind = IsOfflineItem() ? kOfflineThumbnail : kThumbnail;
    CCatalogAccess* const access = m_dataManager != nullptr ? m_dataManager->GetCatalogAccess() : nullptr;
    DirEntryRefCountPtr target = item;
    if (item && item->IsLink())
        item->GetLinkTarget(&target, FALSE, FALSE);
    if (!target || access == nullptr)
        return FALSE;
    CDIBPtr thumbnail;
    if (const LONG assetId = target->GetAssetID(0); assetId != 0) {
        access->GetThumbnailByAsset(assetId, &thumbnail, kind);
    } else {
        const DirEntryRefCountPtr parent = target->GetParent(0);
        LONG folderId = 0;
        if (!parent || !parent->GetFolderID(&folderId, FALSE))
            return FALSE;
        CString name;
        target->GetFileName(&name, 1);
        access->GetThumbnailByName(folderId, name, &thumbnail, kind);
    }
    if (thumbnail.IsNull())
        return FALSE;
    *out = thumbnail;
    return TRUE;
}

std::unique_ptr<Image> CDirEntry::OpenOriginalImage()
{
    if (const DirEntryRefCountPtr target = FollowLink(1))
        return target->OpenOriginalImage();
    if (!m_asset || !m_asset->IsWritableFormat())
        return nullptr;
    const CString original = m_asset->GetOriginalPath();
    std::error_code error;
    if (original.IsEmpty() || !std::filesystem::exists(std::filesystem::path(std::u16string(original.AsView())), error))
        return nullptr;
    std::unique_ptr<Image> image = Image::ConstructFromFile(original, 0);
    if (image)
        image->MarkAsOriginal();
    return image;
}

void CDirEntry::GetImageSize(int size[2], int* swapped)
{
    size[0] = size[1] = 0;
    *swapped = 0;
    std::unique_ptr<Image> image = OpenOriginalImage();
    if (!image)
        image = OpenImage(0, false);
    if (!image)
        return;
    size[0] = image->GetWidth();
    size[1] = image->GetHeight();
    int degrees = 0;
    if (IsRawFormat() && (!image->GetOrientation(&degrees) || (degrees != 0 && degrees != 180))) {
        std::swap(size[0], size[1]);
        *swapped = 1;
    }
}
