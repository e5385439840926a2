#include "imaging/metadata/tests/CameraFiles.h"

#include "imaging/metadata/exif/ExifTags.h"
#include "imaging/testing/Photographs.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace metadata::testing {
namespace {

namespace fs = std::filesystem;

constexpr WORD kTagExifIfd = 0x8769;
constexpr WORD kTagMakerNote = 0x927C;
constexpr char kExifHeader[] = "Exif\0\0";
constexpr char kXmpHeader[] = "http://ns.adobe.com/xap/1.0/";

// One directory entry: its value's place and size within the EXIF block.
struct IfdEntry {
    WORD type = 0;
    DWORD count = 0;
    std::uint64_t valueOffset = 0;
    std::uint64_t size = 0;
};

std::optional<IfdEntry> FindIfdEntry(const NoteBytes& tiff, int order, std::uint64_t ifd, WORD tag)
{
    WORD n = 0;
    if (!tiff.Word(ifd, order, n))
        return std::nullopt;
    for (WORD i = 0; i < n; ++i) {
        const std::uint64_t at = ifd + 2 + std::uint64_t(i) * 12;
        WORD entryTag = 0;
        IfdEntry e;
        DWORD offset = 0;
        if (!tiff.Word(at, order, entryTag) || !tiff.Word(at + 2, order, e.type) ||
            !tiff.Dword(at + 4, order, e.count) || !tiff.Dword(at + 8, order, offset))
            return std::nullopt;
        if (entryTag != tag)
            continue;
        e.size = std::uint64_t(TiffTypeSize(e.type)) * e.count;
        e.valueOffset = e.size <= 4 ? at + 8 : offset;
        if (!tiff.Has(e.valueOffset, e.size))
            return std::nullopt;
        return e;
    }
    return std::nullopt;
}

std::string AsciiValue(const NoteBytes& tiff, int order, std::uint64_t ifd, WORD tag)
{
    const auto e = FindIfdEntry(tiff, order, ifd, tag);
    if (!e || e->type != TIFF_ASCII)
        return {};
    const auto* text = reinterpret_cast<const char*>(tiff.Data() + e->valueOffset);
    return std::string(text, strnlen(text, e->size));
}

void ReadExifBlock(CameraFile& file)
{
    const NoteBytes tiff(file.tiff.data(), file.tiff.size());
    file.byteOrder = tiff.StartsWith(0, "MM", 2) ? BIG_ENDIAN_ORDER : LITTLE_ENDIAN_ORDER;
    DWORD ifd0 = 0;
    if (!tiff.Dword(4, file.byteOrder, ifd0))
        return;
    file.make = AsciiValue(tiff, file.byteOrder, ifd0, tags::Make);
    file.model = AsciiValue(tiff, file.byteOrder, ifd0, tags::Model);
    const auto exifIfd = FindIfdEntry(tiff, file.byteOrder, ifd0, kTagExifIfd);
    DWORD exifOffset = 0;
    if (!exifIfd || !tiff.Dword(exifIfd->valueOffset, file.byteOrder, exifOffset))
        return;
    if (const auto note = FindIfdEntry(tiff, file.byteOrder, exifOffset, kTagMakerNote)) {
        file.makerNoteOffset = note->valueOffset;
        const auto begin = file.tiff.begin() + std::ptrdiff_t(note->valueOffset);
        file.makerNote.assign(begin, begin + std::ptrdiff_t(note->size));
    }
}

ExifMetadataItem* AsciiItem(WORD tag, const std::string& text)
{
    auto* item = new ExifMetadataItem(tag, TIFF_ASCII);
    item->SetRaw(TIFF_ASCII, text.c_str(), DWORD(text.size() + 1));
    return item;
}

} // namespace

std::unique_ptr<ExifMetadata> CameraFile::ExifTable() const
{
    auto exif = std::make_unique<ExifMetadata>();
    exif->InsertSorted(AsciiItem(tags::Make, make));
    exif->InsertSorted(AsciiItem(tags::Model, model));
    auto* note = new ExifMetadataItem(kTagMakerNote, TIFF_UNDEFINED);
    note->SetRaw(TIFF_UNDEFINED, makerNote.data(), DWORD(makerNote.size()));
    exif->InsertSorted(note);
    return exif;
}

MakerNoteRequest CameraFile::NoteRequest(const ExifMetadata& exif, const TextModule* module) const
{
    MakerNoteRequest r;
    r.module = module;
    // The note's offsets count from the EXIF block's byte-order mark.
    r.offsetBase = std::int64_t(makerNoteOffset);
    r.byteOrder = byteOrder;
    r.keep = true;
    r.exif = &exif;
    return r;
}

std::optional<CameraFile> ReadCameraFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<BYTE> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const NoteBytes jpeg(bytes.data(), bytes.size());
    if (!jpeg.StartsWith(0, "\xFF\xD8", 2))
        return std::nullopt;
    CameraFile file;
    file.path = path;
    // Segments up to the start of the scan; each length counts itself.
    for (std::uint64_t at = 2; jpeg.Has(at, 4) && bytes[at] == 0xFF && bytes[at + 1] != 0xDA;) {
        WORD length = 0;
        jpeg.Word(at + 2, BIG_ENDIAN_ORDER, length);
        const std::uint64_t body = at + 4;
        const std::uint64_t size = length < 2 ? 0 : length - 2u;
        if (length < 2 || !jpeg.Has(body, size))
            break;
        const bool app1 = bytes[at + 1] == 0xE1;
        const BYTE* data = bytes.data() + body;
        if (app1 && file.tiff.empty() && jpeg.StartsWith(body, kExifHeader, 6)) {
            file.tiff.assign(data + 6, data + size);
            ReadExifBlock(file);
        } else if (app1 && file.xmp.empty() && jpeg.StartsWith(body, kXmpHeader, sizeof kXmpHeader)) {
            file.xmp.assign(reinterpret_cast<const char*>(data) + sizeof kXmpHeader, size - sizeof kXmpHeader);
        }
        at = body + size;
    }
    return file;
}

std::vector<fs::path> CameraFixtures()
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(KORVANE_METADATA_TEST_DATA))
        if (entry.path().extension() == ".jpg")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<fs::path> RealPictures()
{
    std::vector<fs::path> paths = CameraFixtures();
    for (const fs::path& photograph : testsupport::Photographs())
        paths.push_back(photograph);
    return paths;
}

std::vector<NoteSeed> RealMakerNoteSeeds()
{
    std::vector<NoteSeed> seeds;
    for (const fs::path& path : CameraFixtures())
        if (const auto file = ReadCameraFile(path); file && !file->makerNote.empty())
            seeds.push_back({file->makerNote, std::u16string(file->make.begin(), file->make.end()),
                             std::u16string(file->model.begin(), file->model.end()),
                             std::int64_t(file->makerNoteOffset)});
    return seeds;
}

} // namespace metadata::testing
