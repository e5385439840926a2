#include "imaging/metadata/makernote/EpsonMakerNote.h"

#include "imaging/metadata/makernote/MakerNoteTables.h"
#include "imaging/metadata/text/CodePage.h"
#include "platform/text/Format.h"

#include <cstring>

namespace metadata {
namespace {

using N = NoteNumber;

constexpr NoteValueText kQuality[] = {{0, 35604}, {16, 35605}};
constexpr NoteValueText kMacro[] = {{0, 35606}, {1, 35607}};
constexpr NoteValueText kNoiseMode[] = {{0, 35627}, {1, 35628}, {2, 35629}};
constexpr NoteValueText kEnhance[] = {{1, 35613}, {65535, 35614}};
constexpr NoteValueText kColour[] = {{129, 35615}, {130, 35616}, {131, 35613}, {132, 35617}, {133, 35618}};
constexpr NoteValueText kContrast[] = {{129, 35615}, {130, 35616}, {131, 35613}, {132, 35622}, {133, 35621}};
constexpr NoteValueText kSharpness[] = {{129, 35623}, {130, 35624}, {131, 35613}, {132, 35626}, {133, 35625}};

struct Out {
    const MakerNoteContext& context;
    MakerNoteRows& rows;

    void Row(UINT label, std::u16string value) { rows.Append(LoadResourceText(context.module, label), std::move(value)); }
    void TextRow(UINT label, UINT text) { Row(label, LoadResourceText(context.module, text)); }
    void NumberRow(UINT label, long long v) { Row(label, text::Format(u"%lld", v)); }
};

std::optional<DWORD> Number(const ExifMetadataItem& e, DWORD index, N size, const MakerNoteContext& c)
{
    return NoteNumberAt(e, index, size, c.byteOrder);
}

void Listed(Out& out, UINT label, std::span<const NoteValueText> table, std::optional<DWORD> v)
{
    if (const auto text = v ? LookUpText(table, *v) : std::nullopt)
        out.TextRow(label, *text);
}

// Enhancement values outside their table read as "normal".
void ListedOrNormal(Out& out, UINT label, std::span<const NoteValueText> table, std::optional<DWORD> v)
{
    if (v)
        out.TextRow(label, LookUpText(table, *v).value_or(35604));
}

void ImageSettings(const ExifMetadataItem& e, Out& out)
{
    std::optional<DWORD> v[6];
    for (DWORD i = 0; i < 6; ++i)
        v[i] = Number(e, i, N::Word, out.context);
    Listed(out, 35593, kEnhance, v[0]);
    ListedOrNormal(out, 35594, kColour, v[1]);
    ListedOrNormal(out, 35595, kColour, v[2]);
    ListedOrNormal(out, 35596, kContrast, v[3]);
    ListedOrNormal(out, 35597, kSharpness, v[4]);
    if (v[5] && *v[5] == 128)
        out.TextRow(35598, 35604);
    else if (v[5])
        out.Row(35598, text::Format(u"N.R. Level %d", int(*v[5]) - 128));
}

void NoiseReduction(const ExifMetadataItem& e, Out& out)
{
    Listed(out, 35599, kNoiseMode, Number(e, 0, N::Word, out.context));
    const UINT labels[] = {35600, 35601, 35602, 35603};
    for (DWORD i = 0; i < 4; ++i)
        if (const auto v = Number(e, i + 1, N::Word, out.context))
            out.NumberRow(labels[i], *v);
}

void NumberRows(const ExifMetadataItem& e, Out& out, N size, const UINT (&labels)[4])
{
    for (DWORD i = 0; i < 4; ++i)
        if (const auto v = Number(e, i, size, out.context))
            out.NumberRow(labels[i], size == N::Dword ? static_cast<LONG>(*v) : static_cast<long long>(*v));
}

// The bytes up to the first NUL, never past the value's own count.
void TextValue(const ExifMetadataItem& e, Out& out)
{
    const auto* bytes = reinterpret_cast<const char*>(e.Bytes());
    if (bytes == nullptr)
        return;
    const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(e.ValueSize(), 1u << 20));
    out.Row(35574, AnsiToWide(std::string_view(bytes, strnlen(bytes, size))));
}

} // namespace

void EpsonMakerNoteFormatter::AppendRows(const ExifMetadataItem& e, const MakerNoteContext& context,
                                         MakerNoteRows& rows) const
{
    Out out{context, rows};
    switch (e.tag) {
    case 0x0201:
        if (e.count < 3)
            Listed(out, 35571, kQuality, Number(e, 0, N::Word, context));
        break;
    case 0x0203:
        if (e.count < 3)
            Listed(out, 35606, kMacro, Number(e, 0, N::Word, context));
        break;
    case 0x0206:
        if (e.count < 3)
            if (const auto v = Number(e, 0, N::Word, context))
                out.TextRow(35573, *v >= 1 && *v <= 4 ? 35608 + *v : 35608);
        break;
    case 0x0209:
        if (e.count > 0)
            TextValue(e, out);
        break;
    case 0x020B:
    case 0x020C:
        if (const auto v = e.count > 0 ? Number(e, 0, N::Dword, context) : std::nullopt)
            out.NumberRow(e.tag == 0x020B ? 35576 : 35577, static_cast<LONG>(*v));
        break;
    case 0x020D: out.Row(35578, GenericNoteText(e, context.module, 127)); break;
    case 0x0400:
        if (e.count > 3)
            NumberRows(e, out, N::Word, {35585, 35586, 35587, 35588});
        break;
    case 0x0401:
        if (e.count > 3)
            NumberRows(e, out, N::Dword, {35589, 35590, 35591, 35592});
        break;
    case 0x0480:
        if (e.count > 5)
            ImageSettings(e, out);
        break;
    case 0x0D00:
        if (e.count > 4)
            NoiseReduction(e, out);
        break;
    default: break;
    }
}

} // namespace metadata
