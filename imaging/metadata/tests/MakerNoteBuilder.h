#pragma once
// Maker notes built byte by byte for tests: a header, one directory and the
// out-of-line values behind it, in either byte order.

#include "imaging/metadata/makernote/MakerNoteReader.h"

#include <cstring>
#include <string>
#include <vector>

namespace metadata::testing {

struct Field {
    WORD tag;
    WORD type;
    DWORD count;
    std::vector<BYTE> value; // out of line when above 4 bytes
};

// header + directory + values; offsets count from `offsetOrigin` of the note.
inline std::vector<BYTE> BuildNote(const std::string& header, const std::vector<Field>& fields, int order,
                            std::int64_t offsetOrigin = 0)
{
    std::vector<BYTE> note(header.begin(), header.end());
    auto put16 = [&](std::size_t at, WORD v) {
        note[at] = order ? BYTE(v) : BYTE(v >> 8);
        note[at + 1] = order ? BYTE(v >> 8) : BYTE(v);
    };
    auto put32 = [&](std::size_t at, DWORD v) {
        put16(at, order ? WORD(v) : WORD(v >> 16));
        put16(at + 2, order ? WORD(v >> 16) : WORD(v));
    };
    const std::size_t dir = note.size();
    note.resize(dir + 2 + 12 * fields.size());
    put16(dir, WORD(fields.size()));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field& f = fields[i];
        const std::size_t at = dir + 2 + 12 * i;
        put16(at, f.tag);
        put16(at + 2, f.type);
        put32(at + 4, f.count);
        if (f.value.size() <= 4) {
            std::memcpy(&note[at + 8], f.value.data(), f.value.size());
        } else {
            put32(at + 8, DWORD(note.size() - offsetOrigin));
            note.insert(note.end(), f.value.begin(), f.value.end());
        }
    }
    return note;
}

} // namespace metadata::testing
