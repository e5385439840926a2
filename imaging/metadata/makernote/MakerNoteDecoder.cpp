#include "imaging/metadata/makernote/MakerNoteDecoder.h"

#include <map>
#include <mutex>
#include <optional>

#include <strings.h>

namespace metadata {

namespace {

std::mutex g_formatterMutex;
std::map<int, std::shared_ptr<const MakerNoteFormatter>> g_formatters;

std::shared_ptr<const MakerNoteFormatter> FormatterOf(int makerCode)
{
    std::lock_guard lock(g_formatterMutex);
    const auto it = g_formatters.find(makerCode);
    return it == g_formatters.end() ? nullptr : it->second;
}

// How one maker's note is laid out.
struct Layout {
    int code;
    int byteOrder;
    std::uint64_t directory;
    std::int64_t offsetBase;
    bool strict;
    std::size_t headerLength;
    std::int64_t condensedBase = 0;
    int version = 2;
};

bool Begins(std::u16string_view make, std::u16string_view prefix, bool ignoreCase = false)
{
    if (make.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char16_t a = make[i], b = prefix[i];
        if (ignoreCase && a >= u'a' && a <= u'z')
            a = char16_t(a - 32);
        if (a != b)
            return false;
    }
    return true;
}

int OrderOfMark(const NoteBytes& note, std::uint64_t at, int fallback)
{
    if (note.StartsWith(at, "II", 2))
        return LITTLE_ENDIAN_ORDER;
    if (note.StartsWith(at, "MM", 2))
        return BIG_ENDIAN_ORDER;
    return fallback;
}

// The outcome of one detection row: not this maker, this maker's note is
// unusable (decoding ends), or a layout to read.
struct Detection {
    bool matched = false;
    std::optional<Layout> layout;
};

Detection Matched(std::optional<Layout> layout) { return Detection{true, layout}; }

Detection Nikon(const MakerNoteRequest& r, const NoteBytes& note)
{
    const int order = note.Length() > 12 && note.StartsWith(10, "II", 2) ? LITTLE_ENDIAN_ORDER : BIG_ENDIAN_ORDER;
    if (!note.StartsWith(0, "Nikon\0", 6))
        return Matched(Layout{MAKER_NIKON, order, 0, r.offsetBase, true, 0});
    if (!note.Has(6, 1))
        return Matched(std::nullopt);
    switch (note.Data()[6]) {
    case 1: return Matched(Layout{MAKER_NIKON, order, 8, r.offsetBase, false, 8, 0, 1});
    case 2: return Matched(Layout{MAKER_NIKON, order, 18, -10, false, 18, -10, 2});
    default: return Matched(Layout{MAKER_NIKON, order, 0, r.offsetBase, false, 0});
    }
}

Detection PentaxOrSamsung(const MakerNoteRequest& r, const NoteBytes& note)
{
    if (note.StartsWith(0, "AOC\0", 4)) {
        if (note.Length() < 7)
            return Matched(std::nullopt);
        return Matched(Layout{MAKER_PENTAX, OrderOfMark(note, 4, r.byteOrder), 6, r.offsetBase, false, 6});
    }
    if (note.StartsWith(0, "PENTAX \0", 8)) {
        if (note.Length() < 11)
            return Matched(std::nullopt);
        return Matched(Layout{MAKER_PENTAX, OrderOfMark(note, 8, r.byteOrder), 10, r.offsetBase, false, 10});
    }
    return Matched(std::nullopt);
}

Detection Detect(const MakerNoteRequest& r, const NoteBytes& note)
{
    const std::u16string_view make = r.make;
    if (Begins(make, u"SAMSUNG", true) && !note.StartsWith(0, "AOC", 3)) {
        if (note.StartsWith(0, "STMN", 4))
            return Matched(std::nullopt);
        return Matched(Layout{MAKER_SAMSUNG, r.byteOrder, 0, 0, false, 0});
    }
    if (Begins(make, u"Panasonic")) {
        // The header is compared as bytes within the note, never past its end.
        if (!note.StartsWith(0, "Panasonic", 9))
            return Matched(std::nullopt);
        return Matched(Layout{MAKER_PANASONIC, LITTLE_ENDIAN_ORDER, 12, r.offsetBase, false, 12});
    }
    if (Begins(make, u"SONY")) {
        if (note.StartsWith(0, "SONY CAM", 8) || note.StartsWith(0, "SONY DSC", 8))
            return Matched(Layout{MAKER_SONY, LITTLE_ENDIAN_ORDER, 12, r.offsetBase, false, 12});
        return Matched(Layout{MAKER_SONY, r.byteOrder, 0, r.offsetBase, false, 0});
    }
    if (make.find(u"EPSON") != std::u16string_view::npos)
        return Matched(Layout{MAKER_EPSON, r.byteOrder, 8, r.offsetBase, false, 8});
    if (Begins(make, u"OLYMPUS")) {
        if (!note.StartsWith(0, "OLYMP\0", 6))
            return Matched(std::nullopt);
        return Matched(Layout{MAKER_OLYMPUS, r.byteOrder, 8, r.offsetBase, false, 8});
    }
    if (Begins(make, u"NIKON"))
        return Nikon(r, note);
    if (Begins(make, u"CASIO"))
        return Matched(Layout{MAKER_CASIO, BIG_ENDIAN_ORDER, 0, r.offsetBase, true, 0});
    if (Begins(make, u"FUJIFILM")) {
        DWORD directory = 0;
        if (!note.Dword(8, LITTLE_ENDIAN_ORDER, directory) || directory > 65536)
            directory = 0;
        return Matched(Layout{MAKER_FUJIFILM, LITTLE_ENDIAN_ORDER, directory, 0, true, 0});
    }
    if (Begins(make, u"Canon"))
        return Matched(Layout{MAKER_CANON, LITTLE_ENDIAN_ORDER, 0, r.offsetBase, false, 0});
    if (Begins(make, u"Minolta Co., Ltd."))
        return Matched(Layout{MAKER_MINOLTA, BIG_ENDIAN_ORDER, 0, r.offsetBase, false, 0});
    if (Begins(make, u"PENTAX") || Begins(make, u"SAMSUNG", true))
        return PentaxOrSamsung(r, note);
    return Detection{};
}

} // namespace

void SetMakerNoteFormatter(int makerCode, std::shared_ptr<const MakerNoteFormatter> formatter)
{
    std::lock_guard lock(g_formatterMutex);
    g_formatters[makerCode] = std::move(formatter);
}

bool DecodeMakerNote(const MakerNoteRequest& r, MakerNoteRows& rows, int* makerCode, std::vector<BYTE>* condensed)
{
    if (condensed != nullptr)
        condensed->clear();
    if (r.note == nullptr)
        return false;
    const NoteBytes note(r.note, r.length);
    const Detection found = Detect(r, note);
    if (!found.layout)
        return false;
    const Layout& layout = *found.layout;
    int order = layout.byteOrder;
    MakerNoteEntries entries;
    if (!ReadMakerNoteIfd(r.note, layout.offsetBase, layout.directory, r.length, entries, order, layout.strict))
        return false;
    if (makerCode != nullptr)
        *makerCode = layout.code;

    const auto formatter = FormatterOf(layout.code);
    const MakerNoteContext context{r.exif, r.model, r.module, order, layout.version};
    std::vector<const ExifMetadataItem*> kept;
    for (const auto& entry : entries) {
        const std::size_t before = rows.labels.size();
        if (formatter)
            formatter->AppendRows(*entry, context, rows);
        if (rows.labels.size() > before)
            kept.push_back(entry.get());
    }
    // Pentax-style notes are condensed only for callers that ask which maker
    // they are, since those callers store the "AOC" prefix with the note.
    const bool mayCondense = layout.code != MAKER_PENTAX || makerCode != nullptr;
    if (r.keep && condensed != nullptr && mayCondense && !kept.empty())
        BuildCondensedMakerNote(r.note, r.length, order, kept, layout.condensedBase, layout.headerLength, *condensed);
    return !rows.labels.empty();
}

} // namespace metadata
