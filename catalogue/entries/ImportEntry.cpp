#include "catalogue/entries/ImportEntry.h"

#include "catalogue/assets/Asset.h"
#include "catalogue/assets/AssetPaths.h"
#include "catalogue/data/MetadataFieldDefs.h"
#include "catalogue/data/MetadataValue.h"
#include "core/format/ResourceStrings.h"
#include "core/shell/FileTypes.h"
#include "plugins/host/PlugInFormats.h"

#include <optional>

#include <utility>

namespace {

// The kilobyte unit of the language module.
constexpr UINT kKilobyteText = 17117;
// Import entries are told apart from the file system's by this tag.
constexpr int kImportTag = 1;
constexpr LONG kFolderFileType = 1;

enum ImportField { kDisplayName = 4, kSourceName = 6, kSizeText = 9, kCreated = 10, kDimensions = 49 };

} // namespace

IImportEntry::IImportEntry(CDataManager* dataManager)
    : CDirEntry(RefCountPtr<CAsset>(), nullptr, DirEntryRefCountPtr(), dataManager, kImportTag, 0, nullptr)
{
}

void IImportEntry::ResetImportState()
{
    std::vector<DirEntryRefCountPtr> children;
    {
        std::lock_guard lock(m_membersLock);
        std::swap(children, m_children);
        m_displayPath.Empty();
        m_itemId.Empty();
        m_thumbnail.Release();
        m_cookie = static_cast<DWORD>(-1);
    }
    SetParent(DirEntryRefCountPtr());
}

void IImportEntry::AddChild(DirEntryRefCountPtr child)
{
    std::lock_guard lock(m_membersLock);
    m_children.push_back(std::move(child));
}

std::vector<DirEntryRefCountPtr> IImportEntry::GetChildren() const
{
    return Read(m_children);
}

void IImportEntry::SetDisplayPath(const CString& path)
{
    Write(m_displayPath, path);
}

void IImportEntry::GetDisplayPath(CString* path)
{
    *path = Read(m_displayPath);
}

void IImportEntry::SetItemID(const CString& itemId)
{
    Write(m_itemId, itemId);
}

CString IImportEntry::GetItemID() const
{
    return Read(m_itemId);
}

void IImportEntry::SetThumbnail(const CDIBPtr& thumbnail)
{
    Write(m_thumbnail, thumbnail);
}

CDIBPtr IImportEntry::GetThumbnail() const
{
    return Read(m_thumbnail);
}

void IImportEntry::SetCookie(DWORD cookie)
{
    Write(m_cookie, cookie);
}

DWORD IImportEntry::GetCookie() const
{
    return Read(m_cookie);
}

void IImportEntry::SetSourceName(const CString& name)
{
    Write(m_sourceName, name);
}

CString IImportEntry::GetSourceName() const
{
    return Read(m_sourceName);
}

void IImportEntry::GetRelativePath(CString* path)
{
    GetPath(path, 0);
}

void IImportEntry::SetPath(const CString& /*path*/) {}

int IImportEntry::GetTag()
{
    return kImportTag;
}

bool IImportEntry::GetModifiedTime(FILETIME* time, int mode)
{
    return GetCreatedTime(time, mode);
}

bool IImportEntry::GetAccessedTime(FILETIME* time, int mode)
{
    return GetCreatedTime(time, mode);
}

bool IImportEntry::GetCatalogDate(FILETIME* date, int mode)
{
    return GetCreatedTime(date, mode);
}

bool IImportEntry::GetExifDate(FILETIME* date, int mode)
{
    return GetCreatedTime(date, mode);
}

bool IImportEntry::GetLastScanTime(FILETIME* time)
{
    *time = FILETIME{};
    return false;
}

BOOL IImportEntry::IsNavigable()
{
    return FALSE;
}

BOOL IImportEntry::IsOfflineItem()
{
    return FALSE;
}

bool IImportEntry::GetSizeText(CString* text, int mode)
{
    LONG width = 0;
    LONG height = 0;
    if (!GetWidth(&width, mode) || !GetHeight(&height, mode))
        return false;
    text->Format(u"%d x %d", width, height);
    return true;
}

bool IImportEntry::GetFileSizeText(CString* text, int mode)
{
    double size = 0;
    if (!GetFileSize(&size, mode))
        return false;
    text->Format(u"%d", static_cast<int>(static_cast<LONGLONG>(size) / 1024));
    *text += CString(LanguageModuleStrings().LoadString(kKilobyteText).value_or(std::u16string()));
    return true;
}

bool IImportEntry::GetFormatColor(int* colour)
{
    CString name;
    GetFileName(&name, 0);
    return !name.IsEmpty() && CAsset::FormatColorOf(name, colour);
}

bool IImportEntry::GetTypeName(CString* text)
{
    CString path;
    GetPath(&path, 0);
    *text = CString(GetFileTypeName(path.AsView()));
    return !text->IsEmpty();
}

BOOL IImportEntry::IsFileLike(int /*refresh*/, int /*resolve*/)
{
    return FALSE;
}

bool IImportEntry::IsImage()
{
    CString type;
    return GetTypeName(&type);
}

BOOL IImportEntry::NewMetadataValue(int /*field*/, MetadataValue** /*out*/, int /*mode*/, int /*resolve*/)
{
    return FALSE;
}

LONG IImportEntry::GetAssetUniqueID()
{
    return -1;
}

LONG IImportEntry::GetFileTypeID()
{
    if (IsFolder(0, 0, 1))
        return kFolderFileType;
    LONG code = 0;
    GetImageTypeCode(&code, 0);
    return code;
}

bool IImportEntry::IsRawFormat()
{
    CString name;
    GetFileName(&name, 0);
    const std::optional<DecoderFormat> found = FindDecoderFormat(IPlugInFormats::GetInstance(), name);
    if (!found)
        return false;
    const CString extension = ExtensionOf(name);
    return !extension.IsEmpty() && extension.CompareNoCase(u"tif") != 0 && extension.CompareNoCase(u"tiff") != 0 &&
           (found->format.flags & PlugInFormat::kRawCamera) != 0;
}

BOOL IImportEntry::GetMetadataValue(int field, MetadataValue* value, int mode, int resolve)
{
    CString text;
    switch (field) {
    case kDisplayName:
        return CDirEntry::GetMetadataValue(field, value, mode, resolve);
    case kSourceName:
        text = GetSourceName();
        break;
    case kSizeText:
        if (!GetFileSizeText(&text, mode))
            return FALSE;
        break;
    case kDimensions:
        if (!GetSizeText(&text, mode))
            return FALSE;
        break;
    case kCreated: {
        FILETIME created{};
        if (!GetCreatedTime(&created, mode))
            return FALSE;
        value->SetValue(MetadataFieldDef{field}, created);
        return TRUE;
    }
    default:
        return FALSE;
    }
    value->SetString(MetadataFieldDef{field}, text);
    return TRUE;
}
