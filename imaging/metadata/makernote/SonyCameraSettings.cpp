#include "imaging/metadata/makernote/SonyCameraSettings.h"

#include "imaging/metadata/makernote/MakerNoteTables.h"
#include "platform/text/Format.h"

#include <algorithm>

namespace metadata {
namespace {

enum class Form { Table, Number, Offset10, Plus, SignMagnitude, Constant };

struct Field {
    int position; // word or byte
    UINT label;
    Form form;
    std::span<const NoteChoice> choices = {};
};

using C = NoteChoice;

// Shared tables: label and choices.
struct Shared {
    UINT label;
    std::span<const NoteChoice> choices;
};
constexpr C kS1[] = {{1, 35534}, {2, 37938}, {4, 37939}};
constexpr C kS2[] = {{1, 35452},   {2, 37942},   {3, 37943},   {4, 35422},   {5, 37861},   {16, 35343},  {17, 37946},
                     {18, 37862},  {49, 35448},  {50, 35416},  {51, 35420},  {52, 35473},  {53, 35540},  {54, 37871},
                     {55, 37857},  {56, 37859},  {57, 37863},  {64, 38203},  {65, 38204},  {80, 37858},  {96, 37860},
                     {128, 38205}, {129, 38206}, {130, 38207}, {131, 38208}, {132, 38209}, {133, 37908}, {134, 38210},
                     {135, 38211}, {136, 38212}, {137, 38213}, {138, 38214}};
constexpr C kS3[] = {{0, 35343},  {1, 35422},  {2, 35452},  {3, 37942},  {4, 37943},  {8, 37944},  {9, 37945},
                     {16, 35448}, {17, 35473}, {18, 35540}, {19, 35539}, {20, 35416}, {21, 35420}, {35, 37946}};
constexpr C kS4[] = {{0, 35422}, {1, 37888}, {2, 37889}, {3, 37937}};
constexpr C kS5[] = {{0, 37948}, {1, 37949}, {2, 37939}};
constexpr C kS6[] = {{16, 35474}, {32, 37865}, {64, 35448}, {80, 35416}, {96, 35351}, {160, 35540}};
constexpr C kS7[] = {{1, 35474},  {2, 37865},  {3, 35448},  {4, 35416},  {5, 35540},  {6, 37857},  {8, 35351},
                     {9, 35550},  {11, 37867}, {12, 37868}, {13, 37869}, {14, 37870}, {15, 37960}, {16, 35459}};
constexpr C kS8[] = {{1, 37973}, {2, 37974}, {4, 37975}, {5, 38201}, {7, 37977}, {10, 38193}, {11, 38202}};
constexpr C kS9[] = {{16, 37973},  {33, 37974},  {34, 37978},  {48, 38219},  {81, 37975},  {82, 38201},
                     {113, 38220}, {117, 38221}, {145, 37979}, {146, 38195}, {192, 38193}, {209, 38222},
                     {210, 38223}, {211, 38224}, {212, 38225}, {213, 38226}, {214, 38227}};
constexpr C kS10[] = {{1, 37973},  {2, 37974},  {4, 37975},  {5, 37976},  {6, 38192},  {7, 37977},  {10, 38193},
                      {11, 38194}, {18, 37978}, {24, 37979}, {25, 37980}, {40, 38195}, {41, 38196}};
constexpr C kS11[] = {{1, 35359}, {2, 35482}, {3, 37951}, {4, 35456},  {5, 37952}, {6, 35353},
                      {7, 37954}, {8, 35418}, {9, 37955}, {10, 37956}, {11, 37957}};
constexpr C kS12[] = {{0, 35436}, {1, 35474}, {2, 37912}, {3, 37940}};
constexpr C kS13[] = {{1, 38216}, {16, 38217}, {17, 35525}, {18, 35466}, {19, 38218}, {20, 35528}};
constexpr C kS14[] = {{0, 37962}, {1, 37963}};
constexpr C kS15[] = {{0, 37965}, {1, 37966}, {2, 37967}};
constexpr C kS16[] = {{21, 35417}, {25, 35417}, {22, 35426}, {26, 35426}, {23, 35468}, {27, 35468}};
constexpr C kS17[] = {{1, 35417}, {2, 35426}, {3, 35468}};
constexpr C kS18[] = {{4, 0, u"3:2"}, {8, 0, u"16:9"}};
constexpr C kS19[] = {{1, 35474},  {2, 37865},   {3, 35448},   {4, 35416},   {5, 35540},
                      {7, 38197},  {8, 35351},   {9, 35550},   {11, 37867},  {129, 37987},
                      {130, 37988}, {131, 37989}, {132, 38198}, {133, 38199}, {134, 38200}};
constexpr C kS20[] = {{33, 0, u"1/3 EV"}, {50, 0, u"1/2 EV"}};
constexpr C kS21[] = {{0, 35436}, {1, 35437}};
constexpr C kS22[] = {{0, 35343}, {48, 0, u"100"}, {56, 0, u"200"}, {64, 0, u"400"}, {72, 0, u"800"}, {80, 0, u"1600"}};
constexpr C kS23[] = {{0, 35529}, {2, 37969}, {16, 37971}, {32, 35382}, {34, 37847}, {35, 37970}, {48, 35474}};
constexpr C kS24[] = {{2, 35529}, {4, 37847}, {6, 35382}, {7, 35474}};

constexpr Field T(int position, UINT label, std::span<const NoteChoice> choices)
{
    return Field{position, label, Form::Table, choices};
}

constexpr C kAfMode[] = {{0, 0, u"AF"}, {1, 37983}};
constexpr C kAutoOff[] = {{0, 35343}, {1, 35436}};
constexpr C kOnOffReversed[] = {{0, 35437}, {1, 35436}};
constexpr C kFocusMode3[] = {{17, 37888}, {18, 37889}, {19, 37937}, {32, 35422}};
constexpr C kByte12[] = {{1, 35436}, {16, 37990}, {17, 37991}};
constexpr C kByte36[] = {{1, 37948}, {2, 37939}, {3, 37949}, {4, 38228}};
constexpr C kByte37[] = {{1, 35436}, {16, 35437}};
constexpr C kByte38[] = {{16, 35419}, {19, 35343}};
constexpr C kByte53[] = {{1, 35436}, {16, 35437}, {255, 37851}};
constexpr C kAfArea0010[] = {{0, 35343},  {1, 35359},  {2, 35482},  {3, 38156},  {4, 35456},  {5, 38160},
                             {6, 35353},  {7, 38159},  {8, 35418},  {9, 38155},  {10, 37956}, {11, 37957},
                             {12, 37992}, {13, 37993}, {14, 37994}, {15, 37995}};
constexpr C kFocus0010[] = {{0, 35422}, {1, 0, u"AF-S"}, {2, 0, u"AF-C"}, {3, 0, u"AF-A"}};

// Word 6 of layout 1 is read only for the DSLR-A700.
constexpr int kA700Word = 6;

const Field kLayout1[] = {
    T(4, 35524, kS10),  {kA700Word, 37972, Form::Number}, T(16, 35395, kS4), T(17, 37947, kS5), T(18, 35339, kS11),
    T(21, 35427, kS1),  T(22, 35410, kS22),  T(24, 37910, kS12),  {25, 37958, Form::Number},  T(26, 37961, kS7),
    {28, 35461, Form::Offset10}, {29, 35366, Form::Offset10}, {30, 35457, Form::Offset10},
    {31, 37997, Form::Offset10}, {34, 37852, Form::Offset10}, T(35, 35388, kS14), T(40, 37982, kAfMode),
    T(41, 37984, kAutoOff), T(42, 37985, kOnOffReversed), T(43, 37923, kS21), {44, 37924, Form::Number},
    T(45, 37959, kS19), T(60, 37941, kS3), T(61, 37905, kS21), T(63, 37964, kS15), T(77, 35395, kS4),
    T(84, 37968, kS16), T(85, 37996, kS18), T(86, 35453, kS23), T(88, 37981, kS20),
};

const Field kLayout2[] = {
    T(15, 35395, kS4),  T(16, 37947, kS5),  T(17, 35339, kS11), T(19, 35427, kS1),  T(20, 35410, kS22),
    T(22, 37910, kS12), {23, 37958, Form::Number}, T(24, 37961, kS7), {25, 35461, Form::Plus},
    {26, 35366, Form::Plus}, {27, 35457, Form::Plus}, T(31, 35388, kS14), T(37, 37923, kS21),
    {38, 37924, Form::Number}, T(39, 37959, kS19), T(60, 37941, kS3), T(61, 37905, kS21), T(63, 37964, kS15),
    T(77, 35395, kS4),  T(84, 37968, kS16), T(85, 37996, kS18), T(86, 35453, kS23), T(88, 37981, kS20),
    T(126, 35524, kS8),
};

const Field kLayout3[] = {
    T(2, 35410, kS22),  T(5, 37941, kS2),   T(6, 35395, kFocusMode3), T(7, 35427, kS1),  T(9, 37968, kS17),
    T(10, 37996, kS18), T(11, 35453, kS24), T(12, 37910, kByte12),    {13, 37958, Form::Number},
    T(15, 37961, kS6),  {16, 35366, Form::SignMagnitude}, {17, 35457, Form::SignMagnitude},
    {18, 35461, Form::SignMagnitude}, T(32, 35388, kS13), T(36, 37947, kByte36), T(37, 37923, kByte37),
    T(38, 37924, kByte38), {45, 37932, Form::Constant}, T(52, 35524, kS9), T(53, 37933, kByte53),
};

const Field kTag0010[] = {T(28, 35339, kAfArea0010), T(29, 35395, kFocus0010)};

constexpr std::u16string_view kLayout1Models[] = {u"DSLR-A200", u"DSLR-A300", u"DSLR-A350",
                                                  u"DSLR-A700", u"DSLR-A850", u"DSLR-A900"};
constexpr std::u16string_view kLayout2Models[] = {u"DSLR-A330", u"DSLR-A230", u"DSLR-A290", u"DSLR-A380",
                                                  u"DSLR-A390"};
constexpr std::u16string_view kLayout3Models[] = {
    u"SLT-A33",   u"SLT-A35",   u"SLT-A55",   u"SLT-A55V", u"DSLR-A450", u"DSLR-A500", u"DSLR-A550", u"DSLR-A560",
    u"DSLR-A580", u"NEX-3",     u"NEX-3C",    u"NEX-5",    u"NEX-5C",    u"NEX-C3",    u"NEX-VG10E",
};
// The list names "DSLR-A35/A55/A55V", which no camera reports; kept as the cameras were catalogued.
constexpr std::u16string_view kTag0010Models[] = {
    u"SLT-A33",   u"DSLR-A35",  u"DSLR-A55", u"DSLR-A55V", u"DSLR-A450", u"DSLR-A500", u"DSLR-A550", u"DSLR-A560",
    u"DSLR-A580", u"NEX-3",     u"NEX-3C",   u"NEX-5",     u"NEX-5C",    u"NEX-C3",    u"NEX-VG10E",
};

template <std::size_t N>
bool Listed(const std::u16string_view (&models)[N], std::u16string_view model)
{
    return std::find(std::begin(models), std::end(models), model) != std::end(models);
}

std::optional<std::u16string> FieldText(const Field& f, DWORD v, const TextModule* module)
{
    switch (f.form) {
    case Form::Table: return ChoiceText(f.choices, v, module);
    case Form::Number: return text::Format(u"%d", int(v));
    case Form::Offset10: return text::Format(v > 10 ? u"+%d" : u"%d", int(v) - 10);
    case Form::Plus: return text::Format(u"+%d", int(v));
    case Form::SignMagnitude: return text::Format(u"%d", v < 128 ? int(v) : 128 - int(v));
    case Form::Constant: return LoadResourceText(module, 35436);
    }
    return std::nullopt;
}

// Layouts 1 and 2 are big-endian words whatever the note's order; layout 3
// and tag 0x0010 are bytes. Nothing past the record's own length is read.
void DecodeFields(const ExifMetadataItem& e, std::span<const Field> fields, bool words, bool a700,
                  const TextModule* module, MakerNoteRows& rows)
{
    const BYTE* record = e.Bytes();
    if (record == nullptr)
        return;
    const std::uint64_t length = std::min<std::uint64_t>(e.count, e.ValueSize());
    for (const Field& f : fields) {
        if (f.position == kA700Word && words && !a700)
            continue;
        const std::uint64_t need = words ? 2 * std::uint64_t(f.position) + 2 : std::uint64_t(f.position) + 1;
        if (length < need)
            continue;
        const DWORD v = words ? DWORD(record[2 * f.position] << 8 | record[2 * f.position + 1]) : record[f.position];
        if (auto text = FieldText(f, v, module))
            rows.Append(LoadResourceText(module, f.label), std::move(*text));
    }
}

} // namespace

void DecodeSonyCameraSettings(const ExifMetadataItem& entry, std::u16string_view model, const TextModule* module,
                              MakerNoteRows& rows)
{
    if (Listed(kLayout1Models, model))
        DecodeFields(entry, kLayout1, true, model == u"DSLR-A700", module, rows);
    else if (Listed(kLayout2Models, model))
        DecodeFields(entry, kLayout2, true, false, module, rows);
    else if (Listed(kLayout3Models, model))
        DecodeFields(entry, kLayout3, false, false, module, rows);
}

void DecodeSonyTag0010(const ExifMetadataItem& entry, std::u16string_view model, const TextModule* module,
                       MakerNoteRows& rows)
{
    if (Listed(kTag0010Models, model))
        DecodeFields(entry, kTag0010, false, false, module, rows);
}

} // namespace metadata
