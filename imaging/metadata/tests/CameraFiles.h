#pragma once
// Real camera pictures for the metadata tests: the small JPEGs of tests/data
// (their origin and licence are in tests/data/README.md) and the metadata
// segments our readers take from such a file. Only the walk down to the maker
// note is done here; the note itself is left to the reader under test.

#include "imaging/metadata/exif/ExifMetadata.h"
#include "imaging/metadata/makernote/MakerNoteDecoder.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace metadata::testing {

struct CameraFile {
    std::filesystem::path path;
    std::vector<BYTE> tiff; // the EXIF block, from its byte-order mark
    int byteOrder = LITTLE_ENDIAN_ORDER;
    std::string make;
    std::string model;
    std::uint64_t makerNoteOffset = 0; // within the EXIF block
    std::vector<BYTE> makerNote;       // empty without one
    std::string xmp;                   // the XMP packet, empty without one

    // Make, Model and MakerNote as the EXIF table a decoder delivers.
    std::unique_ptr<ExifMetadata> ExifTable() const;
    // A request for the maker note, offsets counted as the file counts them.
    MakerNoteRequest NoteRequest(const ExifMetadata& exif, const TextModule* module) const;
};

// Null when the file cannot be read or is not a JPEG.
std::optional<CameraFile> ReadCameraFile(const std::filesystem::path& file);

// The JPEGs of tests/data, sorted by name.
std::vector<std::filesystem::path> CameraFixtures();

// Those and the photographs of the photograph folder (imaging/testing).
std::vector<std::filesystem::path> RealPictures();

// The maker notes of those pictures, to seed the mutation loops.
struct NoteSeed {
    NoteSeed(std::vector<BYTE> note, std::u16string make, std::u16string model = {}, std::int64_t offsetBase = 0)
        : note(std::move(note)), make(std::move(make)), model(std::move(model)), offsetBase(offsetBase)
    {
    }
    std::vector<BYTE> note;
    std::u16string make;
    std::u16string model;
    std::int64_t offsetBase;
};
std::vector<NoteSeed> RealMakerNoteSeeds();

} // namespace metadata::testing
