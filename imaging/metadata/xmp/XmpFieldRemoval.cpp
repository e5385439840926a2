#include "imaging/metadata/xmp/XmpFieldRemoval.h"

#include "imaging/metadata/exif/ExifTags.h"
#include "imaging/metadata/model/PayloadItems.h"
#include "imaging/metadata/xmp/XmpMapTables.h"
#include "imaging/metadata/xmp/XmpSaveList.h"

#include <cstring>
#include <map>

namespace metadata {
namespace {

struct RemovalRows {
    std::map<WORD, const ExifXmpMapEntry*> exif;
    std::map<DWORD, const IptcXmpMapEntry*> iptc;
    std::map<LONG, const QelXmpMapEntry*> own;

    void AddExif(WORD tag)
    {
        if (const ExifXmpMapEntry* row = FindExifXmpEntry(tag))
            exif.emplace(tag, row);
    }
    void AddIptc(DWORD key)
    {
        if (const IptcXmpMapEntry* row = FindIptcXmpEntry(key))
            iptc.emplace(key, row);
    }
    // A fact stored twice goes from both places.
    void AddPair(const ExifIptcPair& pair)
    {
        AddExif(pair.exifTag);
        if (pair.exifTag2 != 0)
            AddExif(pair.exifTag2);
        AddIptc(pair.iptcKey);
        if (pair.iptcKey2 != 0)
            AddIptc(pair.iptcKey2);
    }
};

RemovalRows CollectRemovalEntries(const ExifMetadata* exifFields, std::span<const DWORD> iptcKeys,
                                  std::span<const LONG> qelIds, std::vector<WORD>* notRemoved)
{
    RemovalRows rows;
    if (exifFields != nullptr) {
        for (const auto& field : *exifFields) {
            if (FindExifXmpEntry(field->tag) == nullptr) {
                if (notRemoved != nullptr)
                    notRemoved->push_back(field->tag);
                continue;
            }
            rows.AddExif(field->tag);
            if (const ExifIptcPair* pair = FindPairByExifTag(field->tag))
                rows.AddPair(*pair);
        }
    }
    for (const DWORD key : iptcKeys) {
        rows.AddIptc(key);
        if (const ExifIptcPair* pair = FindPairByIptcKey(key))
            rows.AddPair(*pair);
    }
    for (const LONG id : qelIds)
        if (const QelXmpMapEntry* row = FindQelXmpEntry(id))
            rows.own.emplace(id, row);
    return rows;
}

template <class Entry, class Map>
Entry* CopyListExcept(const Entry* list, const Map& removed)
{
    Entry* head = nullptr;
    Entry* last = nullptr;
    for (; list != nullptr; list = NextOf(list)) {
        if (removed.count(static_cast<typename Map::key_type>(list->Key())) != 0)
            continue;
        Entry* copy = Entry::ConstructCopy(*list);
        copy->next = nullptr;
        if (last != nullptr)
            last->next = copy;
        else
            head = copy;
        last = copy;
    }
    return head;
}

// The source's packet parsed; null when it has none or it does not parse.
std::unique_ptr<XmpDocument> ParsedPacket(MD_MetadataList* source)
{
    DWORD length = 0;
    const BYTE* packet = FindXmpPacket(source, &length);
    if (packet == nullptr)
        return nullptr;
    auto doc = std::make_unique<XmpDocument>();
    const auto* text = reinterpret_cast<const char*>(packet);
    try {
        doc->Parse(std::string_view(text, strnlen(text, length)));
    } catch (const XmpError&) {
        return nullptr;
    }
    return doc;
}

template <class ItemType, class Entry>
void AddListItem(CMetadataList& list, Entry* entries)
{
    auto* item = new ItemType(entries);
    list.AddItem(item);
    item->Release();
}

void AddPacket(CMetadataList& list, const XmpDocument& doc)
{
    const std::string text = doc.Serialize();
    if (text.empty())
        return;
    auto* item = new CStringMetadataItem(MD_TYPE_XMP, text);
    list.AddItem(item);
    item->Release();
}

void DeleteIfPresent(XmpDocument& xmp, const char* ns, const char* path)
{
    if (ns != nullptr && path != nullptr && xmp.Exists(ns, path))
        xmp.Delete(ns, path);
}

void RemoveRows(const RemovalRows& rows, XmpDocument& xmp)
{
    for (const auto& [tag, row] : rows.exif)
        RemoveXmpForEntry(*row, xmp);
    for (const auto& [key, row] : rows.iptc) {
        // A contact field goes alone; its siblings in the structure stay.
        if (const IptcXmpStructEntry* s = row->isStructField ? FindIptcXmpStruct(key) : nullptr)
            xmp.DeleteStructField(s->ns, s->path, row->path);
        else
            DeleteIfPresent(xmp, row->ns, row->path);
    }
    for (const auto& [id, row] : rows.own)
        RemoveXmpForEntry(*row, xmp);
}

bool Removed(const ExifMetadata* fields, WORD tag) { return fields != nullptr && fields->FindItem(tag) != nullptr; }

} // namespace

CMetadataList* RemoveMetadataFields(MD_MetadataList* source, const ExifMetadata* exifFields,
                                    std::span<const DWORD> iptcKeys, std::span<const LONG> qelIds,
                                    std::vector<WORD>* notRemoved)
{
    auto* out = new CMetadataList;
    if (source == nullptr)
        return out;
    const RemovalRows rows = CollectRemovalEntries(exifFields, iptcKeys, qelIds, notRemoved);
    ExifMetadataItem* exif = FindExifMetadata(source);
    IptcMetadataItem* iptc = FindIptcMetadata(source);
    if (auto doc = ParsedPacket(source)) {
        RemoveRows(rows, *doc);
        if (doc->HasData())
            AddPacket(*out, *doc);
    }
    ExifMetadataItem* exifCopy = CopyListExcept(exif, rows.exif);
    IptcMetadataItem* iptcCopy = CopyListExcept(iptc, rows.iptc);
    if (exif != nullptr || exifCopy != nullptr)
        AddListItem<CExifMetadataItem>(*out, exifCopy);
    if (iptc != nullptr || iptcCopy != nullptr)
        AddListItem<CIptcMetadataItem>(*out, iptcCopy);
    return out;
}

CMetadataList* CMetadataList::RemoveExifFields(bool xmpOnly, const ExifMetadata* exifFields,
                                               std::span<const DWORD> iptcKeys, std::span<const LONG> qelIds,
                                               bool keepExif, bool keepIptc, bool keepXmp)
{
    CMetadataList* result = RemoveMetadataFields(this, exifFields, iptcKeys, qelIds);
    if (keepExif && keepIptc)
        return result;
    const bool exifLeft = FindExifMetadata(result) != nullptr && !keepExif;
    const bool iptcLeft = FindIptcMetadata(result) != nullptr && !keepIptc;
    if (!exifLeft && !iptcLeft)
        return result;
    QelMetadata markers;
    if (xmpOnly && keepXmp) {
        for (const auto& [tag, id] : {std::pair{tags::GpsLatitude, QEL_GPS_LATITUDE_EXISTS},
                                      std::pair{tags::GpsLongitude, QEL_GPS_LONGITUDE_EXISTS}}) {
            if (!Removed(exifFields, tag))
                continue;
            auto* marker = new QelMetadataItem(id);
            marker->SetBool(false);
            markers.InsertSorted(marker);
        }
    }
    SaveMetadataOptions options;
    options.xmpOnly = xmpOnly;
    options.keepExif = keepExif;
    options.keepIptc = keepIptc;
    options.keepXmp = keepXmp;
    CMetadataList* rebuilt = BuildSaveMetadataList(result, options, nullptr, nullptr, &markers);
    result->Release();
    return rebuilt;
}

CMetadataList* StripMetadataKinds(MD_MetadataList* source, int flags)
{
    auto* out = new CMetadataList;
    ExifMetadataItem* exif = source != nullptr ? FindExifMetadata(source) : nullptr;
    IptcMetadataItem* iptc = source != nullptr ? FindIptcMetadata(source) : nullptr;
    if (auto doc = source != nullptr ? ParsedPacket(source) : nullptr) {
        if (flags & STRIP_EXIF)
            for (const ExifXmpMapEntry& row : ExifXmpMap())
                RemoveXmpForEntry(row, *doc);
        if (flags & STRIP_IPTC)
            for (const IptcXmpMapEntry& row : IptcXmpMap())
                RemoveXmpForEntry(row, *doc);
        if (flags & STRIP_OWN)
            for (const QelXmpMapEntry& row : QelXmpMap())
                RemoveXmpForEntry(row, *doc);
        AddPacket(*out, *doc);
    }
    const std::map<WORD, int> none;
    const std::map<DWORD, int> noKeys;
    AddListItem<CExifMetadataItem>(*out, (flags & STRIP_EXIF) ? nullptr : CopyListExcept(exif, none));
    AddListItem<CIptcMetadataItem>(*out, (flags & STRIP_IPTC) ? nullptr : CopyListExcept(iptc, noKeys));
    return out;
}

} // namespace metadata
