#pragma once
// Description, copyright, author and the two creation dates are stored both
// in EXIF and in IPTC. When one side is saved the other is brought into line.
// Each rule may create a missing item and hand it back through its pointer;
// it returns 1 when it changed or created something, else 0.
//
// EXIF text is in the legacy code page and IPTC text UTF-8: texts are
// converted at this boundary and compared converted, so non-ASCII values
// survive the trip in both directions.

#include "imaging/metadata/exif/ExifEntry.h"
#include "imaging/metadata/iptc/IptcMetadata.h"
#include "imaging/metadata/xmp/XmpMapTables.h"

namespace metadata {

int ReconcileTextPair(bool preferIptc, ExifMetadataItem*& exif, IptcMetadataItem*& iptc, const ExifIptcPair& pair);
int ReconcileArtistPair(bool preferIptc, ExifMetadataItem*& exif, IptcMetadataItem*& iptc, const ExifIptcPair& pair);
int ReconcileDatePair(bool preferIptc, ExifMetadataItem*& exifDate, ExifMetadataItem* exifSubSeconds,
                      IptcMetadataItem*& iptcDate, IptcMetadataItem*& iptcTime, const ExifIptcPair& pair);

// The EXIF text as UTF-8 and back.
std::string ExifTextAsUtf8(const ExifMetadataItem& item);
void SetExifTextFromUtf8(ExifMetadataItem& item, std::string_view utf8);

} // namespace metadata
