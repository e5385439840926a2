#include "catalogue/records/DBAssetRec.h"

void CDBAssetRec::CopyField(int field, const CDBAssetRec& from)
{
    using namespace AssetField;
    switch (field) {
    case FileTypeId: fileTypeId = from.fileTypeId; break;
    case FolderId: folderId = from.folderId; break;
    case Name: name = from.name; break;
    case Crc: crc = from.crc; break;
    case SortOrder: sortOrder = from.sortOrder; break;
    case IsReadOnly: isReadOnly = from.isReadOnly; break;
    case IsHidden: isHidden = from.isHidden; break;
    case HasAudio: hasAudio = from.hasAudio; break;
    case HasEmbeddedProfile: hasEmbeddedProfile = from.hasEmbeddedProfile; break;
    case Attributes: attributes = from.attributes; break;
    case Modified: modified = from.modified; break;
    case Created: created = from.created; break;
    case Accessed: accessed = from.accessed; break;
    case CatalogDate: catalogDate = from.catalogDate; break;
    case ExifDate: exifDate = from.exifDate; break;
    case LastScanComplete: lastScanComplete = from.lastScanComplete; break;
    case Size: size = from.size; break;
    case Width: width = from.width; break;
    case Height: height = from.height; break;
    case BitsPerPixel: bitsPerPixel = from.bitsPerPixel; break;
    case PageCount: pageCount = from.pageCount; break;
    case ImageType: imageType = from.imageType; break;
    case Caption: caption = from.caption; break;
    case Author: author = from.author; break;
    case Notes: notes = from.notes; break;
    case Rating: rating = from.rating; break;
    case HasExifScan: hasExifScan = from.hasExifScan; break;
    case CategoryCount: categoryCount = from.categoryCount; break;
    case HasCatalogMetadata: hasCatalogMetadata = from.hasCatalogMetadata; break;
    case Path: path = from.path; break;
    case RowCreated: rowCreated = from.rowCreated; break;
    case Tagged: tagged = from.tagged; break;
    case RawDate: rawDate = from.rawDate; break;
    case DevelopSettings: developSettings = from.developSettings; break;
    case DevelopSettingsUsed: developSettingsUsed = from.developSettingsUsed; break;
    case ThumbnailRotated: thumbnailRotated = from.thumbnailRotated; break;
    case EmbedPending: embedPending = from.embedPending; break;
    case CatalogScan: catalogScan = from.catalogScan; break;
    case Edited: edited = from.edited; break;
    case Developed: developed = from.developed; break;
    case Online: online = from.online; break;
    case CatalogChanged: catalogChanged = from.catalogChanged; break;
    case MetadataDirty: metadataDirty = from.metadataDirty; break;
    case Label: label = from.label; break;
    case KeywordCount: keywordCount = from.keywordCount; break;
    case CollectionCount: collectionCount = from.collectionCount; break;
    case LookupPending: lookupPending = from.lookupPending; break;
    case Snapshots: snapshots = from.snapshots; break;
    case Orphan: orphan = from.orphan; break;
    default: break;
    }
}
