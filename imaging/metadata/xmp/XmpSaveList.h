#pragma once
// The metadata list handed to an encoder when a picture is saved: one merged
// XMP packet plus native EXIF and IPTC copies where the format keeps them,
// with the EXIF and IPTC twins brought into line.

#include "imaging/metadata/exif/ExifMetadata.h"
#include "imaging/metadata/iptc/IptcMetadata.h"
#include "imaging/metadata/iptc/QelMetadata.h"
#include "imaging/metadata/model/MetadataList.h"
#include "imaging/metadata/xmp/XmpDocument.h"

namespace metadata {

struct SaveMetadataOptions {
    bool xmpOnly = false;  // the format has no native EXIF or IPTC writer
    bool keepExif = false; // the encoder stores native EXIF
    bool keepIptc = false;
    bool keepXmp = false;
    bool removeTransient = false; // drop our working properties (edit flags, develop settings, markers)
    bool reparse = false;         // re-derive the native copies from the merged XMP
    bool removeSnapshots = false;
};

// A new list (one reference, the caller's) from the picture's present list
// (may be null) and the tables to write (each may be null). An encoder that
// keeps no XMP still receives the native copies it can store.
CMetadataList* BuildSaveMetadataList(MD_MetadataList* source, const SaveMetadataOptions& options,
                                     const ExifMetadata* exif, IptcMetadata* iptc, const QelMetadata* qel);

// Every own item that has a mapping row, into the XMP.
void WriteQelTableToXmp(const QelMetadata& qel, XmpDocument& xmp);

} // namespace metadata
