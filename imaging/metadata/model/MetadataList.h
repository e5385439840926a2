#pragma once
// The system's metadata list and the finders every caller uses on any list,
// ours or a plug-in's. At most one item of a kind is in a list.

#include "imaging/metadata/exif/ExifMetadata.h"
#include "imaging/metadata/iptc/IptcMetadata.h"
#include "imaging/metadata/iptc/QelMetadata.h"
#include "imaging/metadata/media/MediaMetadata.h"
#include "imaging/metadata/model/MetadataInterfaces.h"
#include "imaging/metadata/model/MetadataItem.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace metadata {

class CMetadataList : public MD_MetadataList {
public:
    CMetadataList() = default;

    LONG GetCount() override { return static_cast<LONG>(m_items.size()); }
    MD_MetadataItem* GetItem(LONG index) override;
    LONG AddItem(MD_MetadataItem* item) override;
    void RemoveItemsOfType(const GUID& kind) override;
    void RemoveItem(LONG index) override;
    void Release() override;
    LONG AddRef() override { return ++m_refs; }

    // The list's IPTC, own and EXIF values written over existing XMP text
    // (empty for none; text that does not parse is dropped); nullopt when the
    // list has nothing to write. Throws XmpError when a value cannot be stored.
    std::optional<std::string> BuildXmpPacket(std::string_view existing);

    // The page's EXIF, IPTC and own tables: native values overlaid by the XMP
    // packet. With xmpOnly (the format keeps no native EXIF or IPTC) XMP values
    // replace native ones; includeExtended also reads our record-99 IPTC rows.
    // A packet that does not parse leaves the native tables and no own values.
    void ReadXmpMetadata(bool xmpOnly, std::unique_ptr<ExifMetadata>& outExif, std::unique_ptr<IptcMetadata>& outIptc,
                         std::unique_ptr<QelMetadata>& outQel, bool includeExtended);

    // A new list without the EXIF fields (and their IPTC and XMP twins), ready
    // for an encoder with the given abilities. In formats that keep metadata
    // only in XMP a removed coordinate leaves a marker, since the native value
    // cannot be taken out of the file. Null when no list can be made.
    CMetadataList* RemoveExifFields(bool xmpOnly, const ExifMetadata* exifFields, std::span<const DWORD> iptcKeys,
                                    std::span<const LONG> qelIds, bool keepExif, bool keepIptc, bool keepXmp);

protected:
    // Frees only the array: items are released by Release alone.
    ~CMetadataList() override = default;

private:
    std::vector<MD_MetadataItem*> m_items;
    LONG m_refs = 1;
};

ExifMetadataItem* FindExifMetadata(MD_MetadataList* list);
IptcMetadataItem* FindIptcMetadata(MD_MetadataList* list);
QelMetadataItem* FindQelMetadata(MD_MetadataList* list);
MediaMetadataItem* FindMediaMetadata(MD_MetadataList* list);

// Blob bytes of that kind and their length, or null.
const BYTE* FindBlob(MD_MetadataList* list, const GUID& kind, DWORD* length);
const BYTE* FindXmpPacket(MD_MetadataList* list, DWORD* length);
const BYTE* FindIccProfile(MD_MetadataList* list, DWORD* length);
const BYTE* FindAudioData(MD_MetadataList* list, DWORD* length);
const BYTE* FindTextData(MD_MetadataList* list, DWORD* length);
const BYTE* FindPageName(MD_MetadataList* list, DWORD* length);
// Null unless the record holds at least 12 bytes.
const ResolutionRecord* FindImageResolution(MD_MetadataList* list, DWORD* length);

// 0 without a list, -1 when the list holds no such item.
LONG GetReconcileFlag(MD_MetadataList* list);
bool HasItemOfType(MD_MetadataList* list, const GUID& kind);
// The first item of the kind, carrying a reference for the caller.
MD_MetadataItem* FindItemOfType(MD_MetadataList* list, const GUID& kind);
void MergeMissingKinds(MD_MetadataList* target, MD_MetadataList* source);

} // namespace metadata
