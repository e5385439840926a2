#pragma once
// Reading one maker-note directory and writing the condensed note that the
// catalogue stores. Notes come from picture files and are untrusted: every
// offset and size is checked against the note with 64-bit arithmetic.

#include "imaging/metadata/exif/ExifMetadata.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace metadata {

enum MakerByteOrder : int { BIG_ENDIAN_ORDER = 0, LITTLE_ENDIAN_ORDER = 1 };

// Bounded reads from a note in a given byte order; reads past the end fail.
class NoteBytes {
public:
    NoteBytes(const BYTE* data, std::size_t length) : m_data(data), m_length(length) {}
    std::size_t Length() const { return m_length; }
    const BYTE* Data() const { return m_data; }
    bool Has(std::uint64_t offset, std::uint64_t size) const { return offset <= m_length && size <= m_length - offset; }
    bool Word(std::uint64_t offset, int order, WORD& out) const;
    bool Dword(std::uint64_t offset, int order, DWORD& out) const;
    bool StartsWith(std::uint64_t offset, const void* bytes, std::size_t n) const;

private:
    const BYTE* m_data;
    std::size_t m_length;
};

// A directory's entries in directory order.
using MakerNoteEntries = std::vector<std::unique_ptr<ExifMetadataItem>>;

// Reads the directory at ifdOffset into entries. An offset v inside the note
// addresses byte v - offsetBase. byteOrder is flipped (and kept flipped) when
// the entry count is implausible in the given order. A strict read fails at
// the first value outside the note; a lenient one skips it.
bool ReadMakerNoteIfd(const BYTE* note, std::int64_t offsetBase, std::uint64_t ifdOffset, std::size_t length,
                      MakerNoteEntries& entries, int& byteOrder, bool strict);

// The header bytes of the source, the entries and their out-of-line values;
// false (and an empty block) for no entries.
bool BuildCondensedMakerNote(const BYTE* note, std::size_t noteLength, int byteOrder,
                             const std::vector<const ExifMetadataItem*>& entries, std::int64_t condensedBase,
                             std::size_t headerLength, std::vector<BYTE>& block);

// Writes one entry at entryPosition; returns the out-of-line bytes written at dataPosition.
std::size_t WriteMakerNoteEntry(std::vector<BYTE>& block, const ExifMetadataItem& entry, std::size_t entryPosition,
                                std::int64_t condensedBase, std::size_t dataPosition, int byteOrder);

} // namespace metadata
