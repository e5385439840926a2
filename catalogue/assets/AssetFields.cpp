// The stored fields of an asset: where a missing value comes from (the
// catalogue, the file system, the picture's header), and the setters that
// keep the row, the catalogue and the file in step.

#include "catalogue/assets/Asset.h"

#include "catalogue/assets/AssetPaths.h"
#include "catalogue/data/CatalogAccess.h"
#include "catalogue/data/DataManager.h"
#include "catalogue/data/MetadataFieldDefs.h"
#include "catalogue/data/MetadataHandler.h"
#include "catalogue/data/MetadataValue.h"
#include "catalogue/entries/DirEntry.h"
#include "catalogue/folders/VirtualFolder.h"
#include "platform/fs/FileAttributes.h"
#include "platform/fs/FileTime.h"
#include "platform/fs/Volume.h"
#include "platform/text/WideC.h"
#include "plugins/images/Image.h"

namespace {

// Catalogue dates count in whole milliseconds.
LONGLONG Milliseconds(const FILETIME& time)
{
    return static_cast<LONGLONG>(fs::FileTimeToQuad(time) / 10000);
}

bool AtLeastOneMs(const FILETIME& time)
{
    return Milliseconds(time) >= 1;
}

FILETIME LocalTime(const FILETIME& utc)
{
    FILETIME local{};
    FileTimeToLocalFileTime(&utc, &local);
    return local;
}

// The metadata tag of the date taken.
constexpr int kExifDateTag = 83;

constexpr ULONGLONG kCountBits = AssetField::Bit(AssetField::CategoryCount) |
                                 AssetField::Bit(AssetField::KeywordCount) |
                                 AssetField::Bit(AssetField::CollectionCount);

} // namespace

CAsset::CAsset(const WIN32_FIND_DATAW& found, DirEntryRefCountPtr parent, DirEntryRefCountPtr root,
               CDataManager* dataManager, bool online)
    : CAsset(std::move(parent), std::move(root), dataManager, online, std::make_unique<CDBAssetRec>(), false)
{
    const CString name(found.cFileName);
    CString folder;
    if (m_parent)
        m_parent->GetRelativePath(&folder);
    m_row->name = name;
    m_row->MarkValid(AssetField::Name, true);
    m_row->path = folder.IsEmpty() ? name : JoinRootPath(folder, name);
    m_row->MarkValid(AssetField::Path, false);
    SetFileInfo(found);
}

bool CAsset::LoadFields(ULONGLONG mask)
{
    if (!m_row->IsValid(AssetField::LastScanComplete))
        mask |= AssetField::Bit(AssetField::LastScanComplete);
    return LoadFromCatalog({}, mask);
}

bool CAsset::EnsureSourcedField(int field, int mode, Policy policy)
{
    CriticalSectionLock lock(m_lock);
    if (mode == 3)
        return true;
    if (policy == Policy::Image && !IsImage())
        return false;
    const auto readSource = [&] { return policy == Policy::File ? LoadFileInfo() : LoadImageInfo(); };
    if (mode == 0 || mode == 1) {
        if (m_row->IsValid(field)) {
            if (IsScanComplete())
                return true;
        } else if (!IsCatalogDisabled() && LoadFields(AssetField::Bit(field)) && m_row->IsValid(field) &&
                   AtLeastOneMs(m_row->lastScanComplete)) {
            return true;
        }
        return mode == 0 && readSource();
    }
    if (mode == 2)
        return !IsCatalogDisabled() && ReloadFromCatalog(AssetField::Bit(field));
    const bool read = readSource();
    if (mode == 4 && read && !IsCatalogDisabled())
        WriteRecord(true, 0);
    return read;
}

bool CAsset::EnsureMetaField(int field, int mode)
{
    CriticalSectionLock lock(m_lock);
    switch (mode) {
    case 0:
    case 1:
        return EnsureCatalogField(field, mode);
    case 2:
        return !IsCatalogDisabled() && ReloadFromCatalog(AssetField::Bit(field));
    case 3:
        return true;
    default:
        // Values embedded in the file are read with the item's metadata.
        return false;
    }
}

bool CAsset::EnsureCatalogField(int field, int mode)
{
    CriticalSectionLock lock(m_lock);
    if (mode == 3 || m_row->IsValid(field))
        return true;
    if (mode == 2 || mode == 0 || mode == 1)
        return !IsCatalogDisabled() && LoadFields(AssetField::Bit(field)) && m_row->IsValid(field);
    return false;
}

void CAsset::StoreField(int field, int mode)
{
    m_row->MarkValid(field, mode != 2);
    if (mode != 2)
        WriteBaseRow();
}

bool CAsset::GetSortOrder(LONG* order, int mode)
{
    CriticalSectionLock lock(m_lock);
    const bool known = mode == 2 ? !IsCatalogDisabled() && ReloadFromCatalog(AssetField::Bit(AssetField::SortOrder))
                                 : EnsureCatalogField(AssetField::SortOrder, mode);
    *order = m_row->sortOrder;
    return known;
}

void CAsset::SetSortOrder(LONG order, int mode)
{
    if (IsCatalogDisabled())
        return;
    CriticalSectionLock lock(m_lock);
    m_row->sortOrder = order;
    m_row->MarkValid(AssetField::SortOrder, mode != 2);
    if (mode != 2)
        Commit(true);
}

bool CAsset::GetModifiedTimeUTC(FILETIME* time)
{
    CriticalSectionLock lock(m_lock);
    *time = m_row->modifiedUtc;
    return true;
}

template <class T>
bool CAsset::ReadField(T CDBAssetRec::*member, int field, int mode, Policy policy, T* value)
{
    CriticalSectionLock lock(m_lock);
    const bool known = policy == Policy::Catalogue ? EnsureMetaField(field, mode)
                                                   : EnsureSourcedField(field, mode, policy);
    *value = (*m_row).*member;
    return known;
}

bool CAsset::GetModifiedTime(FILETIME* time, int mode)
{
    return ReadField(&CDBAssetRec::modified, AssetField::Modified, mode, Policy::File, time);
}

bool CAsset::GetCreatedTime(FILETIME* time, int mode)
{
    return ReadField(&CDBAssetRec::created, AssetField::Created, mode, Policy::File, time);
}

bool CAsset::GetAccessedTime(FILETIME* time, int mode)
{
    return ReadField(&CDBAssetRec::accessed, AssetField::Accessed, mode, Policy::File, time);
}

bool CAsset::GetWidth(LONG* width, int mode)
{
    return ReadField(&CDBAssetRec::width, AssetField::Width, mode, Policy::Image, width);
}

bool CAsset::GetHeight(LONG* height, int mode)
{
    return ReadField(&CDBAssetRec::height, AssetField::Height, mode, Policy::Image, height);
}

bool CAsset::GetBitDepth(LONG* bits, int mode)
{
    return ReadField(&CDBAssetRec::bitsPerPixel, AssetField::BitsPerPixel, mode, Policy::Image, bits);
}

bool CAsset::GetPageCount(LONG* pages, int mode)
{
    return ReadField(&CDBAssetRec::pageCount, AssetField::PageCount, mode, Policy::Image, pages);
}

bool CAsset::GetAttributes(DWORD* attributes, int mode)
{
    return ReadField(&CDBAssetRec::attributes, AssetField::Attributes, mode, Policy::Image, attributes);
}

bool CAsset::GetFileSize(double* size, int mode)
{
    const bool known = ReadField(&CDBAssetRec::size, AssetField::Size, mode, Policy::File, size);
    return known && !(*size == 0 && IsFolder(false));
}

void CAsset::SetFileSize(double size, int mode)
{
    CriticalSectionLock lock(m_lock);
    if (m_row->size != size)
        m_fileSizeText.Empty();
    m_row->size = size;
    StoreField(AssetField::Size, mode);
}

void CAsset::EmptyImageTexts(bool sizeTexts)
{
    m_dimensionsText.Empty();
    m_uncompressedText.Empty();
    if (sizeTexts) {
        m_orientationText.Empty();
        m_sizeText.Empty();
    }
}

void CAsset::StoreImageField(LONG CDBAssetRec::*member, int field, bool sizeTexts, LONG value, int mode)
{
    CriticalSectionLock lock(m_lock);
    if ((*m_row).*member != value)
        EmptyImageTexts(sizeTexts);
    (*m_row).*member = value;
    StoreField(field, mode);
}

bool CAsset::SetAttributes(DWORD attributes, int mode)
{
    CriticalSectionLock lock(m_lock);
    m_row->attributes = attributes;
    StoreField(AssetField::Attributes, mode);
    return true;
}

void CAsset::SetWidth(LONG width, int mode)
{
    StoreImageField(&CDBAssetRec::width, AssetField::Width, true, width, mode);
}

void CAsset::SetHeight(LONG height, int mode)
{
    StoreImageField(&CDBAssetRec::height, AssetField::Height, true, height, mode);
}

void CAsset::SetBitDepth(LONG bits, int mode)
{
    StoreImageField(&CDBAssetRec::bitsPerPixel, AssetField::BitsPerPixel, false, bits, mode);
}

void CAsset::SetPageCount(LONG pages, int mode)
{
    StoreImageField(&CDBAssetRec::pageCount, AssetField::PageCount, false, pages, mode);
}

bool CAsset::GetImageTypeCode(LONG* code, int mode)
{
    ImageTypeItem item;
    const bool known = LoadImageType(mode, &item);
    *code = known ? text::_wtoi(item.text) : 0;
    return known;
}

bool CAsset::SetImageType(LONG code, int mode)
{
    CriticalSectionLock lock(m_lock);
    SetImageTypeFromCode(code);
    StoreField(AssetField::ImageType, mode);
    return true;
}

void CAsset::SetImageTypeFromCode(LONG code)
{
    const CMetadataHandler* handler = GetMetadataHandler();
    const ImageTypeItem* item = handler != nullptr ? handler->FindImageType(code) : nullptr;
    SetMetadataKinds(item != nullptr ? handler->GetMetadataKinds(code) : nullptr);
    m_row->imageType = item != nullptr ? item->id : 0;
}

bool CAsset::LoadImageType(int mode, ImageTypeItem* item)
{
    CriticalSectionLock lock(m_lock);
    const CMetadataHandler* handler = GetMetadataHandler();
    bool accepted = false;
    if (mode == 3) {
        accepted = true;
    } else if (mode == 0 || mode == 1) {
        if (m_row->IsValid(AssetField::ImageType))
            accepted = IsScanComplete();
        else
            accepted = !IsCatalogDisabled() && LoadFields(AssetField::Bit(AssetField::ImageType)) &&
                       AtLeastOneMs(m_row->lastScanComplete);
        if (!accepted && mode == 0)
            mode = 5;
    } else if (mode == 2) {
        accepted = !IsCatalogDisabled() && ReloadFromCatalog(AssetField::Bit(AssetField::ImageType));
    }
    if (mode == 4 || mode == 5) {
        if (IsFolder(false)) {
            m_row->imageType = 0;
        } else {
            const std::unique_ptr<Image> image = OpenImage(2, false);
            SetImageTypeFromCode(image != nullptr && image->CanOpen() ? image->GetFormatId() : 0);
        }
        if (m_row->imageType == 0)
            SetMetadataKinds(nullptr);
        m_row->MarkValid(AssetField::ImageType, true);
        if (mode == 4)
            Commit(false);
        accepted = true;
    }
    const ImageTypeItem* found = handler != nullptr ? handler->GetImageTypeItem(m_row->imageType) : nullptr;
    if (accepted && mode != 3 && found != nullptr)
        SetMetadataKindsFromItem(m_row->imageType);
    if (found != nullptr && item != nullptr)
        *item = *found;
    return accepted && found != nullptr;
}

bool CAsset::GetCaption(CString* text, int mode)
{
    return ReadField(&CDBAssetRec::caption, AssetField::Caption, mode, Policy::Catalogue, text);
}

bool CAsset::GetAuthor(CString* text, int mode)
{
    return ReadField(&CDBAssetRec::author, AssetField::Author, mode, Policy::Catalogue, text);
}

bool CAsset::GetNotes(CString* text, int mode)
{
    return ReadField(&CDBAssetRec::notes, AssetField::Notes, mode, Policy::Catalogue, text);
}

bool CAsset::GetLabel(CString* text, int mode)
{
    return ReadField(&CDBAssetRec::label, AssetField::Label, mode, Policy::Catalogue, text);
}

bool CAsset::HasLabel(int mode)
{
    CString label;
    return GetLabel(&label, mode) && !label.IsEmpty();
}

bool CAsset::SetCaption(const CString& text, int mode, bool noCompare)
{
    return SetCatalogText(&CDBAssetRec::caption, AssetField::Caption, text, mode, noCompare);
}

bool CAsset::SetAuthor(const CString& text, int mode, bool noCompare)
{
    return SetCatalogText(&CDBAssetRec::author, AssetField::Author, text, mode, noCompare);
}

bool CAsset::SetNotes(const CString& text, int mode, bool noCompare)
{
    return SetCatalogText(&CDBAssetRec::notes, AssetField::Notes, text, mode, noCompare);
}

bool CAsset::SetLabel(const CString& text, int mode, bool noCompare)
{
    return SetCatalogText(&CDBAssetRec::label, AssetField::Label, text, mode, noCompare);
}

bool CAsset::SetCatalogText(CString CDBAssetRec::*member, int field, const CString& text, int mode, bool noCompare)
{
    if (IsCatalogDisabled())
        return false;
    CriticalSectionLock lock(m_lock);
    if (!noCompare && !((*m_row).*member == text)) {
        MarkEmbedPending();
        TouchCatalogModifiedTime();
    }
    (*m_row).*member = text;
    // Whether the asset has catalogue metadata must be asked again.
    m_row->validMask &= ~AssetField::Bit(AssetField::HasCatalogMetadata);
    m_row->MarkValid(field, mode != 2);
    if (mode == 2)
        return true;
    if (field == AssetField::Label)
        Commit(true);
    else
        WriteBaseRow();
    return true;
}

bool CAsset::GetRating(LONG* rating, int mode)
{
    return ReadField(&CDBAssetRec::rating, AssetField::Rating, mode, Policy::Catalogue, rating);
}

bool CAsset::HasRating(int mode)
{
    LONG rating = 0;
    GetRating(&rating, mode);
    return rating > 0;
}

bool CAsset::SetRating(LONG rating, int mode, bool noCompare)
{
    if (IsCatalogDisabled())
        return false;
    CriticalSectionLock lock(m_lock);
    if (!noCompare && m_row->rating != rating) {
        MarkEmbedPending();
        TouchCatalogModifiedTime();
    }
    m_row->rating = rating;
    m_row->validMask &= ~AssetField::Bit(AssetField::HasCatalogMetadata);
    m_row->MarkValid(AssetField::Rating, mode != 2);
    if (mode != 2)
        Commit(true);
    return true;
}

bool CAsset::GetCatalogDate(FILETIME* date, int mode)
{
    return ReadField(&CDBAssetRec::catalogDate, AssetField::CatalogDate, mode, Policy::Catalogue, date);
}

bool CAsset::SetCatalogDate(const FILETIME& date, int mode, bool noCompare)
{
    if (IsCatalogDisabled())
        return false;
    CriticalSectionLock lock(m_lock);
    if (!noCompare && Milliseconds(m_row->catalogDate) != Milliseconds(date)) {
        MarkEmbedPending();
        TouchCatalogModifiedTime();
    }
    m_row->catalogDate = date;
    StoreField(AssetField::CatalogDate, mode);
    return true;
}

bool CAsset::GetExifDate(FILETIME* date, int mode)
{
    CriticalSectionLock lock(m_lock);
    if (mode != 3 && !m_kinds[kExif].IsKnown())
        LoadImageType(mode, nullptr);
    bool known = false;
    if (m_kinds[kExif].IsYes()) {
        switch (mode) {
        case 2:
            known = !IsCatalogDisabled() && ReloadFromCatalog(AssetField::Bit(AssetField::ExifDate)) &&
                    AtLeastOneMs(m_row->exifDate);
            break;
        case 3:
            known = true;
            break;
        case 4:
        case 5:
            known = ReadTagFromFile(kExifDateTag) && AtLeastOneMs(m_row->exifDate);
            if (mode == 4 && known && !IsCatalogDisabled())
                WriteRecord(true, 1);
            break;
        default:
            if (!m_row->IsValid(AssetField::ExifDate) && !IsCatalogDisabled())
                LoadFields(AssetField::Bit(AssetField::ExifDate));
            known = AtLeastOneMs(m_row->exifDate);
            if (!known && mode == 0) {
                // Only a file whose metadata was never read can hold a date the catalogue lacks.
                if (!m_row->IsValid(AssetField::HasExifScan))
                    LoadFields(AssetField::Bit(AssetField::HasExifScan));
                if (m_row->hasExifScan != TriState::kYes)
                    known = ReadTagFromFile(kExifDateTag) && AtLeastOneMs(m_row->exifDate);
            }
            break;
        }
    }
    *date = m_row->exifDate;
    return known;
}

bool CAsset::SetExifDate(const FILETIME& date, int mode)
{
    if (mode == 0) {
        MetadataValue value;
        value.SetValue(MetadataFieldDef{kExifDateTag}, date);
        if (!WriteTagToFile(kExifDateTag, value))
            return false;
    }
    CriticalSectionLock lock(m_lock);
    m_row->exifDate = date;
    StoreField(AssetField::ExifDate, mode);
    return true;
}

void CAsset::MarkEmbedPending()
{
    const CString extension = ExtensionOf(GetFileName());
    const DirEntryRefCountPtr parent = m_parent;
    // Sidecars hold metadata already; archives and discs cannot take it.
    if (extension.CompareNoCase(u"xmp") == 0 || !parent)
        return;
    const int kind = parent->GetFolderKind();
    if (kind == FolderKind::Archive || kind == FolderKind::PrivateArchive || kind == FolderKind::PictureDisc)
        return;
    CString folderPath;
    parent->GetPath(&folderPath);
    if (GetDriveTypeW(folderPath) == DRIVE_CDROM)
        return;
    m_row->embedPending = 1;
    m_row->MarkValid(AssetField::EmbedPending, true);
}

bool CAsset::IsEmbedPending()
{
    CriticalSectionLock lock(m_lock);
    EnsureCatalogField(AssetField::EmbedPending, 1);
    return m_row->embedPending == TriState::kYes;
}

void CAsset::TouchCatalogModifiedTime()
{
    GetSystemTimeAsFileTime(&m_row->catalogChanged);
    m_row->MarkValid(AssetField::CatalogChanged, true);
}

bool CAsset::IsReadOnly(int mode)
{
    CriticalSectionLock lock(m_lock);
    if (mode != 3 && !LoadFileInfo())
        EnsureCatalogField(AssetField::IsReadOnly, 1);
    return m_row->isReadOnly == TriState::kYes;
}

bool CAsset::IsHidden(int mode)
{
    CriticalSectionLock lock(m_lock);
    if (mode != 3 && !LoadFileInfo())
        EnsureCatalogField(AssetField::IsHidden, 1);
    return m_row->isHidden == TriState::kYes;
}

bool CAsset::SetReadOnly(bool on, int mode)
{
    return SetFileAttribute(&CDBAssetRec::isReadOnly, AssetField::IsReadOnly, FILE_ATTRIBUTE_READONLY, on, mode);
}

bool CAsset::SetHidden(bool on, int mode)
{
    return SetFileAttribute(&CDBAssetRec::isHidden, AssetField::IsHidden, FILE_ATTRIBUTE_HIDDEN, on, mode);
}

bool CAsset::SetFileAttribute(BYTE CDBAssetRec::*member, int field, DWORD attribute, bool on, int mode)
{
    CriticalSectionLock lock(m_lock);
    if (mode == 0) {
        const CString path = GetPath();
        const DWORD attributes = GetFileAttributesW(path);
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return false;
        if (((attributes & attribute) != 0) == on)
            return true;
        const DWORD wanted = on ? attributes | attribute : attributes & ~attribute;
        if (!SetFileAttributesW(path, wanted))
            return false;
    }
    (*m_row).*member = on ? TriState::kYes : TriState::kNo;
    m_row->MarkValid(field, mode != 2);
    if (mode != 2)
        WriteBaseRow();
    return true;
}

LONG CAsset::GetCount(LONG CDBAssetRec::*member, ULONGLONG bits, bool cachedOnly, bool refresh)
{
    CriticalSectionLock lock(m_lock);
    if (refresh || (!cachedOnly && (m_row->validMask & bits) != bits)) {
        if (!IsCatalogDisabled()) {
            // A folder has no categories, keywords or collections of its own.
            if (IsFolder(false) || !LoadFromCatalog({}, bits))
                (*m_row).*member = 0;
            m_row->validMask |= bits;
        }
    }
    return (*m_row).*member;
}

LONG CAsset::GetCategoryCount(bool cachedOnly, bool refresh)
{
    return GetCount(&CDBAssetRec::categoryCount, AssetField::Bit(AssetField::CategoryCount), cachedOnly, refresh);
}

LONG CAsset::GetKeywordCount(bool cachedOnly, bool refresh)
{
    return GetCount(&CDBAssetRec::keywordCount, kCountBits & ~AssetField::Bit(AssetField::CollectionCount),
                    cachedOnly, refresh);
}

LONG CAsset::GetCollectionCount(bool cachedOnly, bool refresh)
{
    return GetCount(&CDBAssetRec::collectionCount, kCountBits & ~AssetField::Bit(AssetField::KeywordCount),
                    cachedOnly, refresh);
}

bool CAsset::HasCatalogMetadata(bool cachedOnly)
{
    if (IsCatalogDisabled())
        return false;
    CriticalSectionLock lock(m_lock);
    if (!cachedOnly && !m_row->IsValid(AssetField::HasCatalogMetadata))
        LoadFields(AssetField::Bit(AssetField::HasCatalogMetadata));
    return m_row->hasCatalogMetadata == TriState::kYes;
}

void CAsset::ResetLastScanTime()
{
    CriticalSectionLock lock(m_lock);
    m_row->lastScanComplete = AtLeastOneMs(m_row->modifiedUtc) ? m_row->modifiedUtc : m_row->modified;
    m_row->MarkValid(AssetField::LastScanComplete, true);
}

bool CAsset::LoadFileInfo()
{
    if (IsDriveRoot())
        return false;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(GetPath(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    SetFileInfo(found);
    return true;
}

void CAsset::SetFileInfo(const WIN32_FIND_DATAW& found)
{
    CriticalSectionLock lock(m_lock);
    if (fs::FileTimeToQuad(found.ftLastWriteTime) != 0) {
        m_row->modified = LocalTime(found.ftLastWriteTime);
        m_row->modifiedUtc = found.ftLastWriteTime;
    }
    if (fs::FileTimeToQuad(found.ftCreationTime) != 0)
        m_row->created = LocalTime(found.ftCreationTime);
    if (fs::FileTimeToQuad(found.ftLastAccessTime) != 0)
        m_row->accessed = LocalTime(found.ftLastAccessTime);
    m_row->isReadOnly = (found.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0 ? TriState::kYes : TriState::kNo;
    m_row->isHidden = (found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0 ? TriState::kYes : TriState::kNo;
    m_row->size = static_cast<double>((static_cast<ULONGLONG>(found.nFileSizeHigh) << 32) + found.nFileSizeLow);
    for (int field : {AssetField::Modified, AssetField::Created, AssetField::Accessed, AssetField::IsReadOnly,
                      AssetField::IsHidden, AssetField::Size})
        m_row->MarkValid(field, false);
    m_fileSizeText.Empty();
    if (!m_isFolder.IsKnown())
        m_isFolder.Set((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
}

bool CAsset::LoadImageInfo()
{
    if (!IsImage())
        return false;
    const std::unique_ptr<Image> image = OpenImage(2, true);
    if (image == nullptr || !image->CanOpen())
        return false;
    CriticalSectionLock lock(m_lock);
    const CMetadataHandler* handler = GetMetadataHandler();
    if (handler != nullptr && handler->FindImageType(image->GetFormatId()) != nullptr) {
        SetImageTypeFromCode(image->GetFormatId());
        m_row->MarkValid(AssetField::ImageType, true);
    }
    SetWidth(image->GetWidth(), 2);
    SetHeight(image->GetHeight(), 2);
    SetBitDepth(image->GetBitDepth(), 2);
    SetPageCount(image->GetPageCount(), 2);
    m_row->attributes = image->GetInfoFlags();
    for (int field : {AssetField::Width, AssetField::Height, AssetField::BitsPerPixel, AssetField::PageCount,
                      AssetField::Attributes})
        m_row->MarkValid(field, true);
    return true;
}

void CAsset::StoreTime(FILETIME CDBAssetRec::*member, int field, const FILETIME& time, int mode)
{
    CriticalSectionLock lock(m_lock);
    (*m_row).*member = time;
    StoreField(field, mode);
}

bool CAsset::SetModifiedTimeUTC(const FILETIME& time)
{
    CriticalSectionLock lock(m_lock);
    m_row->modifiedUtc = time;
    return true;
}

void CAsset::SetModifiedTime(const FILETIME& time, int mode)
{
    StoreTime(&CDBAssetRec::modified, AssetField::Modified, time, mode);
}

void CAsset::SetCreatedTime(const FILETIME& time, int mode)
{
    StoreTime(&CDBAssetRec::created, AssetField::Created, time, mode);
}

void CAsset::SetAccessedTime(const FILETIME& time, int mode)
{
    StoreTime(&CDBAssetRec::accessed, AssetField::Accessed, time, mode);
}

void CAsset::StoreFlag(BYTE CDBAssetRec::*member, int field, bool on, int mode)
{
    CriticalSectionLock lock(m_lock);
    (*m_row).*member = on ? TriState::kYes : TriState::kNo;
    StoreField(field, mode);
}

bool CAsset::GetThumbnailRotated(bool* rotated, int mode)
{
    BYTE flag = 0;
    const bool known = ReadField(&CDBAssetRec::thumbnailRotated, AssetField::ThumbnailRotated, mode, Policy::Image,
                                 &flag);
    *rotated = flag == TriState::kYes;
    return known;
}

void CAsset::SetThumbnailRotated(bool rotated, int mode)
{
    StoreFlag(&CDBAssetRec::thumbnailRotated, AssetField::ThumbnailRotated, rotated, mode);
}

bool CAsset::GetRecordCreatedDate(FILETIME* date, int mode)
{
    return ReadField(&CDBAssetRec::rowCreated, AssetField::RowCreated, mode, Policy::Catalogue, date);
}

bool CAsset::GetCatalogModifiedTime(SYSTEMTIME* time, int mode)
{
    FILETIME changed{};
    CriticalSectionLock lock(m_lock);
    const bool known = EnsureCatalogField(AssetField::CatalogChanged, mode);
    changed = m_row->catalogChanged;
    return FileTimeToSystemTime(&changed, time) && known;
}

bool CAsset::IsTagged(int mode)
{
    CriticalSectionLock lock(m_lock);
    EnsureCatalogField(AssetField::Tagged, mode);
    return m_row->tagged == TriState::kYes;
}

bool CAsset::SetTagged(bool on, int mode, bool mark)
{
    if (IsCatalogDisabled())
        return false;
    CriticalSectionLock lock(m_lock);
    const BYTE flag = on ? TriState::kYes : TriState::kNo;
    if (mark && m_row->tagged != flag) {
        MarkEmbedPending();
        TouchCatalogModifiedTime();
    }
    m_row->tagged = flag;
    m_row->validMask &= ~AssetField::Bit(AssetField::HasCatalogMetadata);
    m_row->MarkValid(AssetField::Tagged, mode != 2);
    if (mode != 2)
        Commit(true);
    return true;
}

bool CAsset::IsOrphan(int mode)
{
    CriticalSectionLock lock(m_lock);
    EnsureCatalogField(AssetField::Orphan, mode);
    return m_row->orphan == TriState::kYes;
}

void CAsset::SetOrphan(bool on, int mode)
{
    StoreFlag(&CDBAssetRec::orphan, AssetField::Orphan, on, mode);
}

void CAsset::SetEmbedPending(bool on, int mode)
{
    CriticalSectionLock lock(m_lock);
    if (on) {
        MarkEmbedPending();
    } else {
        m_row->embedPending = TriState::kNo;
        m_row->MarkValid(AssetField::EmbedPending, mode != 2);
    }
    if (mode != 2)
        WriteBaseRow();
}

bool CAsset::GetRawDate(FILETIME* date, int mode)
{
    CriticalSectionLock lock(m_lock);
    const bool known = EnsureCatalogField(AssetField::RawDate, mode);
    *date = m_row->rawDate;
    return known;
}

bool CAsset::SetRawDate(const FILETIME& date, int mode)
{
    if (IsCatalogDisabled())
        return false;
    CriticalSectionLock lock(m_lock);
    m_row->rawDate = date;
    m_row->MarkValid(AssetField::RawDate, mode != 2);
    if (mode != 2)
        Commit(true);
    return true;
}

void CAsset::StoreCount(LONG CDBAssetRec::*member, ULONGLONG bits, LONG count)
{
    CriticalSectionLock lock(m_lock);
    (*m_row).*member = count;
    m_row->validMask |= bits;
}

void CAsset::SetCategoryCount(LONG count)
{
    StoreCount(&CDBAssetRec::categoryCount, AssetField::Bit(AssetField::CategoryCount), count);
}

void CAsset::SetKeywordCount(LONG count)
{
    StoreCount(&CDBAssetRec::keywordCount, kCountBits & ~AssetField::Bit(AssetField::CollectionCount), count);
}

void CAsset::SetCollectionCount(LONG count)
{
    StoreCount(&CDBAssetRec::collectionCount, kCountBits & ~AssetField::Bit(AssetField::KeywordCount), count);
}

void CAsset::SetScanFlag(BYTE CDBAssetRec::*member, int field, bool on)
{
    CriticalSectionLock lock(m_lock);
    (*m_row).*member = on ? TriState::kYes : TriState::kNo;
    m_row->MarkValid(field, true);
}

bool CAsset::HasExifScan()
{
    CriticalSectionLock lock(m_lock);
    EnsureCatalogField(AssetField::HasExifScan, 1);
    return m_row->hasExifScan == TriState::kYes;
}

void CAsset::SetHasExifScan(bool scanned)
{
    SetScanFlag(&CDBAssetRec::hasExifScan, AssetField::HasExifScan, scanned);
}

void CAsset::SetHasCatalogScan(bool scanned)
{
    SetScanFlag(&CDBAssetRec::catalogScan, AssetField::CatalogScan, scanned);
}

void CAsset::SetGeoLookupPending(bool pending)
{
    SetScanFlag(&CDBAssetRec::lookupPending, AssetField::LookupPending, pending);
}

bool CAsset::GetLastScanTime(FILETIME* time)
{
    CriticalSectionLock lock(m_lock);
    const bool known = EnsureCatalogField(AssetField::LastScanComplete, 1);
    *time = m_row->lastScanComplete;
    return known;
}

void CAsset::ClearLastScanTime()
{
    CriticalSectionLock lock(m_lock);
    m_row->lastScanComplete = {};
    m_row->MarkValid(AssetField::LastScanComplete, true);
    if (!IsCatalogDisabled())
        WriteRecord(false, 0);
}

LONG CAsset::GetCategoryPosition() const
{
    CriticalSectionLock lock(m_lock);
    return m_categoryPosition;
}

LONG CAsset::GetCollectionPosition() const
{
    CriticalSectionLock lock(m_lock);
    return m_collectionPosition;
}

bool CAsset::SendPosition(LONG* stored, LONG position, LONG groupId, bool save, bool collection)
{
    if (IsCatalogDisabled())
        return false;
    CriticalSectionLock lock(m_lock);
    *stored = position;
    CCatalogAccess* const access = GetCatalogAccess();
    if (!save)
        return true;
    if (access == nullptr)
        return false;
    return collection ? access->SetCollectionPosition(groupId, m_row->assetId, position)
                      : access->SetCategoryPosition(groupId, m_row->assetId, position);
}

bool CAsset::SetCategoryPosition(LONG position, LONG categoryId, bool save)
{
    return SendPosition(&m_categoryPosition, position, categoryId, save, false);
}

bool CAsset::SetCollectionPosition(LONG position, LONG collectionId, bool save)
{
    return SendPosition(&m_collectionPosition, position, collectionId, save, true);
}
