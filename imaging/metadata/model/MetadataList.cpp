#include "imaging/metadata/model/MetadataList.h"

#include "imaging/metadata/model/MetadataKinds.h"

#include <cstring>

namespace metadata {

namespace {

GUID KindOf(MD_MetadataItem* item)
{
    GUID kind;
    item->GetType(&kind);
    return kind;
}

// Payload of the last item of the kind; several matches keep the last.
void* FindData(MD_MetadataList* list, const GUID& kind)
{
    if (list == nullptr)
        return nullptr;
    void* found = nullptr;
    const LONG n = list->GetCount();
    for (LONG i = 0; i < n; ++i) {
        MD_MetadataItem* item = list->GetItem(i);
        if (item == nullptr)
            continue;
        if (KindOf(item) == kind)
            found = item->GetData();
        item->Release();
    }
    return found;
}

} // namespace

MD_MetadataItem* CMetadataList::GetItem(LONG index)
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    MD_MetadataItem* item = m_items[static_cast<std::size_t>(index)];
    item->AddRef();
    return item;
}

LONG CMetadataList::AddItem(MD_MetadataItem* item)
{
    // The reference is taken first so an item already in the list survives its removal.
    item->AddRef();
    RemoveItemsOfType(KindOf(item));
    m_items.push_back(item);
    return GetCount() - 1;
}

void CMetadataList::RemoveItemsOfType(const GUID& kind)
{
    for (LONG i = GetCount() - 1; i >= 0; --i)
        if (KindOf(m_items[static_cast<std::size_t>(i)]) == kind)
            RemoveItem(i);
}

void CMetadataList::RemoveItem(LONG index)
{
    if (index < 0 || index >= GetCount())
        return;
    MD_MetadataItem* item = m_items[static_cast<std::size_t>(index)];
    m_items.erase(m_items.begin() + index);
    item->Release();
}

void CMetadataList::Release()
{
    if (--m_refs != 0)
        return;
    for (MD_MetadataItem* item : m_items)
        item->Release();
    delete this;
}

ExifMetadataItem* FindExifMetadata(MD_MetadataList* list)
{
    return static_cast<ExifMetadataItem*>(FindData(list, MD_TYPE_EXIF));
}

IptcMetadataItem* FindIptcMetadata(MD_MetadataList* list)
{
    return static_cast<IptcMetadataItem*>(FindData(list, MD_TYPE_IPTC));
}

QelMetadataItem* FindQelMetadata(MD_MetadataList* list)
{
    return static_cast<QelMetadataItem*>(FindData(list, MD_TYPE_QEL));
}

MediaMetadataItem* FindMediaMetadata(MD_MetadataList* list)
{
    return static_cast<MediaMetadataItem*>(FindData(list, MD_TYPE_MEDIA));
}

const BYTE* FindBlob(MD_MetadataList* list, const GUID& kind, DWORD* length)
{
    const auto* blob = static_cast<const BYTE*>(FindData(list, kind));
    if (blob == nullptr)
        return nullptr;
    if (length != nullptr)
        std::memcpy(length, blob, 4);
    return blob + 4;
}

const BYTE* FindXmpPacket(MD_MetadataList* list, DWORD* length) { return FindBlob(list, MD_TYPE_XMP, length); }
const BYTE* FindIccProfile(MD_MetadataList* list, DWORD* length) { return FindBlob(list, MD_TYPE_ICC_PROFILE, length); }
const BYTE* FindAudioData(MD_MetadataList* list, DWORD* length) { return FindBlob(list, MD_TYPE_AUDIO, length); }
const BYTE* FindTextData(MD_MetadataList* list, DWORD* length) { return FindBlob(list, MD_TYPE_TEXT, length); }
const BYTE* FindPageName(MD_MetadataList* list, DWORD* length) { return FindBlob(list, MD_TYPE_PAGE_NAME, length); }

const ResolutionRecord* FindImageResolution(MD_MetadataList* list, DWORD* length)
{
    DWORD n = 0;
    const BYTE* bytes = FindBlob(list, MD_TYPE_RESOLUTION, &n);
    if (bytes == nullptr || n < sizeof(ResolutionRecord))
        return nullptr;
    if (length != nullptr)
        *length = n;
    return reinterpret_cast<const ResolutionRecord*>(bytes);
}

LONG GetReconcileFlag(MD_MetadataList* list)
{
    if (list == nullptr)
        return 0;
    DWORD n = 0;
    const BYTE* bytes = FindBlob(list, MD_TYPE_RECONCILE_FLAG, &n);
    if (bytes == nullptr || n < 4)
        return -1;
    LONG v = 0;
    std::memcpy(&v, bytes, 4);
    return v;
}

bool HasItemOfType(MD_MetadataList* list, const GUID& kind)
{
    MD_MetadataItem* item = FindItemOfType(list, kind);
    if (item == nullptr)
        return false;
    item->Release();
    return true;
}

MD_MetadataItem* FindItemOfType(MD_MetadataList* list, const GUID& kind)
{
    if (list == nullptr)
        return nullptr;
    const LONG n = list->GetCount();
    for (LONG i = 0; i < n; ++i) {
        MD_MetadataItem* item = list->GetItem(i);
        if (item != nullptr && KindOf(item) == kind)
            return item;
        if (item != nullptr)
            item->Release();
    }
    return nullptr;
}

void MergeMissingKinds(MD_MetadataList* target, MD_MetadataList* source)
{
    if (target == nullptr || source == nullptr)
        return;
    const LONG n = source->GetCount();
    for (LONG i = 0; i < n; ++i) {
        MD_MetadataItem* item = source->GetItem(i);
        if (item == nullptr)
            continue;
        if (!HasItemOfType(target, KindOf(item)))
            target->AddItem(item);
        item->Release();
    }
}

} // namespace metadata
