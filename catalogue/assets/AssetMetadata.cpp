// Metadata values of an asset by tag number: each tag is a stored field of
// the row, a computed text, or an extended value of the catalogue row, and
// writing one may first go into the file.

#include "catalogue/assets/Asset.h"

#include "catalogue/assets/AssetPaths.h"
#include "catalogue/data/DataManager.h"
#include "catalogue/data/MetadataFieldDefs.h"
#include "catalogue/data/MetadataHandler.h"
#include "catalogue/data/MetadataLibWrapper.h"
#include "catalogue/data/MetadataValue.h"
#include "catalogue/entries/DirEntry.h"
#include "plugins/images/Image.h"

#include <algorithm>

namespace {

constexpr int kCommentTag = 53;
constexpr int kFirstFileTag = 50;
constexpr int kGpsLatitudeRef = 141;
constexpr int kGpsLatitude = 142;
constexpr int kGpsLongitudeRef = 143;
constexpr int kGpsLongitude = 144;
// Asks a reader for every tag of a picture.
constexpr int kAllTags = -1;

bool IsMediaTag(int tag)
{
    return tag >= 172 && tag <= 195;
}

bool IsIptcTag(int tag)
{
    return tag >= 482 && tag <= 519;
}

bool IsCatalogueTag(int tag)
{
    return tag >= 17 && tag <= 39;
}

bool IsMakerNoteTag(int tag)
{
    return tag >= 196 && tag <= 479;
}

// Tags whose values are stored fields of the row, with their field bits.
struct StoredTag {
    int tag;
    int field;
};
constexpr StoredTag kStoredTags[] = {
    {8, AssetField::Size},       {10, AssetField::Modified},      {11, AssetField::Created},
    {12, AssetField::Accessed},  {13, AssetField::IsReadOnly},    {14, AssetField::IsHidden},
    {15, AssetField::HasAudio},  {17, AssetField::Author},        {18, AssetField::CatalogDate},
    {19, AssetField::Caption},   {20, AssetField::Notes},         {21, AssetField::Rating},
    {24, AssetField::Tagged},    {25, AssetField::DevelopSettings}, {27, AssetField::Edited},
    {28, AssetField::Developed}, {30, AssetField::DevelopSettingsUsed}, {32, AssetField::ThumbnailRotated},
    {26, AssetField::EmbedPending}, {31, AssetField::Label},      {40, AssetField::BitsPerPixel},
    {41, AssetField::Attributes}, {42, AssetField::Height},       {43, AssetField::PageCount},
    {45, AssetField::Width},     {83, AssetField::ExifDate},      {521, AssetField::RowCreated},
    {522, AssetField::Snapshots},
};

const StoredTag* FindStoredTag(int tag)
{
    const auto found = std::ranges::find(kStoredTags, tag, &StoredTag::tag);
    return found != std::end(kStoredTags) ? found : nullptr;
}

// Tags that other parts of the system answer (the folder's path, keyword,
// category and collection lists, the image-type item).
bool IsAnsweredElsewhere(int tag)
{
    static constexpr int kTags[] = {6, 22, 23, 44, 520};
    return std::ranges::find(kTags, tag) != std::end(kTags);
}

// Tags that are accepted for writing without effect.
bool IsIgnoredOnWrite(int tag)
{
    static constexpr int kTags[] = {4, 5, 6, 7, 9, 22, 23, 46, 47, 48, 49, 520};
    return std::ranges::find(kTags, tag) != std::end(kTags);
}

template <class T>
const T* As(const MetadataValue& value)
{
    const MetadataValue::Payload* payload = value.GetValue();
    return payload != nullptr ? std::get_if<T>(payload) : nullptr;
}

} // namespace

bool CAsset::SupportsTagKind(int tag, int mode)
{
    bool supported = false;
    if (tag == kCommentTag)
        SupportsCommentMetadata(&supported, mode);
    else if (IsMediaTag(tag))
        SupportsMediaMetadata(&supported, mode);
    else if (IsIptcTag(tag))
        SupportsIptcMetadata(&supported, mode);
    else
        SupportsExifMetadata(&supported, mode);
    return supported;
}

bool CAsset::GetMetadataValue(int tag, MetadataValue* value, int mode)
{
    const MetadataFieldDef field{tag};
    const auto text = [&](bool known, const CString& result) {
        value->SetString(field, result);
        return known;
    };
    const auto number = [&](bool known, LONGLONG result) {
        value->SetValue(field, result);
        return known;
    };
    CString words;
    LONG whole = 0;
    FILETIME time{};
    switch (tag) {
    case 5: {
        const CString name = GetFileName();
        const int dot = name.ReverseFind(u'.');
        return text(true, dot > 0 ? name.Left(dot) : name);
    }
    case 7:
        return text(GetTypeName(&words), words);
    case 8: {
        double size = 0;
        const bool known = GetFileSize(&size, mode);
        value->SetValue(field, size);
        return known;
    }
    case 9:
        return text(GetFileSizeText(&words, mode), words);
    case 10:
    case 11:
    case 12: {
        const bool known = tag == 10 ? GetModifiedTime(&time, mode)
                           : tag == 11 ? GetCreatedTime(&time, mode)
                                       : GetAccessedTime(&time, mode);
        value->SetValue(field, time);
        return known;
    }
    case 13:
        return number(true, IsReadOnly(mode) ? 1 : 0);
    case 14:
        return number(true, IsHidden(mode) ? 1 : 0);
    case 15:
        return number(true, HasAudioNote(mode == 3, false) ? 1 : 0);
    case 17:
        return text(GetAuthor(&words, mode), words);
    case 19:
        return text(GetCaption(&words, mode), words);
    case 20:
        return text(GetNotes(&words, mode), words);
    case 31:
        return text(GetLabel(&words, mode), words);
    case 18: {
        const bool known = GetCatalogDate(&time, mode);
        value->SetValue(field, time);
        return known;
    }
    case 21:
        return number(GetRating(&whole, mode), whole);
    case 24:
        return number(true, IsTagged(mode) ? 1 : 0);
    case 25:
        return text(GetDevelopSettings(&words, mode), words);
    case 26:
        return number(true, IsEmbedPending() ? 1 : 0);
    case 27:
    case 28:
    case 30: {
        bool flag = false;
        const bool known = tag == 27   ? IsImageEdited(&flag, mode)
                           : tag == 28 ? IsDeveloped(&flag, mode, false)
                                       : IsDevelopSettingsUsed(&flag, mode);
        return number(known, flag ? 1 : 0);
    }
    case 32: {
        bool rotated = false;
        return number(GetThumbnailRotated(&rotated, mode), rotated ? 1 : 0);
    }
    case 40:
        return number(GetBitDepth(&whole, mode), whole);
    case 41: {
        DWORD attributes = 0;
        return number(GetAttributes(&attributes, mode), attributes);
    }
    case 42:
        return number(GetHeight(&whole, mode), whole);
    case 43:
        return number(GetPageCount(&whole, mode), whole);
    case 45:
        return number(GetWidth(&whole, mode), whole);
    case 46:
        return text(GetUncompressedSizeText(&words, mode), words);
    case 47:
        return text(GetDimensionsText(&words, mode), words);
    case 48:
        return text(GetOrientationText(&words, mode), words);
    case 49:
        return text(GetSizeText(&words, mode), words);
    case 83: {
        const bool known = GetExifDate(&time, mode);
        value->SetValue(field, time);
        return known;
    }
    case 521: {
        CriticalSectionLock lock(m_lock);
        const bool known = EnsureMetaField(AssetField::RowCreated, mode);
        value->SetValue(field, m_row->rowCreated);
        return known;
    }
    case 522: {
        std::vector<CString> names;
        const bool known = GetSnapshotList(&names, mode);
        value->SetValue(field, names);
        return known;
    }
    default:
        break;
    }
    if (IsMakerNoteTag(tag))
        return GetMakerNoteValue(tag, value);
    if (IsAnsweredElsewhere(tag) || (tag >= kFirstFileTag && !SupportsTagKind(tag, mode)))
        return false;
    const CMetadataHandler* handler = GetMetadataHandler();
    const TagDisplayNameInfo* info = handler != nullptr ? handler->GetTagInfo(tag) : nullptr;
    return info != nullptr && GetFieldValue(*info, value, mode);
}

bool CAsset::GetFieldValue(const TagDisplayNameInfo& info, MetadataValue* value, int mode)
{
    CriticalSectionLock lock(m_lock);
    CDBFieldValueRecMap& values = m_row->GetFieldValues();
    const auto isLoaded = [&] {
        const auto found = values.find(info.fieldId);
        return found != values.end() && found->second.GetState() == CDBFieldValue::kLoaded;
    };
    const auto insertAndLoad = [&] {
        values.try_emplace(info.fieldId, static_cast<DBFieldType>(info.type));
        if (!IsCatalogDisabled())
            LoadFieldValue(info.fieldId);
    };
    switch (mode) {
    case 3:
        break;
    case 1:
        if (values.count(info.fieldId) == 0)
            insertAndLoad();
        break;
    case 2:
        if (IsCatalogDisabled())
            return false;
        insertAndLoad();
        if (!isLoaded())
            return false;
        break;
    case 0:
        if (isLoaded())
            break;
        if (values.count(info.fieldId) == 0) {
            insertAndLoad();
            if (isLoaded())
                break;
        }
        if (info.tag >= kFirstFileTag) {
            if (!m_row->IsValid(AssetField::HasExifScan))
                LoadFields(AssetField::Bit(AssetField::HasExifScan));
            // A file whose metadata was read holds no value that the row lacks.
            if (m_row->hasExifScan != TriState::kYes)
                ReadTagFromFile(info.tag);
        }
        break;
    default:
        ReadTagFromFile(info.tag);
        if (mode == 4 && !IsCatalogDisabled())
            WriteRecord(true, 1);
        break;
    }
    const auto found = values.find(info.fieldId);
    if (found == values.end())
        return false;
    value->SetValue(MetadataFieldDef{info.tag}, found->second.Get());
    return true;
}

bool CAsset::SetMetadataValue(int tag, const MetadataValue& value, int mode, bool markFlag, bool noCompare)
{
    if (IsIgnoredOnWrite(tag))
        return true;
    if (IsMakerNoteTag(tag))
        return CacheMakerNoteText(tag, value);
    const CString* text = As<CString>(value);
    const LONGLONG* number = As<LONGLONG>(value);
    const FILETIME* time = As<FILETIME>(value);
    switch (tag) {
    case 8:
        if (const double* size = As<double>(value)) {
            SetFileSize(*size, mode);
            return true;
        }
        return false;
    case 13:
        return number != nullptr && SetReadOnly(*number != 0, mode);
    case 14:
        return number != nullptr && SetHidden(*number != 0, mode);
    case 17:
        return text != nullptr && SetAuthor(*text, mode, noCompare);
    case 19:
        return text != nullptr && SetCaption(*text, mode, noCompare);
    case 20:
        return text != nullptr && SetNotes(*text, mode, noCompare);
    case 31:
        return text != nullptr && SetLabel(*text, mode, noCompare);
    case 18:
        return time != nullptr && SetCatalogDate(*time, mode, noCompare);
    case 21:
        return number != nullptr && SetRating(static_cast<LONG>(*number), mode, noCompare);
    case 83:
        return time != nullptr && SetExifDate(*time, mode);
    case 10:
    case 11:
    case 12: {
        if (time == nullptr)
            return false;
        void (CAsset::*setter)(const FILETIME&, int) = tag == 10   ? &CAsset::SetModifiedTime
                                                       : tag == 11 ? &CAsset::SetCreatedTime
                                                                   : &CAsset::SetAccessedTime;
        (this->*setter)(*time, mode);
        return true;
    }
    case 24:
        return number != nullptr && SetTagged(*number != 0, mode, markFlag);
    case 27:
        return number != nullptr && SetImageEdited(*number != 0, mode);
    case 30:
        return number != nullptr && SetDevelopSettingsUsed(*number != 0, mode);
    case 32:
        if (number == nullptr)
            return false;
        SetThumbnailRotated(*number != 0, mode);
        return true;
    case 40:
    case 42:
    case 43:
    case 45: {
        if (number == nullptr)
            return false;
        void (CAsset::*setter)(LONG, int) = tag == 40   ? &CAsset::SetBitDepth
                                            : tag == 42 ? &CAsset::SetHeight
                                            : tag == 43 ? &CAsset::SetPageCount
                                                        : &CAsset::SetWidth;
        (this->*setter)(static_cast<LONG>(*number), mode);
        return true;
    }
    case 44:
        return number != nullptr && SetImageType(static_cast<LONG>(*number), mode);
    case 25:
        if (mode == 2 && text != nullptr) {
            CriticalSectionLock lock(m_lock);
            m_row->developSettings = *text;
            m_row->MarkValid(AssetField::DevelopSettings, true);
        }
        return true;
    case 522: {
        const auto* names = As<std::vector<CString>>(value);
        return names != nullptr && SetSnapshotList(*names, mode);
    }
    default:
        break;
    }
    if (IsAnsweredElsewhere(tag) || FindStoredTag(tag) != nullptr)
        return false;
    const CMetadataHandler* handler = GetMetadataHandler();
    const TagDisplayNameInfo* info = handler != nullptr ? handler->GetTagInfo(tag) : nullptr;
    return info != nullptr && SetFieldValue(*info, value, mode);
}

bool CAsset::SetFieldValue(const TagDisplayNameInfo& info, const MetadataValue& value, int mode)
{
    const MetadataValue::Payload* payload = value.GetValue();
    if (payload == nullptr)
        return false;
    // The file first: a failed write leaves the catalogue as it was.
    if (mode == 0 && info.tag >= kFirstFileTag && !WriteTagToFile(info.tag, value))
        return false;
    CriticalSectionLock lock(m_lock);
    auto [stored, added] = m_row->GetFieldValues().try_emplace(info.fieldId, static_cast<DBFieldType>(info.type));
    stored->second.Set(*payload);
    if (info.tag == 22)
        m_row->validMask &= ~AssetField::Bit(AssetField::HasCatalogMetadata);
    if (mode != 2 && m_row->assetId != 0 && !IsCatalogDisabled())
        WriteRecord(false, 0);
    return true;
}

bool CAsset::WriteTagToFile(int tag, const MetadataValue& value)
{
    CMetadataLibWrapper* writer = m_dataManager != nullptr ? m_dataManager->GetMetadataLibWrapper() : nullptr;
    if (writer == nullptr || IsMediaTag(tag))
        return false;
    const CString path = GetPath();
    if (tag == kCommentTag)
        return writer->WriteComment(path, value);
    if (IsIptcTag(tag))
        return writer->WriteIptcTag(path, value);
    return writer->WriteExifTag(path, value);
}

bool CAsset::ReadTagFromFile(int tag)
{
    CMetadataLibWrapper* reader = m_dataManager != nullptr ? m_dataManager->GetMetadataLibWrapper() : nullptr;
    CDirEntry* const owner = m_owner.load(std::memory_order_acquire);
    if (reader == nullptr || owner == nullptr || !IsImage())
        return false;
    // Development values are read from the picture as it is, without its settings.
    const bool withSettings = tag != 25 && tag != 30 && tag != 522;
    const std::unique_ptr<Image> image = OpenImage(2, withSettings);
    if (image == nullptr || !reader->ReadTags(*image, tag, *owner))
        return false;
    CriticalSectionLock lock(m_lock);
    m_row->hasExifScan = TriState::kYes;
    m_row->MarkValid(AssetField::HasExifScan, true);
    return true;
}

bool CAsset::IsValueLoaded(int tag)
{
    CriticalSectionLock lock(m_lock);
    if (const StoredTag* stored = FindStoredTag(tag))
        return m_row->IsValid(stored->field);
    const CMetadataHandler* handler = GetMetadataHandler();
    const TagDisplayNameInfo* info = handler != nullptr ? handler->GetTagInfo(tag) : nullptr;
    const CDBFieldValueRecMap* values = m_row->fieldValues ? &*m_row->fieldValues : nullptr;
    if (info == nullptr || values == nullptr)
        return false;
    const auto found = values->find(info->fieldId);
    return found != values->end() && found->second.GetState() == CDBFieldValue::kLoaded;
}

bool CAsset::WriteMetadataToFile(const std::vector<int>& tags, bool refresh)
{
    CMetadataLibWrapper* writer = m_dataManager != nullptr ? m_dataManager->GetMetadataLibWrapper() : nullptr;
    if (writer == nullptr)
        return false;
    CriticalSectionLock lock(m_lock);
    std::vector<MetadataValue> comments;
    std::vector<MetadataValue> own;
    std::vector<MetadataValue> iptcAndExif;
    for (int tag : tags) {
        if (IsMediaTag(tag))
            continue;
        // A value that was never loaded is loaded first; one that still is
        // not known is left as the file has it, never written as empty.
        if (!IsValueLoaded(tag)) {
            MetadataValue loaded;
            GetMetadataValue(tag, &loaded, 1);
        }
        MetadataValue value;
        if (!IsValueLoaded(tag) || !GetMetadataValue(tag, &value, 3) || value.GetValue() == nullptr)
            continue;
        if (tag == kCommentTag)
            comments.push_back(value);
        else if (IsCatalogueTag(tag))
            own.push_back(value);
        else
            iptcAndExif.push_back(value);
    }
    const CString path = GetPath();
    bool written = true;
    for (const MetadataValue& comment : comments)
        written = written && writer->WriteComment(path, comment);
    if (written && !own.empty())
        written = writer->WriteOwnTags(path, own, IsRawLike(), IsSidecarFile());
    if (written && !iptcAndExif.empty())
        written = writer->SetIPTCAndEXIFMetadata(path, iptcAndExif);
    if (!written)
        return false;
    if (!IsCatalogDisabled())
        WriteRecord(true, 0);
    if (refresh)
        RefreshAfterWrite();
    return true;
}

void CAsset::RefreshAfterWrite()
{
    LoadFileInfo();
    ResetLastScanTime();
    WriteBaseRow();
    if (!IsRawLike())
        return;
    // The sidecar of a raw file changed with it.
    if (const DirEntryRefCountPtr sidecar = GetSidecarEntry()) {
        const RefCountPtr<CAsset>& asset = sidecar->GetAsset();
        asset->LoadFileInfo();
        asset->ResetLastScanTime();
        CriticalSectionLock lock(asset->m_lock);
        asset->WriteBaseRow();
    }
}

bool CAsset::RemoveGpsTags(const std::vector<int>& tags, bool markFlag)
{
    CMetadataLibWrapper* writer = m_dataManager != nullptr ? m_dataManager->GetMetadataLibWrapper() : nullptr;
    const CMetadataHandler* handler = GetMetadataHandler();
    std::vector<int> taken;
    for (int tag : tags) {
        if (tag >= kGpsLatitudeRef && tag <= kGpsLongitude)
            taken.push_back(tag);
    }
    if (writer == nullptr || handler == nullptr || taken.empty())
        return false;
    CriticalSectionLock lock(m_lock);
    if (!writer->DeleteGpsTags(GetPath(), taken))
        return false;
    if (std::ranges::find(taken, kGpsLatitude) != taken.end() ||
        std::ranges::find(taken, kGpsLongitude) != taken.end()) {
        m_row->lookupPending = TriState::kNo;
        m_row->MarkValid(AssetField::LookupPending, true);
    }
    for (int tag : taken) {
        const TagDisplayNameInfo* info = handler->GetTagInfo(tag);
        if (info == nullptr)
            continue;
        MetadataValue empty;
        empty.SetValue(MetadataFieldDef{tag}, CDBFieldValue(static_cast<DBFieldType>(info->type)).Get());
        SetMetadataValue(tag, empty, 2, markFlag, false);
    }
    RefreshAfterWrite();
    return true;
}

bool CAsset::RescanEmbeddedMetadata(bool* failed)
{
    *failed = false;
    CMetadataLibWrapper* reader = m_dataManager != nullptr ? m_dataManager->GetMetadataLibWrapper() : nullptr;
    CDirEntry* const owner = m_owner.load(std::memory_order_acquire);
    const std::unique_ptr<Image> image = OpenImage(2, true);
    if (reader == nullptr || owner == nullptr || image == nullptr)
        return false;
    CriticalSectionLock lock(m_lock);
    if (!reader->ReadTags(*image, kAllTags, *owner)) {
        *failed = true;
        return false;
    }
    if (HasGpsPosition(true) && m_row->lookupPending == 0) {
        m_row->lookupPending = TriState::kYes;
        m_row->MarkValid(AssetField::LookupPending, true);
    }
    return true;
}

bool CAsset::HasGpsPosition(bool cachedOnly)
{
    for (int tag : {kGpsLatitude, kGpsLongitude}) {
        MetadataValue value;
        CString text;
        GetMetadataValue(tag, &value, cachedOnly ? 3 : 0);
        value.GetDisplayString(text);
        if (text.IsEmpty())
            return false;
    }
    return true;
}

void CAsset::ResetMetadataCache()
{
    CriticalSectionLock lock(m_lock);
    m_row->fieldValues.reset();
    m_makerNotes.reset();
    m_row->exifDate = {};
    m_row->validMask &= ~AssetField::Bit(AssetField::ExifDate);
    m_row->changedMask &= ~AssetField::Bit(AssetField::ExifDate);
}
