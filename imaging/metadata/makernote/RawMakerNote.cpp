#include "imaging/metadata/makernote/RawMakerNote.h"

#include "imaging/metadata/exif/ExifValueText.h"
#include "imaging/metadata/model/MetadataKinds.h"
#include "imaging/metadata/model/MetadataList.h"

#include <cstring>

namespace metadata {
namespace {

constexpr WORD kTagPrivateData = 50740;
constexpr WORD kTagMake = 271;
constexpr WORD kTagModel = 272;
constexpr WORD kTagMakerNote = 37500;
constexpr WORD kEmbeddedJpeg = 46;
constexpr std::size_t kAdobeHeader = 10; // "Adobe", NUL and the block type

bool Starts(const BYTE* block, std::size_t length, const char* prefix, std::size_t n)
{
    return length >= n && std::memcmp(block, prefix, n) == 0;
}

DWORD Be32(const BYTE* p) { return DWORD(p[0]) << 24 | DWORD(p[1]) << 16 | DWORD(p[2]) << 8 | p[3]; }
WORD Be16(const BYTE* p) { return WORD(p[0] << 8 | p[1]); }

int OrderOf(const BYTE* mark) { return mark[0] == 'M' && mark[1] == 'M' ? BIG_ENDIAN_ORDER : LITTLE_ENDIAN_ORDER; }

std::optional<PrivateNote> NoteFromJpeg(const BYTE* jpeg, std::size_t length, const EmbeddedPictureOpener* opener)
{
    if (opener == nullptr)
        return std::nullopt;
    MD_MetadataList* list = opener->OpenMetadata(jpeg, length, u"embed.jpg");
    if (list == nullptr)
        return std::nullopt;
    std::optional<PrivateNote> out;
    const ExifMetadataItem* note = FindExifMetadata(list);
    while (note != nullptr && note->tag != kTagMakerNote)
        note = note->next;
    if (note != nullptr && note->Bytes() != nullptr) {
        out.emplace();
        out->note.assign(note->Bytes(), note->Bytes() + note->ValueSize());
        out->byteOrder = BIG_ENDIAN_ORDER;
        int offsets = 0;
        DWORD offset = 0;
        for (LONG i = 0; i < list->GetCount(); ++i) {
            MD_MetadataItem* item = list->GetItem(i);
            GUID kind{};
            item->GetType(&kind);
            const auto* blob = static_cast<const BYTE*>(item->GetData());
            if (kind == MD_TYPE_MAKERNOTE_OFFSET && blob != nullptr) {
                DWORD size = 0;
                std::memcpy(&size, blob, 4);
                if (size >= 4) {
                    std::memcpy(&offset, blob + 4, 4);
                    ++offsets;
                }
            }
            item->Release();
        }
        if (offsets == 1)
            out->offsetBase = offset;
    }
    list->Release();
    return out;
}

} // namespace

std::optional<PrivateNote> ParseMakNBlock(const BYTE* block, std::size_t length)
{
    if (!Starts(block, length, "Adobe\0MakN", kAdobeHeader) || length < kAdobeHeader + 4)
        return std::nullopt;
    const std::uint64_t count = Be32(block + kAdobeHeader);
    // The count covers byte order, offset and note, all behind the 14-byte header.
    if (count <= 6 || kAdobeHeader + 4 + count > length)
        return std::nullopt;
    const BYTE* p = block + kAdobeHeader + 4;
    PrivateNote out;
    out.byteOrder = OrderOf(p);
    out.offsetBase = Be32(p + 2);
    out.note.assign(p + 6, p + count);
    return out;
}

std::optional<PrivateNote> SplitPentaxPrivateData(const BYTE* block, std::size_t length)
{
    if (length <= 10 || !(Starts(block, length, "PENTAX \0", 8) || Starts(block, length, "SAMSUNG\0", 8)))
        return std::nullopt;
    PrivateNote out;
    out.byteOrder = OrderOf(block + 8);
    out.offsetBase = 4;
    out.note = {'A', 'O', 'C', 0};
    out.note.insert(out.note.end(), block + 8, block + length);
    return out;
}

std::optional<std::pair<const BYTE*, std::size_t>> FindEmbeddedJpegBlock(const BYTE* block, std::size_t length)
{
    if (!(Starts(block, length, "Adobe\0Pano", kAdobeHeader) || Starts(block, length, "Adobe\0CRW ", kAdobeHeader)) ||
        length < kAdobeHeader + 12)
        return std::nullopt;
    const BYTE* body = block + kAdobeHeader;
    const std::size_t bodyLength = length - kAdobeHeader;
    // The length field counts the bytes behind it.
    if (Be32(body) != bodyLength - 4)
        return std::nullopt;
    const WORD entries = Be16(body + 10);
    std::uint64_t pos = 12;
    for (WORD i = 0; i < entries; ++i) {
        if (pos + 8 > bodyLength)
            return std::nullopt;
        const WORD tag = Be16(body + pos), type = Be16(body + pos + 2);
        const std::uint64_t size = std::uint64_t(TiffTypeSize(type)) * Be32(body + pos + 4);
        pos += 8;
        if (size > bodyLength - pos)
            return std::nullopt;
        if (tag == kEmbeddedJpeg)
            return IsValidTiffType(type) ? std::optional(std::pair(body + pos, std::size_t(size))) : std::nullopt;
        pos += size;
    }
    return std::nullopt;
}

std::optional<PrivateNote> SplitDngPrivateData(const BYTE* block, std::size_t length,
                                               const EmbeddedPictureOpener* opener)
{
    if (auto note = ParseMakNBlock(block, length))
        return note;
    if (const auto jpeg = FindEmbeddedJpegBlock(block, length))
        return NoteFromJpeg(jpeg->first, jpeg->second, opener);
    return std::nullopt;
}

bool ExtractDngMakerNote(const ExifMetadata& exif, MakerNoteRows& rows, const TextModule* module, int* makerCode,
                         std::vector<BYTE>* outBlock, const EmbeddedPictureOpener* opener)
{
    const ExifMetadataItem* data = exif.FindItem(kTagPrivateData);
    const ExifMetadataItem* make = exif.FindItem(kTagMake);
    if (data == nullptr || make == nullptr || data->Bytes() == nullptr)
        return false;
    std::u16string makeText, modelText;
    FormatExifValue(*make, makeText, 32, module);
    if (const ExifMetadataItem* model = exif.FindItem(kTagModel))
        FormatExifValue(*model, modelText, 32, module);
    const BYTE* block = data->Bytes();
    const auto length = static_cast<std::size_t>(data->ValueSize());
    std::optional<PrivateNote> note;
    if (Starts(block, length, "Adobe\0", 6))
        note = SplitDngPrivateData(block, length, opener);
    else if (Starts(block, length, "PENTAX \0", 8) ||
             (Starts(block, length, "SAMSUNG\0", 8) && modelText.size() >= 10 &&
              std::equal(modelText.begin(), modelText.begin() + 10, u"SAMSUNG GX",
                         [](char16_t a, char16_t b) { return (a >= u'a' && a <= u'z' ? char16_t(a - 32) : a) == b; })))
        note = SplitPentaxPrivateData(block, length);
    if (!note || note->note.empty())
        return false;
    MakerNoteRequest r;
    r.exif = &exif;
    r.note = note->note.data();
    r.length = note->note.size();
    r.make = makeText;
    r.model = modelText;
    r.offsetBase = note->offsetBase;
    r.byteOrder = note->byteOrder;
    r.module = module;
    r.keep = true;
    std::vector<BYTE> condensed;
    const bool decoded = DecodeMakerNote(r, rows, makerCode, &condensed);
    if (decoded && outBlock != nullptr) {
        const bool useCondensed = !condensed.empty();
        const std::vector<BYTE>& body = useCondensed ? condensed : note->note;
        const int32_t header[2] = {note->byteOrder, useCondensed ? 0 : int32_t(note->offsetBase)};
        outBlock->assign(reinterpret_cast<const BYTE*>(header), reinterpret_cast<const BYTE*>(header) + 8);
        outBlock->insert(outBlock->end(), body.begin(), body.end());
    }
    return decoded;
}

} // namespace metadata
