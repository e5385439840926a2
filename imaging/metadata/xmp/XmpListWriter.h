#pragma once
// Writing the payloads of a metadata list into an XMP document, each value to
// the property the list-level format gives it. `count` grows by one for every
// property or structure written.

#include "imaging/metadata/exif/ExifEntry.h"
#include "imaging/metadata/iptc/IptcMetadata.h"
#include "imaging/metadata/iptc/QelMetadata.h"
#include "imaging/metadata/model/MetadataInterfaces.h"
#include "imaging/metadata/xmp/XmpDocument.h"

namespace metadata {

void IptcToXmp(const IptcMetadataItem* chain, XmpDocument& doc, int& count);
void QelMetadataToXmp(const QelMetadataItem* chain, XmpDocument& doc, int& count);
// The chain is also searched for the GPS reference letters.
void ExifToXmp(ExifMetadataItem* chain, XmpDocument& doc, int& count);

void WriteSnapshotsAsXmp(const QelMetadataItem& node, XmpDocument& doc, int& count);
void WriteExifTextProperty(const ExifMetadataItem& entry, const char* ns, const char* path, XmpDocument& doc,
                           int& count);
void WriteExifNumberProperty(const ExifMetadataItem& entry, const char* ns, const char* path, XmpDocument& doc,
                             int& count);
void WriteExifArrayProperty(const ExifMetadataItem& entry, const char* ns, const char* path, XmpDocument& doc,
                            int& count);

// Writes the list's IPTC, own and EXIF payloads in that order; the number of
// properties written, or -1 when the list holds none of the three.
int WriteMetadataListAsXmp(MD_MetadataList* list, XmpDocument& doc);

} // namespace metadata
