#pragma once
// What a location look-up worker does with the pictures it looks up: find one
// by the asset identifier the service answers with, read its GPS position for
// the request, and store the place names of the answer in its catalogue
// fields. All of it runs on the worker's thread.

#include "catalogue/entries/DirEntryRefCountPtr.h"
#include "imaging/metadata/gps/GpsCoordinate.h"
#include "platform/text/CString.h"
#include "platform/types/WinTypes.h"

#include <vector>

class CDirRefTable;

// Catalogue fields of the GPS position (the EXIF GPS tags 1 to 4).
inline constexpr int kFieldGpsLatitudeRef = 141;
inline constexpr int kFieldGpsLatitude = 142;
inline constexpr int kFieldGpsLongitudeRef = 143;
inline constexpr int kFieldGpsLongitude = 144;

// Catalogue fields that receive the answer, with the service's names for them.
inline constexpr int kFieldRegion2 = 496;     // "admin2code"
inline constexpr int kFieldPlace = 497;       // "location"
inline constexpr int kFieldRegion1 = 498;     // "admin1code"
inline constexpr int kFieldCountryCode = 499; // "cc"
inline constexpr int kFieldCountry = 500;     // "country"

struct GpsPosition {
    metadata::GpsCoordinate latitude;
    metadata::GpsCoordinate longitude;
};

// The first entry, in table order, whose asset identifier is the given one;
// an empty handle when there is none.
DirEntryRefCountPtr FindEntryByAssetId(const CDirRefTable& entries, LONG assetId);

// Non-zero when the entry has a latitude and a longitude, both not empty, and
// the references "N" or "S" and "E" or "W"; only then is the position filled.
BOOL ReadGpsPosition(const DirEntryRefCountPtr& entry, GpsPosition& position);

// Writes a non-empty text into the field when the entry's catalogue defines
// the field, and adds the field number to the changed fields.
void StoreLookupField(const DirEntryRefCountPtr& entry, int field, const CString& text,
                      std::vector<int>& changedFields);
