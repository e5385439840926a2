#include "core/geolookup/LocationLookupEntries.h"

#include "catalogue/data/DataManager.h"
#include "catalogue/data/MetadataValue.h"
#include "catalogue/entries/DirEntry.h"
#include "catalogue/entries/DirRefTable.h"

#include <cstring>
#include <string_view>

namespace {

bool ReadText(CDirEntry& entry, int field, CString& text)
{
    MetadataValue value;
    if (!entry.GetMetadataValue(field, &value, 1, 0))
        return false;
    value.GetDisplayString(text);
    return !text.IsEmpty();
}

// +1 for the positive reference letter, -1 for the negative one. Anything
// else is refused: a missing or garbled reference must not put a picture on
// the wrong side of the equator or of the prime meridian.
bool ReadReferenceSign(CDirEntry& entry, int field, const char* positive, const char* negative, int& sign)
{
    MetadataValue value;
    if (!entry.GetMetadataValue(field, &value, 1, 0))
        return false;
    MetadataTextA reference;
    value.GetTextA(reference);
    if (reference.type != MetadataTextA::kText)
        return false;
    if (std::strcmp(reference.text, positive) == 0)
        sign = 1;
    else if (std::strcmp(reference.text, negative) == 0)
        sign = -1;
    else
        return false;
    return true;
}

void ParseCoordinate(metadata::GpsCoordinate& coordinate, const CString& text, int sign)
{
    const std::u16string_view view(text.GetString(), static_cast<std::size_t>(text.GetLength()));
    metadata::ParseGpsCoordinate(coordinate, view, view.size(), sign);
}

} // namespace

DirEntryRefCountPtr FindEntryByAssetId(const CDirRefTable& entries, LONG assetId)
{
    for (const DirEntryRefCountPtr& entry : entries) {
        if (entry && entry->GetAssetID() == assetId)
            return entry;
    }
    return DirEntryRefCountPtr();
}

BOOL ReadGpsPosition(const DirEntryRefCountPtr& entry, GpsPosition& position)
{
    if (!entry)
        return FALSE;
    CString latitude, longitude;
    int latitudeSign = 0, longitudeSign = 0;
    if (!ReadText(*entry, kFieldGpsLatitude, latitude) || !ReadText(*entry, kFieldGpsLongitude, longitude) ||
        !ReadReferenceSign(*entry, kFieldGpsLatitudeRef, "N", "S", latitudeSign) ||
        !ReadReferenceSign(*entry, kFieldGpsLongitudeRef, "E", "W", longitudeSign))
        return FALSE;
    ParseCoordinate(position.latitude, latitude, latitudeSign);
    ParseCoordinate(position.longitude, longitude, longitudeSign);
    return TRUE;
}

void StoreLookupField(const DirEntryRefCountPtr& entry, int field, const CString& text,
                      std::vector<int>& changedFields)
{
    if (!entry || text.IsEmpty() || entry->GetDataManager() == nullptr)
        return;
    const MetadataFieldDef* definition = entry->GetDataManager()->GetMetadataFieldDefs().Find(field);
    if (definition == nullptr)
        return;
    MetadataValue value;
    value.SetString(*definition, text);
    entry->SetMetadataValue(field, &value, 1, 0);
    changedFields.push_back(field);
}
