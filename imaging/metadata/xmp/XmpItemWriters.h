#pragma once
// Writing one EXIF, IPTC or own item into its mapping row's properties, as
// the save path does for the tables it is given and the lists it copies.

#include "imaging/metadata/exif/ExifEntry.h"
#include "imaging/metadata/iptc/IptcMetadata.h"
#include "imaging/metadata/iptc/QelMetadata.h"
#include "imaging/metadata/xmp/XmpDocument.h"
#include "imaging/metadata/xmp/XmpMapTables.h"

#include <functional>

namespace metadata {

// Finds another item of the table or list being written.
using ExifFinder = std::function<ExifMetadataItem*(WORD)>;
using IptcFinder = std::function<IptcMetadataItem*(DWORD)>;

void WriteExifItemToXmp(const ExifFinder& find, const ExifXmpMapEntry& row, const ExifMetadataItem& item,
                        XmpDocument& xmp);
// A release time without zone is given one here (the XMP's, else the
// machine's), so the item may change.
void WriteIptcItemToXmp(const IptcFinder& find, const IptcXmpMapEntry& row, IptcMetadataItem& item, XmpDocument& xmp);
void WriteQelItemToXmp(const QelXmpMapEntry& row, const QelMetadataItem& item, XmpDocument& xmp);

// The machine's offset from UTC now, in minutes east; 0 on a UTC machine.
int CurrentMachineOffset();

} // namespace metadata
