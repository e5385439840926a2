#include "imaging/metadata/makernote/PanasonicMakerNote.h"

#include "imaging/metadata/makernote/MakerNoteTables.h"
#include "imaging/metadata/text/CodePage.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <cstring>

namespace metadata {
namespace {

using N = NoteNumber;
using Text = std::optional<std::u16string>;

constexpr NoteLabel kLabels[] = {
    {0x01, 35453},   {0x02, 35383},   {0x03, 35490},   {0x07, 35395},   {0x0F, 37947},   {0x1A, 37905},
    {0x1C, 35421},   {0x1F, 38003},   {0x20, 35289},   {0x24, 35386},   {0x28, 38004},   {0x2A, 38051},
    {0x2C, 38052},   {0x2D, 35563},   {0x2E, 35458},   {0x30, 37964},   {0x31, 38093},   {0x32, 35363},
    {0x34, 38098},   {0x35, 38100},   {0x3D, 38085},   {0x40, 35457},   {0x41, 35461},   {0x42, 38073},
    {0x46, 38074},   {0x47, 38075},   {0x4D, 38072},   {0x51, 37846},   {0x52, 38101},   {0x53, 38071},
    {0x59, 38042},   {0x8012, 38042}, {0x5D, 38067},   {0x70, 38068},   {0x79, 38069},   {0x8001, 37904},
    {0x8004, 38064}, {0x8005, 38065}, {0x8006, 38066}, {0x8007, 35505},
};

constexpr NoteValueText kQuality[] = {{2, 35400}, {3, 35434}, {6, 38001}, {7, 35529}, {9, 38002}};
constexpr NoteValueText kWhite[] = {{1, 35343}, {2, 35370}, {3, 35361}, {4, 35406}, {5, 35422},
                                    {11, 35422}, {8, 35385}, {10, 35547}, {12, 35460}};
constexpr NoteValueText kFocus[] = {{1, 35343}, {2, 35422}, {4, 38005}, {5, 38006}};
constexpr NoteValueText kStabiliser[] = {{2, 38018}, {3, 35436}, {4, 38019}};
constexpr NoteValueText kMacro[] = {{1, 35437}, {2, 35436}, {257, 38020}, {513, 38021}};
constexpr NoteValueText kAudio[] = {{1, 35537}, {2, 35536}};
constexpr NoteValueText kColour[] = {{1, 35436}, {2, 38048}, {3, 38049}, {4, 37815}, {5, 35459}, {6, 38050}};
constexpr NoteValueText kBurst[] = {{0, 35436}, {1, 35437}, {2, 38053}, {4, 38054}};
constexpr NoteValueText kNoise[] = {{0, 35474}, {1, 35419}, {2, 35400}, {3, 38058}, {4, 38059}};
constexpr NoteValueText kRotation[] = {{1, 37965}, {3, 38055}, {6, 38056}, {8, 38057}};
constexpr NoteValueText kAfAssist[] = {{1, 35551}, {2, 38094}, {3, 38095}, {4, 38096}};
constexpr NoteValueText kColourMode[] = {{0, 35434}, {1, 38097}, {2, 37865}};
constexpr NoteValueText kOptical[] = {{1, 35474}, {2, 38070}};
constexpr NoteValueText kConversion[] = {{1, 35436}, {2, 37948}, {3, 38099}, {4, 35420}};
constexpr NoteValueText kAfArea[] = {{1, 35434},  {2, 38055},  {3, 38056},  {4, 38086},  {5, 35343},  {7, 38087},
                                     {8, 38088},  {9, 38089},  {10, 38090}, {12, 35429}, {13, 38091}, {14, 38092}};
constexpr NoteValueText kFilm[] = {{1, 38076}, {2, 38077}, {3, 38078}, {4, 38079}, {5, 38080},
                                   {6, 38081}, {7, 38082}, {10, 38083}, {11, 38084}};
constexpr NoteValueText kLevel[] = {{0, 35436}, {1, 35419}, {2, 35474}, {3, 35400}};
constexpr NoteValueText kLevel70[] = {{0, 35436}, {1, 35419}, {2, 35474}, {3, 35400}, {4, 38070}};
constexpr NoteValueText kAudio8007[] = {{1, 35536}, {2, 35537}};
constexpr NoteValueText kMode[] = {
    {0, 35436},  {1, 35434},  {2, 35448},  {3, 38022},  {4, 35473},  {5, 35539},  {6, 35451},  {7, 37876},
    {8, 35462},  {9, 35420},  {10, 37939}, {11, 35422}, {12, 38023}, {13, 38024}, {14, 38025}, {15, 38026},
    {16, 38027}, {17, 35376}, {18, 37880}, {19, 38028}, {20, 37875}, {21, 38029}, {22, 38030}, {23, 38031},
    {24, 38032}, {25, 38033}, {26, 38034}, {27, 38035}, {28, 38036}, {29, 37820}, {30, 37874}, {31, 38037},
    {32, 35540}, {33, 37886}, {34, 38038}, {35, 38039}, {36, 38040}, {37, 37927}, {39, 38041}, {41, 38042},
    {42, 38043}, {43, 38044}, {44, 38045}, {45, 38046}, {46, 38047}, {51, 37932},
};

const NoteValueRule kListed[] = {
    {0x01, N::Dword, kQuality},   {0x03, N::Word, kWhite},      {0x07, N::Word, kFocus},
    {0x1A, N::Word, kStabiliser}, {0x1C, N::Word, kMacro},      {0x1F, N::Word, kMode},
    {0x8001, N::Word, kMode},     {0x20, N::Word, kAudio},      {0x28, N::Word, kColour},
    {0x2A, N::Word, kBurst},      {0x2D, N::Word, kNoise},      {0x30, N::Word, kRotation},
    {0x31, N::Word, kAfAssist},   {0x32, N::Word, kColourMode}, {0x34, N::Word, kOptical},
    {0x35, N::Word, kConversion}, {0x3D, N::Word, kAfArea},     {0x42, N::Word, kFilm},
    {0x5D, N::Word, kLevel},      {0x79, N::Word, kLevel},      {0x8007, N::Word, kAudio8007},
};

constexpr NoteChoice kGf1Exposure[] = {
    {0, 0, u"-2"},  {1, 0, u"-1"},  {2, 35434},  {3, 0, u"+1"}, {4, 0, u"+2"}, {7, 38078}, {12, 38105}, {17, 38081},
    {22, 38082},    {27, 38077},    {32, 38106}, {33, 38107},   {37, 38108},   {41, 38109}, {42, 38110},
};
constexpr NoteChoice kTz10Exposure[] = {{0, 35434}, {1, 0, u"-2"}, {2, 0, u"+2"}, {5, 0, u"-1"}, {6, 0, u"+1"}};
constexpr NoteChoice kOtherExposure[] = {{0, 35434},   {272, 35434}, {1, 35419}, {256, 35419},
                                         {2, 35400},   {288, 35400}, {6, 38111}, {7, 38112}};
constexpr NoteChoice kFz10Focus[] = {{256, 38102}, {4096, 38103}};
constexpr NoteChoice kOtherFocus[] = {{1, 38009},   {16, 38011},   {32, 38013},  {64, 38017},
                                      {256, 38007}, {257, 38010},  {288, 38014}, {544, 38015},
                                      {800, 38016}, {4096, 38008}, {4112, 38012}};
constexpr NoteChoice kTimer[] = {{1, 35436}, {2, 0, u"10 s"}, {3, 0, u"2 s"}};

Text FromModelTable(std::span<const NoteChoice> table, std::optional<DWORD> v, const TextModule* module)
{
    return v ? ChoiceText(table, *v, module) : std::nullopt;
}

std::span<const NoteChoice> ExposureTable(std::u16string_view model)
{
    if (model == u"DMC-GF1")
        return kGf1Exposure;
    if (model == u"DMC-TZ10" || model == u"DMC-ZS7")
        return kTz10Exposure;
    return kOtherExposure;
}

Text FirmwareText(const ExifMetadataItem& e, const MakerNoteContext& c)
{
    if (e.type != TIFF_UNDEFINED || e.count > 1023 || e.Bytes() == nullptr)
        return std::nullopt;
    if (e.count > 0 && e.Bytes()[0] > 47) {
        const std::size_t n = std::min<std::size_t>(e.count, e.IsInline() ? 4 : e.count);
        const auto* bytes = reinterpret_cast<const char*>(e.Bytes());
        return AnsiToWide(std::string_view(bytes, strnlen(bytes, n)));
    }
    return GenericNoteText(e, c.module, 1023);
}

Text WhiteBalanceShift(const ExifMetadataItem& e)
{
    if (e.type != TIFF_RATIONAL || e.count != 2)
        return std::nullopt;
    DWORD v[4];
    for (DWORD i = 0; i < 4; ++i)
        v[i] = NoteNumberAt(e, i, N::Dword, LITTLE_ENDIAN_ORDER).value_or(0);
    if (v[1] == 0 || v[3] == 0)
        return std::nullopt;
    const double x = double(v[0]) / v[1];
    const double y = double(v[2]) / v[3];
    if (x < 0 || x >= 1 || y < 0 || y >= 1)
        return std::nullopt;
    return text::Format(u"%.2f,%.2f", x, y);
}

Text SceneText(const ExifMetadataItem& e, const MakerNoteContext& c)
{
    if (e.type != TIFF_UNDEFINED || e.count != 4)
        return std::nullopt;
    const auto a = NoteNumberAt(e, 0, N::Word, c.byteOrder), b = NoteNumberAt(e, 1, N::Word, c.byteOrder);
    if (!a || !b)
        return std::nullopt;
    const UINT text = *a == 0 && *b == 0 ? 35436 : *a == 1 && *b == 1 ? 38062 : *a == 3 && *b == 2 ? 38063 : 0;
    return text != 0 ? Text(LoadResourceText(c.module, text)) : std::nullopt;
}

Text ValueText(const ExifMetadataItem& e, const MakerNoteContext& c)
{
    const auto word = [&] { return e.count > 0 ? NoteNumberAt(e, 0, N::Word, c.byteOrder) : std::nullopt; };
    const auto dword = [&] { return e.count > 0 ? NoteNumberAt(e, 0, N::Dword, c.byteOrder) : std::nullopt; };
    switch (e.tag) {
    case 0x02: return FirmwareText(e, c);
    case 0x0F: return FromModelTable(c.model == u"DMC-FZ10" ? std::span<const NoteChoice>(kFz10Focus) : kOtherFocus, word(), c.module);
    case 0x2C: return FromModelTable(ExposureTable(c.model), word(), c.module);
    case 0x2E: return FromModelTable(kTimer, word(), c.module);
    case 0x24:
        if (const auto v = word())
            return text::Format(u"%d", int(static_cast<SHORT>(*v)));
        return std::nullopt;
    case 0x40:
    case 0x41:
        if (const auto v = dword())
            return *v == 0 ? LoadResourceText(c.module, 35434) : text::Format(u"%d", static_cast<LONG>(*v));
        return std::nullopt;
    case 0x46:
    case 0x47:
    case 0x8004:
    case 0x8005:
    case 0x8006:
        if (const auto v = dword())
            return text::Format(u"%d", static_cast<LONG>(*v));
        return std::nullopt;
    case 0x4D: return WhiteBalanceShift(e);
    case 0x51:
    case 0x52:
    case 0x53: return GenericNoteText(e, c.module, 1023);
    case 0x59:
    case 0x8012: return SceneText(e, c);
    case 0x70: {
        const auto v = word();
        const auto text = v ? LookUpText(kLevel70, *v & 0xFF) : std::nullopt;
        return text ? Text(LoadResourceText(c.module, *text)) : std::nullopt;
    }
    default: break;
    }
    const NoteValueRule* rule = FindNoteRule(kListed, e.tag);
    return rule ? ListedNoteText(*rule, e, c) : std::nullopt;
}

} // namespace

void PanasonicMakerNoteFormatter::AppendRows(const ExifMetadataItem& e, const MakerNoteContext& c,
                                             MakerNoteRows& rows) const
{
    auto label = NoteLabelText(kLabels, e.tag, c.module);
    if (!label)
        return;
    if (auto text = ValueText(e, c))
        rows.Append(std::move(*label), std::move(*text));
}

} // namespace metadata
