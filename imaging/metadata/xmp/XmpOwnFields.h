#pragma once
// Reading the system's own fields from a parsed XMP document.

#include "imaging/metadata/model/PayloadItems.h"
#include "imaging/metadata/xmp/XmpDocument.h"

namespace metadata {

// Reads one own field (1..16) or all (0) into the item's node chain. With a
// null item and something read, a new item is handed back that the caller
// owns. Missing, empty or malformed properties leave their field alone.
void XmpToQelMetadata(const XmpDocument* doc, CQelMetadataItem** item, LONG field);

} // namespace metadata
