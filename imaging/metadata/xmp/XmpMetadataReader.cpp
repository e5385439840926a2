// Reading a page's XMP packet over its native EXIF and IPTC.
#include "imaging/metadata/exif/ExifMetadata.h"
#include "imaging/metadata/exif/ExifTags.h"
#include "imaging/metadata/model/MetadataList.h"
#include "imaging/metadata/text/CodePage.h"
#include "imaging/metadata/xmp/XmpConversions.h"
#include "imaging/metadata/xmp/XmpFlash.h"
#include "imaging/metadata/xmp/XmpMapTables.h"
#include "imaging/metadata/xmp/XmpNamespaces.h"

#include <cstring>
#include <map>

namespace metadata {
namespace {

using ExifIndex = std::map<WORD, ExifMetadataItem*>;
using IptcIndex = std::map<DWORD, IptcMetadataItem*>;

template <class Table, class Index>
Index IndexOf(const Table& table)
{
    Index index;
    for (const auto& item : table)
        index.emplace(static_cast<typename Index::key_type>(item->Key()), item.get()); // the first of a key wins
    return index;
}

template <class Index>
typename Index::mapped_type Lookup(const Index& index, typename Index::key_type key)
{
    const auto it = index.find(key);
    return it == index.end() ? nullptr : it->second;
}

// Sets the tag's item from XMP, creating it when missing; null when there is
// no item afterwards.
ExifMetadataItem* SetExifItemFromXmp(bool override, ExifIndex& index, ExifMetadata& exif, const ExifXmpMapEntry& row,
                                     const XmpRowValue& value, WORD type)
{
    ExifMetadataItem* existing = Lookup(index, row.tag);
    if (existing != nullptr && !override)
        return existing;
    auto fresh = existing == nullptr ? std::make_unique<ExifMetadataItem>(row.tag, type) : nullptr;
    ExifMetadataItem* item = existing != nullptr ? existing : fresh.get();
    if (!ParseExifValueFromXmp(*item, value))
        return existing;
    if (fresh) {
        exif.InsertSorted(fresh.release());
        index.emplace(row.tag, item);
    }
    return item;
}

ExifMetadataItem* SetExifFlashFromXmp(const XmpDocument& xmp, bool override, ExifIndex& index, ExifMetadata& exif)
{
    ExifMetadataItem* existing = Lookup(index, tags::Flash);
    if (existing != nullptr && !override)
        return existing;
    const auto value = ReadXmpFlash(xmp);
    if (!value)
        return existing;
    if (existing != nullptr) {
        existing->SetShort(*value);
        return existing;
    }
    auto* item = new ExifMetadataItem(tags::Flash, TIFF_SHORT);
    item->SetShort(*value);
    exif.InsertSorted(item);
    index.emplace(tags::Flash, item);
    return item;
}

// A coordinate deleted from a file that keeps its metadata only in XMP leaves
// a marker, since the native value cannot be removed from such files.
const char* DeletionMarker(WORD tag)
{
    if (tag == tags::GpsLatitudeRef || tag == tags::GpsLatitude)
        return "vantix:GPSLatitudeExist";
    if (tag == tags::GpsLongitudeRef || tag == tags::GpsLongitude)
        return "vantix:GPSLongitudeExist";
    return nullptr;
}

void DropExifItem(ExifIndex& index, ExifMetadata& exif, WORD tag)
{
    ExifMetadataItem* item = Lookup(index, tag);
    if (item == nullptr)
        return;
    index.erase(tag);
    for (int i = 0; i < exif.GetCount(); ++i)
        if (exif.GetAt(i) == item)
            exif.RemoveAt(i);
}

void ReadExifRow(bool xmpOnly, const XmpDocument& xmp, const ExifXmpMapEntry& row, ExifIndex& index,
                 ExifMetadata& exif)
{
    if (row.tag == tags::Flash) {
        if (const auto simple = xmp.GetSimple(xmp::kNsExif, "exif:Flash")) {
            if (simple->empty())
                SetExifFlashFromXmp(xmp, xmpOnly, index, exif);
            else
                SetExifItemFromXmp(xmpOnly, index, exif, row, XmpRowValue{*simple, {}}, TIFF_SHORT);
        }
        return;
    }
    const auto value = ReadXmpForExifEntry(row, xmp);
    if (value && value->HasValue()) {
        SetExifItemFromXmp(xmpOnly, index, exif, row, *value, row.type);
        return;
    }
    const char* marker = DeletionMarker(row.tag);
    if (xmpOnly && marker != nullptr && xmp.Exists(xmp::kNsVantix, marker))
        DropExifItem(index, exif, row.tag);
}

void ReadExifFromXmp(bool xmpOnly, const ExifMetadataItem* list, const XmpDocument* xmp,
                     std::unique_ptr<ExifMetadata>& out)
{
    out = std::make_unique<ExifMetadata>(list);
    if (xmp == nullptr)
        return;
    ExifIndex index = IndexOf<ExifMetadata, ExifIndex>(*out);
    for (const ExifXmpMapEntry& row : ExifXmpMap())
        if (xmpOnly || Lookup(index, row.tag) == nullptr)
            ReadExifRow(xmpOnly, *xmp, row, index, *out);
}

bool IsIptcDateOrTime(DWORD key)
{
    for (int dataset : {30, 35, 55, 60, 62, 63})
        if (key == DWORD(IptcKey(2, dataset)))
            return true;
    return false;
}

// The item's new values from the row; false (item untouched) when none convert.
bool ParseIptcValueFromXmp(IptcMetadataItem& item, const IptcMetadataItem* existing, const XmpRowValue& value)
{
    const std::size_t maxLength = item.GetMaxLength(true);
    if (value.list.empty()) {
        if (value.text.empty())
            return false;
        std::string text = value.text;
        if (IsIptcDateOrTime(DWORD(item.Key()))) {
            const auto converted = XmpDateToIptc(existing, DWORD(item.Key()), text);
            if (!converted)
                return false;
            text = *converted;
        }
        item.SetValue(CutUtf8(text, maxLength));
        return true;
    }
    if (value.list.size() < 2) {
        if (value.list.front().empty())
            return false;
        item.SetValue(CutUtf8(value.list.front(), maxLength));
        return true;
    }
    std::vector<std::string_view> cut;
    for (const std::string& s : value.list)
        cut.push_back(CutUtf8(s, maxLength));
    item.SetValues(cut);
    return true;
}

void SetIptcItemFromXmp(bool override, IptcIndex& index, IptcMetadata& iptc, DWORD key, const XmpRowValue& value)
{
    IptcMetadataItem* existing = Lookup(index, key);
    if (existing != nullptr) {
        if (override)
            ParseIptcValueFromXmp(*existing, existing, value);
        return;
    }
    auto item = std::make_unique<IptcMetadataItem>(LONG(key));
    if (!ParseIptcValueFromXmp(*item, nullptr, value))
        return;
    index.emplace(key, item.get());
    iptc.InsertSorted(item.release());
}

void ReadIptcFromXmp(bool xmpOnly, const IptcMetadataItem* list, LONG reconcileFlag, const XmpDocument* xmp,
                     std::unique_ptr<IptcMetadata>& out, bool includeExtended)
{
    out = std::make_unique<IptcMetadata>(list);
    if (xmp == nullptr)
        return;
    IptcIndex index = IndexOf<IptcMetadata, IptcIndex>(*out);
    // A decoder that reconciled its native IPTC itself wants it to win.
    const bool override = xmpOnly || reconcileFlag == 0 || reconcileFlag == -1;
    for (const IptcXmpMapEntry& row : IptcXmpMap()) {
        if (!row.native && !includeExtended)
            continue;
        if (const auto value = ReadXmpForIptcEntry(row, *xmp))
            SetIptcItemFromXmp(override, index, *out, row.key, *value);
    }
}

void AddQelItemFromXmp(QelMetadata& qel, LONG id, const std::string& text, bool isRating)
{
    auto* item = new QelMetadataItem(id);
    item->SetText(isRating ? ClampRating(text).c_str() : text.c_str());
    qel.InsertSorted(item);
}

std::optional<std::string> NonEmpty(std::optional<std::string> text)
{
    return text && !text->empty() ? text : std::nullopt;
}

void ReadQelRow(const XmpDocument& xmp, const QelXmpMapEntry& row, QelMetadata& qel)
{
    const bool hasSecondary = row.ns2 != nullptr && row.name2 != nullptr;
    if (row.isArray) {
        auto list = xmp.GetArray(row.ns, row.name);
        if (!list && hasSecondary)
            list = xmp.GetArray(row.ns2, row.name2);
        if (!list)
            return;
        auto item = std::make_unique<QelMetadataItem>(row.id);
        if (item->SetTextsFromXmp(*list))
            qel.InsertSorted(item.release());
        return;
    }
    auto read = [&](const char* ns, const char* name) {
        return NonEmpty(row.isAltLang ? xmp.GetAltDefault(ns, name) : xmp.GetSimple(ns, name));
    };
    if (const auto primary = read(row.ns, row.name))
        AddQelItemFromXmp(qel, row.id, *primary, row.id == QEL_RATING);
    else if (const auto secondary = hasSecondary ? read(row.ns2, row.name2) : std::nullopt)
        AddQelItemFromXmp(qel, row.id, *secondary, false);
}

} // namespace

void CMetadataList::ReadXmpMetadata(bool xmpOnly, std::unique_ptr<ExifMetadata>& outExif,
                                    std::unique_ptr<IptcMetadata>& outIptc, std::unique_ptr<QelMetadata>& outQel,
                                    bool includeExtended)
{
    outExif.reset();
    outIptc.reset();
    outQel.reset();
    DWORD length = 0;
    const BYTE* packet = FindXmpPacket(this, &length);
    std::unique_ptr<XmpDocument> xmp;
    if (packet != nullptr) {
        xmp = std::make_unique<XmpDocument>();
        try {
            // The stored packet carries its terminator, which the parser must not see.
            const auto* text = reinterpret_cast<const char*>(packet);
            xmp->Parse(std::string_view(text, strnlen(text, length)));
        } catch (const XmpError&) {
            xmp.reset();
        }
    }
    ReadExifFromXmp(xmpOnly, FindExifMetadata(this), xmp.get(), outExif);
    ReadIptcFromXmp(xmpOnly, FindIptcMetadata(this), GetReconcileFlag(this), xmp.get(), outIptc, includeExtended);
    outQel = std::make_unique<QelMetadata>();
    if (xmp)
        for (const QelXmpMapEntry& row : QelXmpMap())
            ReadQelRow(*xmp, row, *outQel);
}

} // namespace metadata
