#include "imaging/metadata/makernote/MinoltaMakerNote.h"

#include "imaging/metadata/makernote/MakerNoteTables.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <cmath>

namespace metadata {
namespace {

using Text = std::optional<std::u16string>;

constexpr int kPictureSize = 4;
constexpr int kModel = 37;

constexpr NoteLabel kLabels[] = {
    {1, 35378},  {2, 35388},  {3, 35490},  {4, 35404},  {5, 35453},  {6, 35524},  {7, 35427},  {8, 35501},
    {9, 35032},  {10, 35033}, {11, 35421}, {12, 35372}, {13, 35035}, {14, 35354}, {16, 35502}, {17, 35503},
    {18, 35041}, {19, 35504}, {20, 35505}, {21, 35506}, {22, 35507}, {23, 35036}, {26, 35508}, {27, 35509},
    {28, 35510}, {29, 35511}, {30, 35512}, {31, 35457}, {32, 35366}, {33, 35461}, {34, 35513}, {35, 35386},
    {36, 35408}, {37, 35007}, {38, 35514}, {39, 35515}, {40, 35363}, {41, 35516}, {42, 35517}, {43, 35518},
    {44, 35034}, {45, 35519}, {46, 35520}, {47, 35521}, {48, 35395}, {49, 35522}, {50, 35523},
};

struct FieldTable {
    int index;
    std::initializer_list<NoteChoice> choices;
};

const FieldTable kTables[] = {
    {2, {{0, 35525}, {1, 35455}, {2, 35527}, {3, 35528}}},
    {3, {{0, 35343}, {1, 35370}, {2, 35361}, {3, 35483}, {5, 35369}, {7, 35393}, {8, 35567}, {11, 35569}, {12, 35570}}},
    {5, {{0, 35529}, {1, 35530}, {2, 35382}, {3, 35474}, {4, 35376}, {5, 35531}}},
    {6, {{0, 35463}, {1, 35364}, {2, 35382}, {3, 35458}, {4, 35354}, {5, 35533}}},
    {7, {{0, 35534}, {1, 35360}, {2, 35177}}},
    {11, {{0, 35436}, {1, 35437}}},
    {26, {{0, 35436}, {1, 35437}}},
    {14, {{0, 0, u"1/3 eV"}, {1, 0, u"2/3 eV"}, {2, 0, u"1 eV"}}},
    {20, {{0, 35536}, {1, 35537}}},
    {33, {{0, 35399}, {1, 35434}, {2, 35469}}},
    {34, {{0, 35299}, {1, 35448}, {2, 35538}, {3, 35539}, {4, 35540}, {5, 35541}}},
    {36, {{0, 0, u"100"}, {1, 0, u"200"}, {2, 0, u"400"}, {3, 0, u"800"}, {4, 35343}}},
    {37, {{0, 0, u"DiMAGE 7"}, {1, 0, u"DiMAGE 5"}, {2, 0, u"DiMAGE S304"}, {3, 0, u"DiMAGE S404"},
          {4, 0, u"DiMAGE 7i"}, {5, 0, u"DiMAGE 7Hi"}}},
    {38, {{0, 35542}, {1, 35543}}},
    {39, {{0, 35544}, {1, 35545}}},
    {40, {{0, 35546}, {1, 35547}, {2, 35548}, {3, 35549}, {4, 35550}}},
    {43, {{0, 35536}, {1, 35551}}},
    {47, {{0, 35552}, {1, 35547}, {2, 35553}, {3, 35554}, {4, 35555}}},
    {48, {{0, 0, u"AF"}, {1, 0, u"MF"}}},
    {49, {{0, 35556}, {1, 35557}}},
    {50, {{0, 35558}, {1, 35366}, {2, 35457}, {3, 35559}}},
};

Text FromTable(int index, LONG v, const TextModule* module)
{
    for (const FieldTable& t : kTables)
        if (t.index == index)
            return ChoiceText(std::span<const NoteChoice>(t.choices.begin(), t.choices.size()), DWORD(v), module);
    return std::nullopt;
}

Text Aperture(LONG v, const TextModule* module)
{
    const double f = std::pow(2.0, v / 16.0 - 0.5);
    return f < 100 ? Text(text::Format(u"%.1f", f)) : FromTable(11, v, module);
}

Text Computed(int index, LONG v, const TextModule* module)
{
    switch (index) {
    case 1: {
        static constexpr const char16_t* kPrefix[] = {u"P ", u"A ", u"S ", u"M "};
        return (v >= 0 && v < 4 ? std::u16string(kPrefix[v]) : std::u16string()) + LoadResourceText(module, 35560);
    }
    case 6:
        if (v == 6 || v == 7)
            return std::u16string(v == 6 ? u"UHS " : u"HS ") + LoadResourceText(module, 35364);
        return FromTable(6, v, module);
    // Hostile records hold any 32-bit value: the arithmetic below never overflows.
    case 8: return text::Format(u"%.0f", std::trunc(3.125 * std::pow(2.0, double(v / 8) - 1)));
    case 9: return text::Format(u"%.3f", std::pow(2.0, (48.0 - v) / 8.0));
    case 10:
    case 23: return Aperture(v, module);
    case 12:
        if (v == 2)
            return LoadResourceText(module, 35372) + u" 2x";
        return v == 0 ? Text(LoadResourceText(module, 35436)) : v == 1 ? Text(LoadResourceText(module, 35535))
             : v == 3 ? Text(LoadResourceText(module, 35485)) : std::nullopt;
    case 13: return text::Format(u"%.2f eV", v / 3.0 - 2);
    case 16: return text::Format(u"%lld", static_cast<long long>(v) + 1);
    case 17:
    case 27:
    case 42:
    case 45:
    case 46: return text::Format(u"%d", v);
    case 18: return text::Format(u"%.3f", v / 256.0);
    case 19: return v == 0 ? Text(LoadResourceText(module, 35407)) : Text(text::Format(u"%g", v / 1000.0));
    case 21: return text::Format(u"%.4d/%.2d/%.2d", v / 65536, (v / 256) % 256, v % 256);
    case 22: return text::Format(u"%d:%.2d:%.2d", v / 65536, (v / 256) % 256, v % 256);
    case 28:
    case 29:
    case 30: return text::Format(u"%.2f", v / 256.0);
    case 31:
    case 32:
    case 41: return text::Format(u"%lld", static_cast<long long>(v) - 3);
    case 35: return text::Format(u"%.2f eV", (v - 6.0) / 3.0);
    case 44: return text::Format(u"%.2f", v / 8.0 - 6);
    default: return FromTable(index, v, module);
    }
}

std::u16string_view SizeText(LONG v, bool dimage5)
{
    switch (v) {
    case 0: return dimage5 ? u"2048 x 1536" : u"2560 x 1920";
    case 1: return u"1600 x 1200";
    case 2: return u"1280 x 960";
    case 3: return u"640 x 480";
    default: return {};
    }
}

LONG FieldAt(const BYTE* bytes, std::size_t index)
{
    const BYTE* p = bytes + 4 * index;
    return static_cast<LONG>((DWORD(p[0]) << 24) | (DWORD(p[1]) << 16) | (DWORD(p[2]) << 8) | DWORD(p[3]));
}

} // namespace

std::optional<std::u16string> MinoltaSettingLabel(int index, const TextModule* module)
{
    return NoteLabelText(kLabels, index, module);
}

std::optional<std::u16string> MinoltaSettingText(int index, LONG value, const TextModule* module)
{
    return Computed(index, value, module);
}

void MinoltaMakerNoteFormatter::AppendRows(const ExifMetadataItem& e, const MakerNoteContext& c,
                                           MakerNoteRows& rows) const
{
    if ((e.tag != 0x0001 && e.tag != 0x0003 && e.tag != 0x0F00) || e.count < 2 || e.Bytes() == nullptr)
        return;
    // Fields are counted in the entry's bytes; a record never reaches past them.
    const std::size_t fields = static_cast<std::size_t>(std::min<std::uint64_t>(e.count, e.ValueSize()) / 4);
    std::optional<std::pair<std::u16string, LONG>> size;
    bool dimage5 = false;
    for (std::size_t i = 0; i < fields; ++i) {
        auto label = MinoltaSettingLabel(int(i), c.module);
        if (!label)
            continue;
        const LONG v = FieldAt(e.Bytes(), i);
        if (int(i) == kPictureSize) {
            size.emplace(std::move(*label), v);
            continue;
        }
        auto text = MinoltaSettingText(int(i), v, c.module);
        if (!text)
            continue;
        if (int(i) == kModel && *text == u"DiMAGE 5")
            dimage5 = true;
        rows.Append(std::move(*label), std::move(*text));
    }
    if (size && !SizeText(size->second, dimage5).empty())
        rows.Append(std::move(size->first), std::u16string(SizeText(size->second, dimage5)));
}

} // namespace metadata
