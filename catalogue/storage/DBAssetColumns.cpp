#include "catalogue/storage/DBAssetColumns.h"

#include "catalogue/storage/DBTableBase.h"
#include "catalogue/storage/DBTimeColumn.h"
#include "platform/text/Utf.h"
#include "platform/xbase/Errors.h"

#include <cstdint>
#include <type_traits>

namespace {

// A record field named by a member pointer, or by a function for the elements
// of the reserved arrays.
template <auto Field>
auto& Ref(CDBAssetRec& rec) {
    if constexpr (std::is_member_object_pointer_v<decltype(Field)>)
        return rec.*Field;
    else
        return Field(rec);
}

template <auto Field>
const auto& Ref(const CDBAssetRec& rec) {
    return Ref<Field>(const_cast<CDBAssetRec&>(rec));
}

template <int I>
BYTE& ReservedBool(CDBAssetRec& rec) { return rec.reservedBool[I]; }
template <int I>
LONG& ReservedInt(CDBAssetRec& rec) { return rec.reservedInt[I]; }
CString& ReservedMemo(CDBAssetRec& rec) { return rec.reservedMemo; }

// Whole numbers: identifiers kept as doubles and 32-bit columns. Unsigned
// fields (checksum, attribute word) use the sign bit of their 32-bit column.
template <auto Field>
void ReadNumber(const CDBTableBase& table, const char* column, CDBAssetRec& rec) {
    auto& field = Ref<Field>(rec);
    field = static_cast<std::remove_reference_t<decltype(field)>>(table.ReadInt64(column));
}
template <auto Field>
int WriteNumber(CDBTableBase& table, const char* column, const CDBAssetRec& rec) {
    const auto value = Ref<Field>(rec);
    const std::int64_t stored = std::is_unsigned_v<decltype(value)> ? std::int32_t(value) : std::int64_t(value);
    return table.GetData()->setInt64(column, stored);
}

template <auto Field>
void ReadSize(const CDBTableBase& table, const char* column, CDBAssetRec& rec) {
    Ref<Field>(rec) = table.GetData()->number(column);
}
template <auto Field>
int WriteSize(CDBTableBase& table, const char* column, const CDBAssetRec& rec) {
    return table.GetData()->setNumber(column, Ref<Field>(rec));
}

template <auto Field>
void ReadFlag(const CDBTableBase& table, const char* column, CDBAssetRec& rec) {
    Ref<Field>(rec) = table.ReadFlag(column);
}
template <auto Field>
int WriteFlag(CDBTableBase& table, const char* column, const CDBAssetRec& rec) {
    return table.GetData()->setInt64(column, CDBTableBase::FlagToColumn(Ref<Field>(rec)));
}

// TAGGED keeps 1 for tagged and 0 for anything else, which reads as not set.
void ReadTagged(const CDBTableBase& table, const char* column, CDBAssetRec& rec) {
    rec.tagged = table.ReadInt64(column) == 1 ? 1 : 255;
}
int WriteTagged(CDBTableBase& table, const char* column, const CDBAssetRec& rec) {
    return table.GetData()->setInt64(column, rec.tagged == 1 ? 1 : 0);
}

template <auto Field>
void ReadTime(const CDBTableBase& table, const char* column, CDBAssetRec& rec) {
    table.ReadTimestamp(column).GetFileTime(Ref<Field>(rec));
}
template <auto Field>
int WriteTime(CDBTableBase& table, const char* column, const CDBAssetRec& rec) {
    return table.GetData()->setDateTime(column, ToDateTime(CDBTimestamp(Ref<Field>(rec))));
}

template <auto Field>
void ReadText(const CDBTableBase& table, const char* column, CDBAssetRec& rec) {
    Ref<Field>(rec) = table.ReadText(column);
}
template <auto Field>
int WriteText(CDBTableBase& table, const char* column, const CDBAssetRec& rec) {
    return table.GetData()->setText(column, text::ToUtf8(Ref<Field>(rec).AsView()));
}

template <auto Field>
void ReadMemo(const CDBTableBase& table, const char* column, CDBAssetRec& rec) {
    Ref<Field>(rec) = table.ReadLongText(column);
}
template <auto Field>
int WriteMemo(CDBTableBase& table, const char* column, const CDBAssetRec& rec) {
    return table.GetData()->setMemo(column, text::ToUtf8(Ref<Field>(rec).AsView()));
}

template <auto Field>
constexpr DBAssetColumn Number(int bit, const char* name) { return {bit, name, &ReadNumber<Field>, &WriteNumber<Field>}; }
template <auto Field>
constexpr DBAssetColumn Flag(int bit, const char* name) { return {bit, name, &ReadFlag<Field>, &WriteFlag<Field>}; }
template <auto Field>
constexpr DBAssetColumn Time(int bit, const char* name) { return {bit, name, &ReadTime<Field>, &WriteTime<Field>}; }
template <auto Field>
constexpr DBAssetColumn Text(int bit, const char* name) { return {bit, name, &ReadText<Field>, &WriteText<Field>}; }
template <auto Field>
constexpr DBAssetColumn Memo(int bit, const char* name) { return {bit, name, &ReadMemo<Field>, &WriteMemo<Field>}; }

using R = CDBAssetRec;
namespace F = AssetField;

constexpr DBAssetColumn kColumns[] = {
    Number<&R::fileTypeId>(F::FileTypeId, "FILE_TP_ID"),
    Number<&R::folderId>(F::FolderId, "FOLDER_ID"),
    Text<&R::name>(F::Name, "NAME"),
    Number<&R::crc>(F::Crc, "CRC"),
    Number<&R::sortOrder>(F::SortOrder, "SORT_ORDER"),
    Flag<&R::isReadOnly>(F::IsReadOnly, "ISREADONLY"),
    Flag<&R::isHidden>(F::IsHidden, "ISHIDDEN"),
    Flag<&R::hasAudio>(F::HasAudio, "HASASAUDIO"),
    Flag<&R::hasEmbeddedProfile>(F::HasEmbeddedProfile, "HASEMCPROF"),
    Number<&R::attributes>(F::Attributes, "ATTRS"),
    Time<&R::modified>(F::Modified, "FTMODIFIED"),
    Time<&R::created>(F::Created, "FTCREATED"),
    Time<&R::accessed>(F::Accessed, "FTACCESSED"),
    Time<&R::catalogDate>(F::CatalogDate, "QELDATE"),
    Time<&R::exifDate>(F::ExifDate, "EXIFDATE"),
    Time<&R::lastScanComplete>(F::LastScanComplete, "LMTSCNCMPL"),
    {F::Size, "SIZE", &ReadSize<&R::size>, &WriteSize<&R::size>},
    Number<&R::width>(F::Width, "WIDTH"),
    Number<&R::height>(F::Height, "HEIGHT"),
    Number<&R::bitsPerPixel>(F::BitsPerPixel, "BPP"),
    Number<&R::pageCount>(F::PageCount, "NUM_PAGES"),
    Number<&R::imageType>(F::ImageType, "IMAGE_TYPE"),
    Memo<&R::caption>(F::Caption, "CAPTION"),
    Text<&R::author>(F::Author, "AUTHOR"),
    Memo<&R::notes>(F::Notes, "NOTES"),
    Number<&R::rating>(F::Rating, "RATING"),
    Flag<&R::hasExifScan>(F::HasExifScan, "HASEXIFSCN"),
    Time<&R::rowCreated>(F::RowCreated, "RECCREDATE"),
    {F::Tagged, "TAGGED", &ReadTagged, &WriteTagged},
    Time<&R::rawDate>(F::RawDate, "RAWDATE"),
    Memo<&R::developSettings>(F::DevelopSettings, "RPP"),
    Flag<&R::developSettingsUsed>(F::DevelopSettingsUsed, "RPPUSED"),
    Flag<&R::thumbnailRotated>(F::ThumbnailRotated, "ISTHMBROT"),
    Flag<&R::embedPending>(F::EmbedPending, "QELDBUPOFF"),
    Flag<&R::catalogScan>(F::CatalogScan, "HASQELDBSC"),
    Flag<&R::edited>(F::Edited, "IMGEDITED"),
    Flag<&R::developed>(F::Developed, "DEVELOPED"),
    Flag<&R::online>(F::Online, "QELONLINE"),
    Time<&R::catalogChanged>(F::CatalogChanged, "QELDBLMT"),
    Number<&R::metadataDirty>(F::MetadataDirty, "MDDIRTY"),
    Text<&R::label>(F::Label, "LABEL"),
    Flag<&R::lookupPending>(F::LookupPending, "GEOLUNDONE"),
    Memo<&R::snapshots>(F::Snapshots, "SNAPSHOTS"),
    Flag<&R::orphan>(F::Orphan, "ISORPHAN"),
    Flag<&ReservedBool<0>>(F::ReservedBool1, "RSVDBOOL1"),
    Flag<&ReservedBool<1>>(F::ReservedBool1 + 1, "RSVDBOOL2"),
    Flag<&ReservedBool<2>>(F::ReservedBool1 + 2, "RSVDBOOL3"),
    Memo<&ReservedMemo>(F::ReservedMemo, "RSVDMEMO1"),
    Number<&ReservedInt<0>>(F::ReservedInt1, "RSVDINT1"),
    Number<&ReservedInt<1>>(F::ReservedInt1 + 1, "RSVDINT2"),
    Number<&ReservedInt<2>>(F::ReservedInt1 + 2, "RSVDINT3"),
};

constexpr ULONGLONG MaskOf(std::span<const DBAssetColumn> columns) {
    ULONGLONG mask = 0;
    for (const DBAssetColumn& c : columns)
        mask |= AssetField::Bit(c.bit);
    return mask;
}

} // namespace

namespace dbasset {

std::span<const DBAssetColumn> Columns() { return kColumns; }

ULONGLONG ColumnMask() { return MaskOf(kColumns); }

void ReadColumns(const CDBTableBase& table, ULONGLONG mask, CDBAssetRec& rec) {
    for (const DBAssetColumn& c : kColumns)
        if (mask & AssetField::Bit(c.bit))
            c.read(table, c.name, rec);
}

int WriteColumns(CDBTableBase& table, ULONGLONG mask, const CDBAssetRec& rec) {
    for (const DBAssetColumn& c : kColumns)
        if (mask & AssetField::Bit(c.bit))
            if (const int code = c.write(table, c.name, rec); code != xb::kSuccess)
                return code;
    return xb::kSuccess;
}

} // namespace dbasset
