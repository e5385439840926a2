#include "imaging/metadata/makernote/MakerNoteReader.h"

#include <cstring>

namespace metadata {

namespace {

constexpr WORD kSkippedTag = 0x0280;
constexpr WORD kMaxEntries = 200;

void PutWord(BYTE* p, WORD v, int order)
{
    if (order == LITTLE_ENDIAN_ORDER) {
        p[0] = BYTE(v);
        p[1] = BYTE(v >> 8);
    } else {
        p[0] = BYTE(v >> 8);
        p[1] = BYTE(v);
    }
}

void PutDword(BYTE* p, DWORD v, int order)
{
    if (order == LITTLE_ENDIAN_ORDER) {
        PutWord(p, WORD(v), order);
        PutWord(p + 2, WORD(v >> 16), order);
    } else {
        PutWord(p, WORD(v >> 16), order);
        PutWord(p + 2, WORD(v), order);
    }
}

bool PlausibleCount(WORD n) { return n != 0 && n <= kMaxEntries; }

// The value of a small entry as the formatters expect it (host order).
ExifMetadataItem* SmallEntry(const NoteBytes& note, std::uint64_t field, WORD tag, WORD type, std::uint64_t size,
                             int order)
{
    DWORD raw = 0;
    note.Dword(field, order, raw);
    if (type == TIFF_SHORT && size == 2) {
        WORD v = 0;
        note.Word(field, order, v);
        return ExifMetadataItem::ConstructFromData(tag, type, &v, 2);
    }
    if (type == TIFF_SHORT && size == 4) {
        WORD v[2] = {};
        note.Word(field, order, v[0]);
        note.Word(field + 2, order, v[1]);
        return ExifMetadataItem::ConstructFromData(tag, type, v, 4);
    }
    if (type == TIFF_BYTE || type == TIFF_UNDEFINED) {
        // Whatever the count, 4 bytes are held; in a big-endian note they come out reversed.
        return ExifMetadataItem::ConstructFromData(tag, type, &raw, 4);
    }
    if (type == TIFF_ASCII)
        return ExifMetadataItem::ConstructFromData(tag, type, note.Data() + field, std::ptrdiff_t(size));
    return ExifMetadataItem::ConstructFromData(tag, type, &raw, std::ptrdiff_t(size));
}

} // namespace

bool NoteBytes::Word(std::uint64_t offset, int order, WORD& out) const
{
    if (!Has(offset, 2))
        return false;
    const BYTE* p = m_data + offset;
    out = order == LITTLE_ENDIAN_ORDER ? WORD(p[0] | (p[1] << 8)) : WORD((p[0] << 8) | p[1]);
    return true;
}

bool NoteBytes::Dword(std::uint64_t offset, int order, DWORD& out) const
{
    WORD a = 0, b = 0;
    if (!Word(offset, order, a) || !Word(offset + 2, order, b))
        return false;
    out = order == LITTLE_ENDIAN_ORDER ? (DWORD(b) << 16) | a : (DWORD(a) << 16) | b;
    return true;
}

bool NoteBytes::StartsWith(std::uint64_t offset, const void* bytes, std::size_t n) const
{
    return Has(offset, n) && std::memcmp(m_data + offset, bytes, n) == 0;
}

bool ReadMakerNoteIfd(const BYTE* data, std::int64_t offsetBase, std::uint64_t ifdOffset, std::size_t length,
                      MakerNoteEntries& entries, int& byteOrder, bool strict)
{
    const NoteBytes note(data, length);
    WORD n = 0;
    if (!note.Word(ifdOffset, byteOrder, n))
        return false;
    if (!PlausibleCount(n)) {
        byteOrder = byteOrder == LITTLE_ENDIAN_ORDER ? BIG_ENDIAN_ORDER : LITTLE_ENDIAN_ORDER;
        note.Word(ifdOffset, byteOrder, n);
        if (!PlausibleCount(n))
            return false;
    }
    // The directory itself must lie inside the note.
    if (!note.Has(ifdOffset + 2, std::uint64_t(n) * 12))
        return false;
    for (WORD i = 0; i < n; ++i) {
        const std::uint64_t at = ifdOffset + 2 + std::uint64_t(i) * 12;
        WORD tag = 0, type = 0;
        DWORD count = 0, offset = 0;
        note.Word(at, byteOrder, tag);
        note.Word(at + 2, byteOrder, type);
        note.Dword(at + 4, byteOrder, count);
        note.Dword(at + 8, byteOrder, offset);
        if (type > TIFF_DOUBLE || type == 0 || tag == kSkippedTag)
            continue;
        const std::uint64_t size = std::uint64_t(TiffTypeSize(type)) * count;
        if (size <= 4) {
            entries.emplace_back(SmallEntry(note, at + 8, tag, type, size, byteOrder));
            continue;
        }
        // Offsets below the base or values reaching past the note are refused.
        const std::int64_t start = std::int64_t(offset) - offsetBase;
        if (start < 0 || !note.Has(std::uint64_t(start), size)) {
            if (strict)
                return false;
            continue;
        }
        entries.emplace_back(
            ExifMetadataItem::ConstructFromData(tag, type, data + start, static_cast<std::ptrdiff_t>(size)));
    }
    return true;
}

std::size_t WriteMakerNoteEntry(std::vector<BYTE>& block, const ExifMetadataItem& e, std::size_t entryPosition,
                                std::int64_t condensedBase, std::size_t dataPosition, int order)
{
    BYTE* p = block.data() + entryPosition;
    PutWord(p, e.tag, order);
    PutWord(p + 2, e.type, order);
    PutDword(p + 4, e.count, order);
    const std::uint64_t size = e.ValueSize();
    const BYTE* value = e.Bytes();
    if (size > 4) {
        PutDword(p + 8, DWORD(condensedBase + std::int64_t(dataPosition)), order);
        std::memcpy(block.data() + dataPosition, value, size);
        return size;
    }
    if (e.type == TIFF_SHORT && e.count == 1) {
        PutWord(p + 8, e.GetUnsignedAt(0) & 0xFFFF, order);
    } else if (e.type == TIFF_SHORT && e.count == 2) {
        PutWord(p + 8, WORD(e.GetUnsignedAt(0)), order);
        PutWord(p + 10, WORD(e.GetUnsignedAt(1)), order);
    } else if (e.type == TIFF_ASCII) {
        std::memcpy(p + 8, value, size);
    } else if (size != 0) {
        // BYTE and UNDEFINED values hold 4 bytes whatever their count.
        DWORD held = 0;
        std::memcpy(&held, value, (e.type == TIFF_BYTE || e.type == TIFF_UNDEFINED) ? 4 : size);
        PutDword(p + 8, held, order);
    }
    return 0;
}

bool BuildCondensedMakerNote(const BYTE* note, std::size_t noteLength, int byteOrder,
                             const std::vector<const ExifMetadataItem*>& entries, std::int64_t condensedBase,
                             std::size_t headerLength, std::vector<BYTE>& block)
{
    block.clear();
    if (entries.empty() || headerLength > noteLength || entries.size() > kMaxEntries)
        return false;
    std::uint64_t size = headerLength + 2 + 12 * std::uint64_t(entries.size());
    for (const ExifMetadataItem* e : entries)
        if (e->ValueSize() > 4)
            size += e->ValueSize();
    // The stored offsets are 32 bits; a note that large cannot have come from a picture.
    if (size > 0x7FFFFFFF)
        return false;
    block.assign(size, 0);
    std::memcpy(block.data(), note, headerLength);
    PutWord(block.data() + headerLength, WORD(entries.size()), byteOrder);
    std::size_t data = headerLength + 2 + 12 * entries.size();
    for (std::size_t i = 0; i < entries.size(); ++i)
        data += WriteMakerNoteEntry(block, *entries[i], headerLength + 2 + 12 * i, condensedBase, data, byteOrder);
    return true;
}

} // namespace metadata
