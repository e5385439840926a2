#include "imaging/metadata/xmp/XmpSaveList.h"

#include "imaging/metadata/exif/ExifChain.h"
#include "imaging/metadata/exif/ExifTags.h"
#include "imaging/metadata/model/PayloadItems.h"
#include "imaging/metadata/xmp/XmpConversions.h"
#include "imaging/metadata/xmp/XmpFlash.h"
#include "imaging/metadata/xmp/XmpItemWriters.h"
#include "imaging/metadata/xmp/XmpLinkedCopy.h"
#include "imaging/metadata/xmp/XmpMapTables.h"
#include "imaging/metadata/xmp/XmpNamespaces.h"
#include "imaging/metadata/xmp/XmpReconcile.h"
#include "platform/diag/DebugOutput.h"

#include <cstring>

namespace metadata {
namespace {

using ExifCopy = LinkedCopy<ExifMetadataItem, WORD>;
using IptcCopy = LinkedCopy<IptcMetadataItem, DWORD>;

constexpr const char* kLatitudeMarker = "vantix:GPSLatitudeExist";
constexpr const char* kLongitudeMarker = "vantix:GPSLongitudeExist";

bool IsTimeKey(DWORD key) { return key == DWORD(IptcKey(2, 60)) || key == DWORD(IptcKey(2, 63)); }
bool IsDatePair(const ExifIptcPair& p) { return p.exifTag2 != 0; }

const char* MarkerOf(WORD tag)
{
    if (tag == tags::GpsLatitudeRef || tag == tags::GpsLatitude)
        return kLatitudeMarker;
    if (tag == tags::GpsLongitudeRef || tag == tags::GpsLongitude)
        return kLongitudeMarker;
    return nullptr;
}

bool RowHasValue(const std::optional<XmpRowValue>& value) { return value && value->HasValue(); }

ExifFinder ListFinder(ExifMetadataItem* list)
{
    return [list](WORD tag) { return FindExifEntry(list, tag); };
}
IptcFinder ListFinder(IptcMetadataItem* list)
{
    return [list](DWORD key) {
        for (IptcMetadataItem* e = list; e != nullptr; e = NextOf(e))
            if (DWORD(e->Key()) == key)
                return e;
        return static_cast<IptcMetadataItem*>(nullptr);
    };
}
template <class Table, class Key>
auto TableFinder(const Table& table)
{
    return [&table](Key key) { return table.FindItem(static_cast<decltype(table.GetAt(0)->Key())>(key)); };
}

void RemoveTransientQelProperties(XmpDocument& xmp)
{
    for (const char* name : {"vantix:image_edited", "vantix:rawrppused", "vantix:dpp", kLatitudeMarker,
                             kLongitudeMarker, "vantix:Snapshots"})
        if (xmp.Exists(xmp::kNsVantix, name))
            xmp.Delete(xmp::kNsVantix, name);
}

void ClearGpsMarker(WORD tag, XmpDocument& xmp)
{
    const char* marker = MarkerOf(tag);
    if (marker != nullptr && xmp.Exists(xmp::kNsVantix, marker))
        xmp.Delete(xmp::kNsVantix, marker);
}

// Native values written into the XMP: all with force, else only where the XMP
// lacks one. A coordinate the user deleted is not brought back.
void WriteExifListToXmp(ExifMetadataItem* list, XmpDocument& xmp, bool force, const IptcCopy* pairedIptc = nullptr)
{
    const ExifFinder find = ListFinder(list);
    for (ExifMetadataItem* item = list; item != nullptr; item = item->next) {
        const ExifXmpMapEntry* row = FindExifXmpEntry(item->tag);
        if (row == nullptr)
            continue;
        const char* marker = MarkerOf(item->tag);
        if (marker != nullptr && xmp.Exists(xmp::kNsVantix, marker))
            continue;
        if (pairedIptc != nullptr) {
            const ExifIptcPair* pair = FindPairByExifTag(item->tag);
            if (pair != nullptr && (pairedIptc->Find(pair->iptcKey) || (pair->iptcKey2 && pairedIptc->Find(pair->iptcKey2))))
                continue;
        }
        if (force || !RowHasValue(ReadXmpForExifEntry(*row, xmp)))
            WriteExifItemToXmp(find, *row, *item, xmp);
    }
}

std::optional<XmpRowValue> ReadIptcRowLoosely(const IptcXmpMapEntry& row, const XmpDocument& xmp)
{
    // Structure fields are looked up as plain paths, so they always count as missing.
    if (row.isStructField) {
        auto text = xmp.GetSimple(row.ns, row.path);
        return text ? std::optional<XmpRowValue>(XmpRowValue{*text, {}}) : std::nullopt;
    }
    return ReadXmpForIptcEntry(row, xmp);
}

void WriteIptcListToXmpIfMissing(IptcMetadataItem* list, XmpDocument& xmp)
{
    const IptcFinder find = ListFinder(list);
    for (IptcMetadataItem* item = list; item != nullptr; item = NextOf(item))
        if (const IptcXmpMapEntry* row = FindIptcXmpEntry(DWORD(item->Key())))
            if (!RowHasValue(ReadIptcRowLoosely(*row, xmp)))
                WriteIptcItemToXmp(find, *row, *item, xmp);
}

void WriteIptcListToXmp(IptcMetadataItem* list, XmpDocument& xmp, bool force)
{
    const IptcFinder find = ListFinder(list);
    for (IptcMetadataItem* item = list; item != nullptr; item = NextOf(item)) {
        const IptcXmpMapEntry* row = FindIptcXmpEntry(DWORD(item->Key()));
        if (row != nullptr && !IsTimeKey(row->key) && (force || RowHasValue(ReadXmpForIptcEntry(*row, xmp))))
            WriteIptcItemToXmp(find, *row, *item, xmp);
    }
}

template <class Entry, class Key>
void CopyList(Entry* list, LinkedCopy<Entry, Key>& copy)
{
    for (Entry* e = list; e != nullptr; e = NextOf(e))
        copy.AddBack(Entry::ConstructCopy(*e));
}

// The native EXIF copy takes the XMP's values; deleted coordinates go.
void UpdateExifListFromXmp(XmpDocument& xmp, ExifCopy& copy)
{
    const bool latitudeGone = xmp.Exists(xmp::kNsVantix, kLatitudeMarker);
    const bool longitudeGone = xmp.Exists(xmp::kNsVantix, kLongitudeMarker);
    ClearGpsMarker(tags::GpsLatitude, xmp);
    ClearGpsMarker(tags::GpsLongitude, xmp);
    std::vector<ExifMetadataItem*> dropped;
    for (ExifMetadataItem* item = copy.Head(); item != nullptr; item = item->next) {
        const ExifXmpMapEntry* row = FindExifXmpEntry(item->tag);
        if (row == nullptr)
            continue;
        if (item->tag == tags::Flash) {
            const auto simple = xmp.GetSimple(xmp::kNsExif, "exif:Flash");
            const auto structured = simple && simple->empty() ? ReadXmpFlash(xmp) : std::nullopt;
            if (structured)
                item->SetShort(*structured);
            else if (simple && !simple->empty())
                ParseExifValueFromXmp(*item, XmpRowValue{*simple, {}});
            continue;
        }
        const auto value = ReadXmpForExifEntry(*row, xmp);
        if (RowHasValue(value))
            ParseExifValueFromXmp(*item, *value);
        else if ((latitudeGone && MarkerOf(item->tag) == kLatitudeMarker) ||
                 (longitudeGone && MarkerOf(item->tag) == kLongitudeMarker))
            dropped.push_back(item);
    }
    for (ExifMetadataItem* item : dropped)
        copy.Remove(item);
}

// EXIF being written: its twins in the IPTC copy follow it. Dates only update
// IPTC items that already exist.
void ReconcileExifToIptc(const ExifMetadata& exif, ExifMetadataItem& item, IptcCopy& iptcCopy)
{
    const ExifIptcPair* pair = FindPairByExifTag(item.tag);
    if (pair == nullptr || item.tag != pair->exifTag)
        return;
    ExifMetadataItem* exifItem = &item;
    IptcMetadataItem* iptc = iptcCopy.Find(pair->iptcKey);
    if (!IsDatePair(*pair)) {
        IptcMetadataItem* before = iptc;
        if (pair->exifTag == tags::Artist)
            ReconcileArtistPair(false, exifItem, iptc, *pair);
        else
            ReconcileTextPair(false, exifItem, iptc, *pair);
        if (before == nullptr && iptc != nullptr)
            iptcCopy.AddFront(iptc);
        return;
    }
    IptcMetadataItem* time = iptcCopy.Find(pair->iptcKey2);
    if (iptc == nullptr && time == nullptr)
        return;
    IptcMetadataItem* date = iptc;
    IptcMetadataItem* clock = time;
    ReconcileDatePair(false, exifItem, exif.FindItem(pair->exifTag2), date, clock, *pair);
    if (date != iptc)
        delete date;
    if (clock != time)
        delete clock;
}

void ExifTableToXmp(const SaveMetadataOptions& o, const ExifMetadata& exif, XmpDocument& xmp, ExifCopy& exifCopy,
                    IptcCopy& iptcCopy)
{
    const auto find = TableFinder<ExifMetadata, WORD>(exif);
    for (const auto& entry : exif) {
        ExifMetadataItem& item = *entry;
        if (o.keepExif) {
            if (ExifMetadataItem* existing = exifCopy.Find(item.tag))
                *existing = item;
            else
                exifCopy.AddFront(ExifMetadataItem::ConstructCopy(item));
        }
        if (const ExifXmpMapEntry* row = FindExifXmpEntry(item.tag)) {
            ClearGpsMarker(item.tag, xmp);
            // Camera-technical values stay in the native EXIF unless the XMP already carries them.
            if (!(o.keepExif && row->updateOnly) || RowHasValue(ReadXmpForExifEntry(*row, xmp)))
                WriteExifItemToXmp(find, *row, item, xmp);
        }
        if (o.keepIptc)
            ReconcileExifToIptc(exif, item, iptcCopy);
    }
}

// IPTC being written: its EXIF twins in the EXIF copy follow it.
void ReconcileIptcToExif(const IptcMetadata& iptc, IptcMetadataItem& item, const ExifIptcPair& pair,
                         ExifCopy& exifCopy)
{
    if (IsTimeKey(DWORD(item.Key())))
        return;
    ExifMetadataItem* exif = exifCopy.Find(pair.exifTag);
    ExifMetadataItem* const before = exif;
    IptcMetadataItem* iptcItem = &item;
    if (pair.exifTag == tags::Artist) {
        ReconcileArtistPair(true, exif, iptcItem, pair);
    } else if (!IsDatePair(pair)) {
        ReconcileTextPair(true, exif, iptcItem, pair);
    } else {
        IptcMetadataItem* time = iptc.FindItem(LONG(pair.iptcKey2));
        ReconcileDatePair(true, exif, exifCopy.Find(pair.exifTag2), iptcItem, time, pair);
    }
    if (before == nullptr && exif != nullptr)
        exifCopy.AddFront(exif);
}

bool IsDateOrTimeKey(DWORD key)
{
    return key == DWORD(IptcKey(2, 55)) || key == DWORD(IptcKey(2, 60)) || key == DWORD(IptcKey(2, 62)) ||
           IsTimeKey(key);
}

// A new time without zone keeps the zone the copy already had.
void TakeNewValues(IptcMetadataItem& existing, IptcMetadataItem& item)
{
    const DWORD key = DWORD(item.Key());
    SYSTEMTIME t{};
    SYSTEMTIME old{};
    int zone = 0;
    int oldZone = 0;
    const bool timeKey = IsTimeKey(key) || key == DWORD(IptcKey(2, 35));
    if (timeKey && item.GetTime(t, zone) && zone == 0 && existing.GetTime(old, oldZone)) {
        existing.SetDateTime(t, oldZone);
        if (key == DWORD(IptcKey(2, 35)))
            item.SetDateTime(t, oldZone);
        return;
    }
    static_cast<TextNode&>(existing) = item;
}

// Returns false when the item must not reach the XMP or the EXIF either.
bool CopyIptcItem(IptcMetadataItem& item, IptcCopy& iptcCopy)
{
    const DWORD key = DWORD(item.Key());
    if (IptcMetadataItem* existing = iptcCopy.Find(key)) {
        TakeNewValues(*existing, item);
        return true;
    }
    if (IsDateOrTimeKey(key))
        return key != DWORD(IptcKey(2, 60));
    if (key == DWORD(IptcKey(2, 35))) {
        SYSTEMTIME t{};
        int zone = 0;
        if (item.Values().empty())
            return true;
        if (item.GetTime(t, zone) && zone == 0)
            item.SetDateTime(t, CurrentMachineOffset());
    }
    iptcCopy.AddFront(IptcMetadataItem::ConstructCopy(item));
    return true;
}

void IptcTableToXmp(const SaveMetadataOptions& o, IptcMetadata& iptc, XmpDocument& xmp, ExifCopy& exifCopy,
                    IptcCopy& iptcCopy)
{
    const auto find = TableFinder<IptcMetadata, DWORD>(iptc);
    for (const auto& entry : iptc) {
        IptcMetadataItem& item = *entry;
        const IptcXmpMapEntry* row = FindIptcXmpEntry(DWORD(item.Key()));
        if (o.keepIptc && row != nullptr && row->native && !CopyIptcItem(item, iptcCopy))
            continue;
        if (row != nullptr && !IsTimeKey(row->key))
            WriteIptcItemToXmp(find, *row, item, xmp);
        const ExifIptcPair* pair = FindPairByIptcKey(DWORD(item.Key()));
        if (o.keepExif && row != nullptr && row->native && pair != nullptr)
            ReconcileIptcToExif(iptc, item, *pair, exifCopy);
    }
}

void ParseSourcePacket(MD_MetadataList* source, XmpDocument& xmp, bool& hadXmp)
{
    DWORD length = 0;
    const BYTE* packet = source != nullptr ? FindXmpPacket(source, &length) : nullptr;
    const auto* text = reinterpret_cast<const char*>(packet);
    hadXmp = packet != nullptr && strnlen(text, length) > 0;
    if (!hadXmp)
        return;
    try {
        xmp.Parse(std::string_view(text, strnlen(text, length)));
    } catch (const XmpError&) {
        // A damaged packet cannot be merged into; it is dropped from the saved file.
        OutputDebugStringA("Damaged XMP packet dropped on save\n");
    }
}

void CopySourceExif(const SaveMetadataOptions& o, MD_MetadataList* source, bool hadXmp, XmpDocument& xmp,
                    ExifCopy& exifCopy, IptcCopy& iptcCopy, bool& iptcCopied)
{
    ExifMetadataItem* exif = FindExifMetadata(source);
    IptcMetadataItem* iptc = FindIptcMetadata(source);
    if (exif == nullptr)
        return;
    if (o.keepExif) {
        CopyList(exif, exifCopy);
        if (o.xmpOnly && hadXmp)
            UpdateExifListFromXmp(xmp, exifCopy);
    } else if (!o.xmpOnly) {
        WriteExifListToXmp(exif, xmp, true);
    } else if (iptc != nullptr && GetReconcileFlag(source) == 1 && o.keepIptc) {
        CopyList(iptc, iptcCopy);
        iptcCopied = true;
        WriteExifListToXmp(exif, xmp, false, &iptcCopy);
    } else {
        WriteExifListToXmp(exif, xmp, false);
    }
}

void CopySourceIptc(const SaveMetadataOptions& o, MD_MetadataList* source, bool hadXmp, XmpDocument& xmp,
                    IptcCopy& iptcCopy, bool iptcCopied)
{
    IptcMetadataItem* iptc = FindIptcMetadata(source);
    if (iptc == nullptr)
        return;
    const LONG flag = GetReconcileFlag(source);
    if (o.keepIptc) {
        if (!iptcCopied)
            CopyList(iptc, iptcCopy);
        if (!o.xmpOnly && flag == 1)
            WriteIptcListToXmp(iptc, xmp, false);
    } else if ((o.xmpOnly && hadXmp) || flag != 1) {
        WriteIptcListToXmpIfMissing(iptc, xmp);
    } else {
        WriteIptcListToXmp(iptc, xmp, true);
    }
}

template <class ItemType, class Entry>
void AddListItem(CMetadataList& list, Entry* entries)
{
    auto* item = new ItemType(entries);
    list.AddItem(item);
    item->Release();
}

// Native copies re-derived from the merged XMP, so both agree in the file.
void Reparse(CMetadataList& out)
{
    std::unique_ptr<ExifMetadata> exif;
    std::unique_ptr<IptcMetadata> iptc;
    std::unique_ptr<QelMetadata> qel;
    out.ReadXmpMetadata(false, exif, iptc, qel, false);
    if (iptc && iptc->GetCount() > 0)
        AddListItem<CIptcMetadataItem>(out, iptc->ToEntryList());
    if (exif && exif->GetCount() > 0)
        AddListItem<CExifMetadataItem>(out, exif->ToEntryList());
}

} // namespace

void WriteQelTableToXmp(const QelMetadata& qel, XmpDocument& xmp)
{
    for (const auto& item : qel)
        if (const QelXmpMapEntry* row = FindQelXmpEntry(item->Key()))
            WriteQelItemToXmp(*row, *item, xmp);
}

CMetadataList* BuildSaveMetadataList(MD_MetadataList* source, const SaveMetadataOptions& o, const ExifMetadata* exif,
                                     IptcMetadata* iptc, const QelMetadata* qel)
{
    auto* out = new CMetadataList;
    if (!o.keepXmp && !o.keepExif && !o.keepIptc)
        return out;
    XmpDocument xmp;
    bool hadXmp = false;
    ParseSourcePacket(source, xmp, hadXmp);
    if (o.removeTransient)
        RemoveTransientQelProperties(xmp);
    ExifCopy exifCopy;
    IptcCopy iptcCopy;
    bool iptcCopied = false;
    if (source != nullptr) {
        CopySourceExif(o, source, hadXmp, xmp, exifCopy, iptcCopy, iptcCopied);
        CopySourceIptc(o, source, hadXmp, xmp, iptcCopy, iptcCopied);
    }
    if (exif != nullptr)
        ExifTableToXmp(o, *exif, xmp, exifCopy, iptcCopy);
    if (iptc != nullptr)
        IptcTableToXmp(o, *iptc, xmp, exifCopy, iptcCopy);
    if (qel != nullptr)
        WriteQelTableToXmp(*qel, xmp);
    if (o.removeSnapshots)
        xmp.Delete(xmp::kNsVantix, "vantix:Snapshots");
    if (o.keepXmp) {
        const std::string packet = xmp.Serialize();
        if (!packet.empty()) {
            auto* item = new CStringMetadataItem(MD_TYPE_XMP, packet);
            out->AddItem(item);
            item->Release();
        }
    }
    if (o.keepExif && !exifCopy.Empty())
        AddListItem<CExifMetadataItem>(*out, exifCopy.Release());
    if (o.keepIptc && !iptcCopy.Empty())
        AddListItem<CIptcMetadataItem>(*out, iptcCopy.Release());
    if (o.reparse && o.keepIptc && o.keepExif)
        Reparse(*out);
    return out;
}

} // namespace metadata
