#include "imaging/metadata/xmp/XmpListWriter.h"

#include "imaging/metadata/exif/ExifTags.h"
#include "imaging/metadata/model/MetadataList.h"
#include "imaging/metadata/xmp/XmpDate.h"
#include "imaging/metadata/xmp/XmpFlash.h"
#include "imaging/metadata/xmp/XmpGps.h"
#include "imaging/metadata/xmp/XmpNamespaces.h"
#include "imaging/metadata/xmp/XmpPropertyMap.h"
#include "imaging/metadata/xmp/XmpValueText.h"
#include "platform/diag/DebugOutput.h"

#include <algorithm>
#include <cstring>

namespace metadata {
namespace {

std::vector<std::string> ValueStrings(const TextNode& node)
{
    std::vector<std::string> out;
    for (std::string_view v : node.Values())
        out.emplace_back(v);
    return out;
}

std::string FirstValue(const TextNode& node)
{
    const auto values = node.Values();
    return values.empty() ? std::string() : std::string(values.front());
}

void WriteTextNode(const TextNode& node, const char* ns, const char* path, XmpKind kind, XmpDocument& doc,
                   int& count)
{
    switch (kind) {
    case XmpKind::AltLang: doc.SetAltDefault(ns, path, FirstValue(node)); break;
    case XmpKind::Bag:
    case XmpKind::Seq: doc.SetArray(ns, path, ValueStrings(node), kind == XmpKind::Bag); break;
    default: doc.SetSimple(ns, path, FirstValue(node)); break;
    }
    ++count;
}

bool HasText(const std::optional<std::string>& value) { return value && !value->empty(); }

// The standard property wins over its TIFF copy when the XMP already has it.
bool SuppressedByCounterpart(WORD tag, const XmpDocument& doc)
{
    switch (tag) {
    case tags::ImageDescription: return HasText(doc.GetAltDefault(xmp::kNsDc, "dc:description"));
    case tags::Copyright: return HasText(doc.GetAltDefault(xmp::kNsDc, "dc:rights"));
    case tags::Software: return HasText(doc.GetSimple(xmp::kNsXmp, "xmp:CreatorTool"));
    // The names IPTC wrote are kept rather than replaced by the camera's owner.
    case tags::Artist: return doc.GetArray(xmp::kNsDc, "dc:creator").has_value();
    default: return false;
    }
}

constexpr WORD kDateTags[3] = {tags::DateTime, tags::DateTimeOriginal, tags::DateTimeDigitized};

// Dates travel with their sub-seconds and zone, written once the chain is seen.
struct PendingDates {
    std::string date[3];
    std::string subSeconds[3];
    const ExifMetadataItem* original = nullptr;
    const ExifMetadataItem* digitized = nullptr;
    const ExifMetadataItem* gpsTime = nullptr;
    const ExifMetadataItem* gpsDate = nullptr;

    bool Remember(const ExifMetadataItem& e)
    {
        switch (e.tag) {
        case tags::DateTime: date[0] = FormatExifDateAsXmp(&e).value_or(""); return true;
        case tags::DateTimeOriginal: date[1] = FormatExifDateAsXmp(&e).value_or(""); original = &e; return true;
        case tags::DateTimeDigitized: date[2] = FormatExifDateAsXmp(&e).value_or(""); digitized = &e; return true;
        case tags::SubSecTime: subSeconds[0] = ExifDisplayTextForXmp(e, 31); return true;
        case tags::SubSecTimeOriginal: subSeconds[1] = ExifDisplayTextForXmp(e, 31); return true;
        case tags::SubSecTimeDigitized: subSeconds[2] = ExifDisplayTextForXmp(e, 31); return true;
        case tags::GpsTimeStamp: gpsTime = &e; return true;
        case tags::GpsDateStamp: gpsDate = &e; return true;
        default: return false;
        }
    }

    void Write(XmpDocument& doc, int& count) const
    {
        WriteGpsTimeStamp(doc, gpsTime, gpsDate, original, digitized, count);
        for (int i = 0; i < 3; ++i) {
            const ExifPropertyRow* row = FindExifPropertyRow(kDateTags[i]);
            WriteExifDateTime(doc, row->ns, row->path, date[i], subSeconds[i], count);
        }
    }
};

void WriteSpecial(const ExifMetadataItem& e, const ExifPropertyRow& row, ExifMetadataItem* chain, XmpDocument& doc,
                  int& count)
{
    if (e.tag == tags::Flash)
        WriteFlashStruct(doc, e, count);
    else if (e.tag == tags::GpsVersionId)
        WriteGpsVersion(doc, e, count);
    else
        WriteGpsCoordinate(doc, e, chain, row.ns, row.path, count);
}

void WriteExifEntry(const ExifMetadataItem& e, ExifMetadataItem* chain, XmpDocument& doc, int& count)
{
    const ExifPropertyRow* row = FindExifPropertyRow(e.tag);
    if (row == nullptr || SuppressedByCounterpart(e.tag, doc))
        return;
    switch (row->write) {
    case ExifXmpWrite::Text: WriteExifTextProperty(e, row->ns, row->path, doc, count); break;
    case ExifXmpWrite::Number: WriteExifNumberProperty(e, row->ns, row->path, doc, count); break;
    case ExifXmpWrite::Array: WriteExifArrayProperty(e, row->ns, row->path, doc, count); break;
    case ExifXmpWrite::Special: WriteSpecial(e, *row, chain, doc, count); break;
    }
}

// Slot of a date or time dataset among 2:55, 2:60, 2:62, 2:63; -1 for others.
int DateSlot(LONG key)
{
    constexpr LONG keys[4] = {IptcKey(2, 55), IptcKey(2, 60), IptcKey(2, 62), IptcKey(2, 63)};
    const auto it = std::find(std::begin(keys), std::end(keys), key);
    return it == std::end(keys) ? -1 : static_cast<int>(it - std::begin(keys));
}

} // namespace

void IptcToXmp(const IptcMetadataItem* chain, XmpDocument& doc, int& count)
{
    if (chain == nullptr) {
        OutputDebugStringA("Invalid parameters passed\n");
        return;
    }
    const IptcMetadataItem* dates[4] = {};
    for (const IptcMetadataItem* node = chain; node != nullptr; node = NextOf(node)) {
        if (const int slot = DateSlot(node->Key()); slot >= 0) {
            dates[slot] = node; // the last of a key wins
        } else if (const IptcPropertyRow* row = FindIptcPropertyRow(node->Key())) {
            WriteTextNode(*node, row->ns, row->path, row->kind, doc, count);
        }
    }
    WriteIptcDateTimeAsXmp(doc, dates[0], dates[1], false, count);
    WriteIptcDateTimeAsXmp(doc, dates[2], dates[3], true, count);
}

void QelMetadataToXmp(const QelMetadataItem* chain, XmpDocument& doc, int& count)
{
    for (const QelMetadataItem* node = chain; node != nullptr; node = NextOf(node)) {
        if (node->Key() == QEL_SNAPSHOTS)
            WriteSnapshotsAsXmp(*node, doc, count);
        else if (const QelPropertyRow* row = FindQelPropertyRow(node->Key()))
            WriteTextNode(*node, row->ns, row->path, row->kind, doc, count);
    }
}

void WriteSnapshotsAsXmp(const QelMetadataItem& node, XmpDocument& doc, int& count)
{
    // SetArray with no items leaves the property deleted.
    doc.SetArray(xmp::kNsVantix, "vantix:Snapshots", ValueStrings(node), true);
    ++count;
}

void ExifToXmp(ExifMetadataItem* chain, XmpDocument& doc, int& count)
{
    PendingDates pending;
    for (const ExifMetadataItem* e = chain; e != nullptr; e = e->next) {
        if (e->count == 0 && (e->type == TIFF_RATIONAL || e->type == TIFF_SRATIONAL))
            continue;
        if (!pending.Remember(*e))
            WriteExifEntry(*e, chain, doc, count);
    }
    pending.Write(doc, count);
}

void WriteExifTextProperty(const ExifMetadataItem& entry, const char* ns, const char* path, XmpDocument& doc,
                           int& count)
{
    std::string value;
    if (entry.tag == tags::UserComment) {
        value = ExifDisplayTextForXmp(entry, 4096 * 3);
    } else if (const auto* bytes = reinterpret_cast<const char*>(entry.Bytes())) {
        const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(entry.ValueSize(), 1u << 24));
        value.assign(bytes, strnlen(bytes, size));
    }
    if (value.empty())
        return;
    const std::string text = ExifTextToXmp(value);
    const ExifPropertyRow* row = FindExifPropertyRow(entry.tag);
    const XmpKind kind = row != nullptr ? row->kind : XmpKind::Simple;
    if (kind == XmpKind::AltLang)
        doc.SetAltDefault(ns, path, text);
    else if (kind == XmpKind::Seq)
        doc.SetArray(ns, path, {text}, false);
    else
        doc.SetSimple(ns, path, text);
    ++count;
}

void WriteExifNumberProperty(const ExifMetadataItem& entry, const char* ns, const char* path, XmpDocument& doc,
                             int& count)
{
    char buffer[32];
    if (!entry.FormatValueAt(buffer, sizeof buffer, 0) || buffer[0] == '\0')
        return;
    doc.SetSimple(ns, path, buffer);
    ++count;
}

void WriteExifArrayProperty(const ExifMetadataItem& entry, const char* ns, const char* path, XmpDocument& doc,
                            int& count)
{
    std::vector<std::string> items;
    char buffer[32];
    for (DWORD i = 0; i < entry.count; ++i)
        if (entry.FormatValueAt(buffer, sizeof buffer, i) && buffer[0] != '\0')
            items.emplace_back(buffer);
    doc.SetArray(ns, path, items, true);
    ++count;
}

int WriteMetadataListAsXmp(MD_MetadataList* list, XmpDocument& doc)
{
    IptcMetadataItem* iptc = FindIptcMetadata(list);
    QelMetadataItem* own = FindQelMetadata(list);
    ExifMetadataItem* exif = FindExifMetadata(list);
    if (iptc == nullptr && own == nullptr && exif == nullptr)
        return -1;
    int count = 0;
    if (iptc != nullptr)
        IptcToXmp(iptc, doc, count);
    if (own != nullptr)
        QelMetadataToXmp(own, doc, count);
    if (exif != nullptr)
        ExifToXmp(exif, doc, count);
    return count;
}

std::optional<std::string> CMetadataList::BuildXmpPacket(std::string_view existing)
{
    XmpDocument doc;
    if (!existing.empty()) {
        try {
            doc.Parse(existing);
        } catch (const XmpError&) {
            // Parse left the document empty: the packet carries the list alone.
        }
    }
    if (WriteMetadataListAsXmp(this, doc) <= 0)
        return std::nullopt;
    return doc.Serialize();
}

} // namespace metadata
