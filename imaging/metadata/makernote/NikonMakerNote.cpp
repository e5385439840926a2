#include "imaging/metadata/makernote/NikonMakerNote.h"

#include "imaging/metadata/makernote/MakerNoteTables.h"
#include "imaging/metadata/text/CodePage.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <cstring>

namespace metadata {
namespace {

using N = NoteNumber;

constexpr NoteLabel kLabels1[] = {{3, 35453}, {4, 35363}, {5, 35401}, {6, 35358},
                                  {7, 35490}, {8, 35394}, {10, 35372}, {11, 35384}};
constexpr NoteValueText kQuality1[] = {{1, 35486}, {2, 35488}, {3, 35487}, {4, 35478}, {5, 35480}, {6, 35479}};
constexpr NoteValueText kColour1[] = {{1, 35362}, {2, 35429}};
constexpr NoteValueText kAdjust1[] = {{0, 35434}, {1, 35356}, {2, 35355}, {3, 35368}, {4, 35367}};
constexpr NoteValueText kIso1[] = {{0, 35414}, {2, 35412}, {4, 35413}, {5, 35411}};
constexpr NoteValueText kWhite1[] = {{0, 35343}, {1, 35450}, {2, 35370}, {3, 35406}, {4, 35392}, {5, 35361}, {6, 35472}};
constexpr NoteValueText kConverter1[] = {{0, 35492}, {1, 35493}};
const NoteValueRule kRules1[] = {
    {3, N::Word, kQuality1}, {4, N::Word, kColour1}, {5, N::Word, kAdjust1},
    {6, N::Word, kIso1},     {7, N::Word, kWhite1},  {11, N::Word, kConverter1},
};

constexpr NoteLabel kLabels2[] = {
    {0x02, 35410}, {0x03, 35363}, {0x04, 35453}, {0x05, 35490}, {0x06, 35403}, {0x07, 35395},
    {0x08, 35390}, {0x09, 35561}, {0x0F, 35409}, {0x12, 35386}, {0x18, 35562}, {0x1E, 35710},
    {0x80, 35401}, {0x81, 35366}, {0x82, 35336}, {0x84, 35711}, {0x85, 35425}, {0x86, 35372},
    {0x88, 35338}, {0x8D, 37821}, {0x95, 35563}, {0xA9, 35564}, {0xAA, 35457},
};
constexpr NoteValueText kFocusArea[] = {{0, 35359}, {1, 35482}, {2, 35353}, {3, 35418}, {4, 35456}};

// Byte i of the value in the order the note stores it: a small value was
// loaded as one number, which reversed a big-endian note's bytes.
std::optional<BYTE> NoteByte(const ExifMetadataItem& e, std::size_t i, int order)
{
    if (e.Bytes() == nullptr || i >= std::min<std::uint64_t>(e.ValueSize(), e.IsInline() ? 4 : e.ValueSize()))
        return std::nullopt;
    const bool reversed = e.IsInline() && order == BIG_ENDIAN_ORDER;
    return e.Bytes()[reversed ? 3 - i : i];
}

std::u16string Generic(const ExifMetadataItem& e, const MakerNoteContext& c) { return GenericNoteText(e, c.module, 1023); }

std::u16string CapitalisedGeneric(const ExifMetadataItem& e, const MakerNoteContext& c)
{
    std::u16string text = Generic(e, c);
    for (std::size_t i = 1; i < text.size(); ++i)
        if (text[i] >= u'A' && text[i] <= u'Z')
            text[i] = char16_t(text[i] + 32);
    return text;
}

std::optional<std::u16string> IsoText(const ExifMetadataItem& e, const MakerNoteContext& c)
{
    if (e.count <= 1)
        return CapitalisedGeneric(e, c);
    const auto v = NoteNumberAt(e, 1, N::Word, c.byteOrder);
    if (!v || *v == 0)
        return std::nullopt;
    return text::Format(u"ISO %d", int(static_cast<SHORT>(*v)));
}

std::optional<std::u16string> ExposureText(const ExifMetadataItem& e, const MakerNoteContext& c)
{
    if (e.count <= 3)
        return std::nullopt;
    const auto x0 = NoteByte(e, 0, c.byteOrder), x1 = NoteByte(e, 1, c.byteOrder), x2 = NoteByte(e, 2, c.byteOrder);
    if (!x0 || !x1 || !x2)
        return std::nullopt;
    if (*x2 == 0)
        return std::u16string(u"0.00 eV");
    const double ev = double(static_cast<signed char>(*x0)) * static_cast<signed char>(*x1) / static_cast<signed char>(*x2);
    return text::Format(u"%.2f eV", ev);
}

std::optional<std::u16string> LensText(const ExifMetadataItem& e, const MakerNoteContext& c)
{
    if (e.count <= 3 || e.type != TIFF_RATIONAL)
        return std::nullopt;
    DWORD v[8] = {};
    for (DWORD i = 0; i < 8; ++i) {
        const auto n = NoteNumberAt(e, i, N::Dword, c.byteOrder);
        if (!n)
            return std::nullopt;
        v[i] = *n;
    }
    const auto whole = [](DWORD n, DWORD d) { return d == 0 ? 0 : int(n / d); };
    const auto real = [](DWORD n, DWORD d) { return d == 0 ? 0.0 : double(n) / d; };
    const int minFocal = whole(v[0], v[1]), maxFocal = whole(v[2], v[3]);
    const double minAperture = real(v[4], v[5]), maxAperture = real(v[6], v[7]);
    std::u16string text = minFocal == maxFocal ? text::Format(u"%d mm", minFocal)
                                               : text::Format(u"%d-%d mm", minFocal, maxFocal);
    text += minAperture == maxAperture ? text::Format(u" f/%.1f", minAperture)
                                       : text::Format(u" f/%.1f-%.1f", minAperture, maxAperture);
    if (text.size() > 127)
        return std::nullopt;
    return text;
}

// The byte string up to its count, never further.
std::optional<std::u16string> FocusModeText(const ExifMetadataItem& e, const MakerNoteContext& c)
{
    if (e.count == 0 || e.Bytes() == nullptr)
        return std::nullopt;
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(e.ValueSize(), 1u << 20));
    const std::string_view bytes(reinterpret_cast<const char*>(e.Bytes()), e.IsInline() ? std::min<std::size_t>(n, 4) : n);
    for (const auto& [digit, text] : {std::pair{'1', 37813u}, std::pair{'2', 37812u}, std::pair{'3', 37814u}})
        if (bytes.find(digit) != std::string_view::npos)
            return LoadResourceText(c.module, text);
    return std::nullopt;
}

std::optional<std::u16string> Text2(const ExifMetadataItem& e, const MakerNoteContext& c)
{
    switch (e.tag) {
    case 0x02: return IsoText(e, c);
    case 0x05: return CapitalisedGeneric(e, c);
    case 0x12:
    case 0x18: return ExposureText(e, c);
    case 0x1E: {
        const auto v = e.count > 0 ? NoteNumberAt(e, 0, N::Word, c.byteOrder) : std::nullopt;
        if (v && (*v == 1 || *v == 2))
            return LoadResourceText(c.module, *v == 1 ? 35202 : 37812);
        return Generic(e, c);
    }
    case 0x84: return LensText(e, c);
    case 0x88: {
        const auto b = e.count > 2 ? NoteByte(e, 1, c.byteOrder) : std::nullopt;
        const auto text = b ? LookUpText(kFocusArea, *b) : std::nullopt;
        return text ? std::optional<std::u16string>(LoadResourceText(c.module, *text)) : std::nullopt;
    }
    case 0x8D: return FocusModeText(e, c);
    default: return Generic(e, c);
    }
}

std::optional<std::u16string> Text1(const ExifMetadataItem& e, const MakerNoteContext& c)
{
    if (e.type == TIFF_ASCII && e.count != 0 && e.Bytes() != nullptr) {
        const auto* bytes = reinterpret_cast<const char*>(e.Bytes());
        return AnsiToWide(std::string_view(bytes, strnlen(bytes, static_cast<std::size_t>(e.ValueSize()))));
    }
    static const TableMakerNoteFormatter table(kLabels1, kRules1);
    return table.Text(e, c);
}

} // namespace

std::optional<std::u16string> NikonMakerNoteFormatter::Label(const ExifMetadataItem& entry, int version,
                                                             const TextModule* module)
{
    const std::span<const NoteLabel> labels = version == 1 ? std::span<const NoteLabel>(kLabels1) : kLabels2;
    return NoteLabelText(labels, entry.tag, module);
}

std::optional<std::u16string> NikonMakerNoteFormatter::Text(const ExifMetadataItem& entry,
                                                            const MakerNoteContext& context)
{
    return context.version == 1 ? Text1(entry, context) : Text2(entry, context);
}

void NikonMakerNoteFormatter::AppendRows(const ExifMetadataItem& entry, const MakerNoteContext& context,
                                         MakerNoteRows& rows) const
{
    auto label = Label(entry, context.version, context.module);
    if (!label)
        return;
    if (auto text = Text(entry, context))
        rows.Append(std::move(*label), std::move(*text));
}

} // namespace metadata
