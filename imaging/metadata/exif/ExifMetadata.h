#pragma once
// All EXIF, TIFF and GPS entries of a picture page, in ascending tag order.

#include "imaging/metadata/exif/ExifEntry.h"
#include "imaging/metadata/model/EntryTable.h"

namespace metadata {

class ExifMetadata : public EntryTable<ExifMetadataItem> {
public:
    using EntryTable::EntryTable;
};

} // namespace metadata
