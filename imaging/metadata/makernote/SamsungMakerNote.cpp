#include "imaging/metadata/makernote/SamsungMakerNote.h"

#include "imaging/metadata/makernote/MakerNoteTables.h"
#include "imaging/metadata/text/CodePage.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <cstring>

namespace metadata {
namespace {

using N = NoteNumber;
using Text = std::optional<std::u16string>;

constexpr const char16_t* kLenses[] = {
    nullptr,
    u"Samsung NX 30mm F2 Pancake",
    u"Samsung NX 18-55mm F3.5-5.6 OIS",
    u"Samsung NX 50-200mm F4-5.6 ED OIS",
    u"Samsung NX 20-50mm F3.5-5.6 ED ",
    u"Samsung NX 20mm F2.8 Pancake",
    u"Samsung NX 18-200mm F3.5-6.3 ED OIS",
    u"Samsung NX 60mm F2.8 Macro ED OIS SSA ",
    u"Samsung NX 16mm F2.4 Pancake",
    u"Samsung NX 85mm F1.4 ED SSA",
    nullptr,
    nullptr,
    u"Samsung NX 12-24mm F4-5.6 ED",
};

constexpr NoteValueText kWizardMode[] = {{0, 35474}, {1, 37865}, {2, 35448},  {3, 35416},  {4, 38232},
                                         {5, 38088}, {6, 38049}, {7, 38233},  {8, 38234},  {9, 38235},
                                         {10, 35569}, {11, 35570}, {255, 37864}};

struct Out {
    const MakerNoteContext& context;
    MakerNoteRows& rows;
    void Row(UINT label, std::u16string value) { rows.Append(LoadResourceText(context.module, label), std::move(value)); }
};

Text AsciiText(const ExifMetadataItem& e)
{
    if (e.type != TIFF_ASCII || e.count == 0 || e.Bytes() == nullptr)
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const char*>(e.Bytes());
    return AnsiToWide(std::string_view(bytes, strnlen(bytes, static_cast<std::size_t>(e.ValueSize()))));
}

// A single rational converted from the note's order.
std::optional<std::pair<DWORD, DWORD>> Rational(const ExifMetadataItem& e, WORD type, int order)
{
    if (e.type != type || e.count != 1)
        return std::nullopt;
    const auto n = NoteNumberAt(e, 0, N::Dword, order), d = NoteNumberAt(e, 1, N::Dword, order);
    if (!n || !d)
        return std::nullopt;
    return std::pair{*n, *d};
}

Text SignedRatio(const ExifMetadataItem& e, int order, const char16_t* format)
{
    const auto r = Rational(e, TIFF_SRATIONAL, order);
    if (!r)
        return std::nullopt;
    if (r->second == 0)
        return std::u16string(u"0");
    return text::Format(format, double(static_cast<LONG>(r->first)) / static_cast<LONG>(r->second));
}

Text ExposureTime(const ExifMetadataItem& e, int order)
{
    const auto r = Rational(e, TIFF_RATIONAL, order);
    if (!r)
        return std::nullopt;
    const auto [n, d] = *r;
    if (n == 1 && d != 1)
        return text::Format(u"1/%u", d);
    return d == 0 ? text::Format(u"%.f", 0.0) : text::Format(u"%g", double(n) / d);
}

Text LensText(const ExifMetadataItem& e, const MakerNoteContext& c)
{
    const auto v = e.count > 0 ? NoteNumberAt(e, 0, N::Word, c.byteOrder) : std::nullopt;
    if (!v)
        return std::nullopt;
    if (*v == 0)
        return LoadResourceText(c.module, 38236);
    if (*v < std::size(kLenses) && kLenses[*v] != nullptr)
        return std::u16string(kLenses[*v]);
    return std::nullopt;
}

// Eight values or no row: fewer would read past the entry.
Text SensorAreas(const ExifMetadataItem& e, int order)
{
    if (e.count < 8)
        return std::nullopt;
    std::u16string text = u"(";
    for (DWORD i = 0; i < 8; ++i) {
        const auto v = NoteNumberAt(e, i, N::Dword, order);
        if (!v)
            return std::nullopt;
        text += text::Format(i < 7 ? u"%u, " : u"%u)", *v);
    }
    return text;
}

Text Listed(std::optional<DWORD> v, std::initializer_list<NoteValueText> table, const TextModule* module)
{
    const auto text = v ? LookUpText(std::span<const NoteValueText>(table.begin(), table.size()), *v) : std::nullopt;
    return text ? Text(LoadResourceText(module, *text)) : std::nullopt;
}

void PictureWizard(const ExifMetadataItem& e, Out& out)
{
    const auto value = [&](DWORD i) { return i < e.count ? NoteNumberAt(e, i, N::Word, out.context.byteOrder) : std::nullopt; };
    if (const auto mode = value(0))
        if (const auto text = LookUpText(kWizardMode, *mode))
            out.Row(38229, LoadResourceText(out.context.module, *text));
    if (const auto v = value(1))
        out.Row(38230, text::Format(u"%d", int(static_cast<SHORT>(*v))));
    const UINT labels[] = {38247, 38248, 38249};
    for (DWORD i = 2; i < 5; ++i)
        if (const auto v = value(i))
            out.Row(labels[i - 2], text::Format(u"%d", int(static_cast<SHORT>(*v)) - 4));
}

std::pair<UINT, Text> LabelledValue(const ExifMetadataItem& e, const MakerNoteContext& c)
{
    const int order = c.byteOrder;
    const auto word = [&] { return e.count > 0 ? NoteNumberAt(e, 0, N::Word, order) : std::nullopt; };
    const auto dword = [&] { return e.count > 0 ? NoteNumberAt(e, 0, N::Dword, order) : std::nullopt; };
    switch (e.tag) {
    case 0x0030: return {38237, AsciiText(e)};
    case 0x0031: return {38238, AsciiText(e)};
    case 0xA001: return {38239, AsciiText(e)};
    case 0xA004: return {38240, AsciiText(e)};
    case 0x0043: return {38231, SignedRatio(e, order, u"%g c")};
    case 0xA003: return {35711, LensText(e, c)};
    case 0xA010: return {38241, SensorAreas(e, order)};
    case 0xA011: return {35710, Listed(word(), {{0, 35202}, {1, 37866}}, c.module)};
    case 0xA012: return {38242, Listed(word(), {{0, 35436}, {1, 35437}}, c.module)};
    case 0xA013: return {38243, SignedRatio(e, order, u"%g")};
    case 0xA014: {
        const auto v = dword();
        return {35408, v ? Text(text::Format(u"%d", static_cast<LONG>(*v))) : std::nullopt};
    }
    case 0xA018: return {38244, ExposureTime(e, order)};
    case 0xA019: return {38245, ExposureTime(e, order)};
    case 0xA01A: {
        const auto v = dword();
        return {38246, v ? Text(text::Format(u"%.1f mm", *v / 10.0)) : std::nullopt};
    }
    default: return {0, std::nullopt};
    }
}

} // namespace

void SamsungMakerNoteFormatter::AppendRows(const ExifMetadataItem& e, const MakerNoteContext& c,
                                           MakerNoteRows& rows) const
{
    Out out{c, rows};
    if (e.tag == 0x0021) {
        PictureWizard(e, out);
        return;
    }
    auto [label, text] = LabelledValue(e, c);
    if (text)
        out.Row(label, std::move(*text));
}

} // namespace metadata
