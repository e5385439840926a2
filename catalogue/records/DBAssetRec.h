#pragma once
// One asset record of the catalogue as query results carry it, identified by
// its 64-bit record identifier, with the asset row's columns. Result
// collections own records of this class and its siblings and delete them
// through the virtual destructor.
//
// validMask says which columns hold known values and changedMask which of
// them must still reach the catalogue, both in the bit numbering of
// AssetField. Booleans of the row hold 1 (true), 0xFF (false) or 0 (unknown);
// times are FILETIME values.

#include "catalogue/records/DBFieldValue.h"
#include "catalogue/records/DBTimestamp.h"
#include "platform/text/CString.h"
#include "platform/types/WinTypes.h"

#include <optional>

// Bit numbers of the asset row's columns in validMask and changedMask.
namespace AssetField {
inline constexpr int FileTypeId = 0;
inline constexpr int FolderId = 1;
inline constexpr int Name = 2;
inline constexpr int Crc = 3;
inline constexpr int SortOrder = 4;
inline constexpr int IsReadOnly = 5;
inline constexpr int IsHidden = 6;
inline constexpr int HasAudio = 7;
inline constexpr int HasEmbeddedProfile = 8;
inline constexpr int Attributes = 9;
inline constexpr int Modified = 10;
inline constexpr int Created = 11;
inline constexpr int Accessed = 12;
inline constexpr int CatalogDate = 13;
inline constexpr int ExifDate = 14;
inline constexpr int LastScanComplete = 15;
inline constexpr int Size = 16;
inline constexpr int Width = 17;
inline constexpr int Height = 18;
inline constexpr int BitsPerPixel = 19;
inline constexpr int PageCount = 20;
inline constexpr int ImageType = 21;
inline constexpr int Caption = 22;
inline constexpr int Author = 23;
inline constexpr int Notes = 24;
inline constexpr int Rating = 25;
inline constexpr int HasExifScan = 26;
inline constexpr int CategoryCount = 27;
inline constexpr int HasCatalogMetadata = 28;
inline constexpr int Path = 30;
inline constexpr int RowCreated = 31;
inline constexpr int Tagged = 32;
inline constexpr int RawDate = 33;
inline constexpr int DevelopSettings = 34;
inline constexpr int DevelopSettingsUsed = 35;
inline constexpr int ThumbnailRotated = 36;
inline constexpr int EmbedPending = 37;
inline constexpr int CatalogScan = 38;
inline constexpr int Edited = 39;
inline constexpr int Developed = 40;
inline constexpr int Online = 41;
inline constexpr int CatalogChanged = 42;
inline constexpr int MetadataDirty = 43;
inline constexpr int Label = 44;
inline constexpr int KeywordCount = 45;
inline constexpr int CollectionCount = 46;
inline constexpr int LookupPending = 47;
inline constexpr int Snapshots = 48;
inline constexpr int Orphan = 49;
inline constexpr int ReservedBool1 = 57;   // to 59
inline constexpr int ReservedMemo = 60;
inline constexpr int ReservedInt1 = 61;    // to 63

constexpr ULONGLONG Bit(int field) noexcept
{
    return ULONGLONG{1} << field;
}
} // namespace AssetField

class CDBAssetRec {
public:
    explicit CDBAssetRec(LONGLONG recordId = 0) : m_recordId(recordId) {}
    CDBAssetRec(const CDBAssetRec&) = default;
    CDBAssetRec& operator=(const CDBAssetRec&) = default;
    virtual ~CDBAssetRec() = default;

    LONGLONG GetRecordId() const noexcept { return m_recordId; }

    // The extended values, made on first use.
    CDBFieldValueRecMap& GetFieldValues()
    {
        if (!fieldValues)
            fieldValues.emplace();
        return *fieldValues;
    }

    // Copies one column (by its bit number) from another row; the masks stay.
    void CopyField(int field, const CDBAssetRec& from);

    bool IsValid(int field) const noexcept { return (validMask & AssetField::Bit(field)) != 0; }
    // The column now holds a known value; with changed it must reach the catalogue.
    void MarkValid(int field, bool changed) noexcept
    {
        validMask |= AssetField::Bit(field);
        if (changed)
            changedMask |= AssetField::Bit(field);
    }

    LONG assetId = 0;
    LONG fileTypeId = 0;
    LONG folderId = 0;
    CString name;
    DWORD crc = 0;
    LONG sortOrder = 0;
    BYTE isReadOnly = 0;
    BYTE isHidden = 0;
    BYTE hasAudio = 0;
    BYTE hasEmbeddedProfile = 0;
    DWORD attributes = 0;
    FILETIME modified{};
    FILETIME created{};
    FILETIME accessed{};
    FILETIME catalogDate{};
    FILETIME exifDate{};
    FILETIME lastScanComplete{};
    double size = 0;
    LONG width = 0;
    LONG height = 0;
    LONG bitsPerPixel = 0;
    LONG pageCount = 0;
    LONG imageType = 0;
    CString caption;
    CString author;
    CString notes;
    LONG rating = 0;
    BYTE hasExifScan = 0;
    LONG categoryCount = 0;
    LONG keywordCount = 0;
    LONG collectionCount = 0;
    BYTE hasCatalogMetadata = 0;
    CString path;
    FILETIME rowCreated{};
    BYTE tagged = 0;
    FILETIME rawDate{};
    CString developSettings;
    BYTE developSettingsUsed = 0;
    BYTE thumbnailRotated = 0;
    BYTE embedPending = 0;
    BYTE catalogScan = 0;
    BYTE edited = 0;
    BYTE developed = 0;
    BYTE online = 0;
    FILETIME catalogChanged{};
    LONG metadataDirty = 0;
    CString label;
    BYTE lookupPending = 0;
    CString snapshots;
    BYTE orphan = 0;
    // The reserved columns, carried unchanged.
    BYTE reservedBool[3] = {};
    CString reservedMemo;
    LONG reservedInt[3] = {};
    // The row's change stamp when it was read or written last.
    CDBTimestamp ts;

    ULONGLONG validMask = 0;
    ULONGLONG changedMask = 0;
    // The file's last-write time in UTC, read from the file system; not a column.
    FILETIME modifiedUtc{};
    // Set by the catalogue when a load of this row failed.
    LONG error = 0;
    // Empty until the first extended value is stored.
    std::optional<CDBFieldValueRecMap> fieldValues;

private:
    LONGLONG m_recordId;
};
