#include "imaging/metadata/makernote/CanonMakerNote.h"

#include "imaging/metadata/exif/ExifValueText.h"
#include "imaging/metadata/makernote/MakerNoteTables.h"
#include "platform/text/Format.h"

#include <cstring>

namespace metadata {
namespace {

constexpr UINT kOther = 35485;
constexpr WORD kTagIsoSpeedRatings = 0x8827;

// A field's table; `otherwise` is the text of values the table lacks (0: none).
struct FieldRule {
    int index;
    UINT label;
    std::span<const NoteValueText> values;
    UINT otherwise;
};

constexpr NoteValueText kMacro[] = {{1, 35420}, {2, 35434}};
constexpr NoteValueText kQuality[] = {{0, 35389}, {1, 35343}, {2, 35437}, {3, 35455},
                                      {4, 35467}, {5, 35344}, {6, 35438}, {16, 35379}};
constexpr NoteValueText kDriveMode[] = {{0, 35463}, {1, 35364}};
constexpr NoteValueText kFocusMode[] = {{0, 35439}, {1, 35341}, {2, 35340}, {3, 35428},
                                        {4, 35463}, {5, 35364}, {6, 35428}};
constexpr NoteValueText kImageSize[] = {{0, 35417}, {1, 35426}, {2, 35468}};
constexpr NoteValueText kEasyMode[] = {{0, 35398}, {1, 35422}, {2, 35416}, {3, 35381}, {4, 35465}, {5, 35430},
                                       {6, 35351}, {7, 35459}, {8, 35449}, {9, 35473}, {10, 35420}, {11, 35443}};
constexpr NoteValueText kIso[] = {{15, 35343}, {16, 35314}, {17, 35315}, {18, 35316}, {19, 35317}};
constexpr NoteValueText kMetering[] = {{3, 35377}, {4, 35445}, {5, 35360}};
constexpr NoteValueText kAfPoint[] = {{0x3000, 35433}, {0x3001, 35349}, {0x3002, 35456}, {0x3003, 35359},
                                      {0x3004, 35418}};
constexpr NoteValueText kExposureMode[] = {{0, 35374}, {1, 35451}, {2, 35484}, {3, 35350}, {4, 35422}, {5, 35337}};

constexpr FieldRule kSettings[] = {
    {1, 35421, kMacro, 0},        {4, 35388, kQuality, kOther},  {5, 35365, kDriveMode, 0},
    {7, 35395, kFocusMode, kOther}, {10, 35404, kImageSize, kOther}, {11, 35375, kEasyMode, kOther},
    {17, 35427, kMetering, kOther}, {19, 35339, kAfPoint, kOther},   {20, 35378, kExposureMode, kOther},
};

constexpr NoteValueText kWhiteBalance[] = {
    {0, 35343},  {1, 35476},  {2, 35361},  {3, 35483},  {4, 35393},  {5, 35385},  {6, 35369},  {15, 35369},
    {7, 37815},  {8, 35460},  {9, 35422},  {10, 37816}, {11, 37817}, {12, 37818}, {14, 37819}, {16, 35569},
    {17, 37820},
};
constexpr NoteValueText kFlashBias[] = {
    {0, 35318},      {12, 35319},     {16, 35321},     {20, 35323},     {32, 35325},     {44, 35327},
    {48, 35329},     {52, 35331},     {64, 35333},     {0xFFC0, 35334}, {0xFFCC, 35332}, {0xFFD0, 35330},
    {0xFFD4, 35328}, {0xFFE0, 35326}, {0xFFEC, 35324}, {0xFFF0, 35322}, {0xFFF4, 35320},
};
constexpr FieldRule kShotInfo[] = {{7, 35490, kWhiteBalance, kOther}, {15, 35386, kFlashBias, kOther}};

struct Out {
    const MakerNoteContext& context;
    MakerNoteRows& rows;
    void Row(UINT label, std::u16string value) { rows.Append(LoadResourceText(context.module, label), std::move(value)); }
    void TextRow(UINT label, UINT text) { Row(label, LoadResourceText(context.module, text)); }
};

bool TableField(std::span<const FieldRule> rules, int index, WORD value, Out& out)
{
    for (const FieldRule& rule : rules) {
        if (rule.index != index)
            continue;
        const UINT text = LookUpText(rule.values, value).value_or(rule.otherwise);
        if (text != 0)
            out.TextRow(rule.label, text);
        return true;
    }
    return false;
}

// The picture's own ISO text stands in for "automatic" ISO.
void IsoField(WORD value, Out& out)
{
    if (value != 0) {
        out.TextRow(35408, LookUpText(kIso, value).value_or(kOther));
        return;
    }
    const ExifMetadataItem* iso = out.context.exif ? out.context.exif->FindItem(kTagIsoSpeedRatings) : nullptr;
    std::u16string text;
    if (iso != nullptr && FormatExifValue(*iso, text, 32, out.context.module))
        out.Row(35408, text);
}

void SettingsField(int index, WORD value, Out& out)
{
    if (TableField(kSettings, index, value, out))
        return;
    switch (index) {
    case 2:
        if (value != 0)
            out.Row(35458, text::Format(u"%.1g s", value / 10.0));
        break;
    case 13:
    case 14:
    case 15: {
        const int v = static_cast<SHORT>(value);
        const UINT label = index == 13 ? 35366 : index == 14 ? 35457 : 35461;
        out.Row(label, text::Format(u"%d", v > 16384 ? v - 32768 : v));
        break;
    }
    case 16: IsoField(value, out); break;
    default: break;
    }
}

void FieldArrayRows(const ExifMetadataItem& entry, bool settings, Out& out)
{
    const auto fields = CanonFieldArray(entry);
    if (!fields)
        return;
    for (std::size_t i = 1; i < fields->size(); ++i) {
        if (settings)
            SettingsField(int(i), (*fields)[i], out);
        else
            TableField(kShotInfo, int(i), (*fields)[i], out);
    }
}

WORD Swap(WORD v) { return WORD((v << 8) | (v >> 8)); }

} // namespace

std::optional<std::vector<WORD>> CanonFieldArray(const ExifMetadataItem& entry)
{
    const BYTE* bytes = entry.Bytes();
    if (entry.type != TIFF_SHORT || entry.count == 0 || bytes == nullptr)
        return std::nullopt;
    WORD held = 0;
    std::memcpy(&held, bytes, 2);
    bool swapped = false;
    DWORD fields = held / 2u;
    if (entry.count < fields) {
        swapped = true;
        fields = Swap(held) / 2u;
        if (entry.count < fields)
            return std::nullopt;
    }
    std::vector<WORD> out(fields);
    for (DWORD i = 0; i < fields; ++i) {
        WORD v = 0;
        std::memcpy(&v, bytes + 2 * i, 2);
        out[i] = swapped ? Swap(v) : v;
    }
    return out;
}

void CanonMakerNoteFormatter::AppendRows(const ExifMetadataItem& e, const MakerNoteContext& context,
                                         MakerNoteRows& rows) const
{
    Out out{context, rows};
    const auto number = [&](NoteNumber size) { return e.count > 0 ? NoteNumberAt(e, 0, size, context.byteOrder) : std::nullopt; };
    switch (e.tag) {
    case 1: FieldArrayRows(e, true, out); break;
    case 4: FieldArrayRows(e, false, out); break;
    case 6: out.Row(35405, GenericNoteText(e, context.module, 1023)); break;
    case 7: out.Row(35383, GenericNoteText(e, context.module, 1023)); break;
    case 9: out.Row(35442, GenericNoteText(e, context.module, 1023)); break;
    case 0x95: out.Row(37845, GenericNoteText(e, context.module, 1023)); break;
    case 8:
        if (const auto v = number(NoteNumber::Dword))
            out.Row(35402, text::Format(u"%3.3d-%4.4d", int(*v / 1000), int(*v % 1000)));
        break;
    case 12:
        if (const auto v = number(NoteNumber::Dword))
            out.Row(35357, text::Format(u"%d", static_cast<LONG>(*v)));
        break;
    case 0xB4:
        if (const auto v = number(NoteNumber::Word); v && (*v == 1 || *v == 2))
            out.TextRow(35710, *v == 1 ? 35202 : 37812);
        break;
    default: break;
    }
}

} // namespace metadata
