#include "imaging/metadata/makernote/OlympusCasioFujifilmNotes.h"

namespace metadata {
namespace {

using N = NoteNumber;

// Olympus ---------------------------------------------------------------
constexpr NoteLabel kOlympusLabels[] = {{0x0200, 35471}, {0x0201, 35415}, {0x0202, 35420},
                                        {0x0204, 35373}, {0x0207, 35470}, {0x0208, 35446}};
constexpr NoteValueText kOlympusMode[] = {{0, 35434}, {1, 35485}, {2, 35380}, {3, 35444}};
constexpr NoteValueText kOlympusQuality[] = {{1, 35474}, {2, 35400}, {3, 35477}};
constexpr NoteValueText kOlympusMacro[] = {{0, 35434}, {1, 35420}};
const NoteValueRule kOlympusRules[] = {
    {0x0200, N::Dword, kOlympusMode},
    {0x0201, N::Word, kOlympusQuality},
    {0x0202, N::Word, kOlympusMacro},
    {0x0207, N::Word, {}, 7}, // the firmware name is shown in a field of 7 characters
    {0x0204, N::Word, {}},
    {0x0208, N::Word, {}},
};

// Casio -----------------------------------------------------------------
constexpr NoteLabel kCasioLabels[] = {{1, 35454},  {2, 35453},  {3, 35397},  {4, 35388},
                                      {5, 35387},  {6, 35435},  {7, 35490},  {10, 35372},
                                      {11, 35461}, {12, 35366}, {13, 35457}, {20, 35358}};
constexpr NoteValueText kCasio1[] = {{1, 35464}, {2, 35444}, {3, 35431}, {4, 35448}, {5, 35416}};
constexpr NoteValueText kCasio2[] = {{1, 35376}, {2, 35434}, {3, 35382}};
constexpr NoteValueText kCasio3[] = {{2, 35420}, {3, 35347}, {4, 35424}, {5, 35407}};
constexpr NoteValueText kCasio4[] = {{1, 35343}, {2, 35437}, {3, 35436}, {4, 35455}};
constexpr NoteValueText kCasio5[] = {{11, 35489}, {13, 35434}, {15, 35475}};
constexpr NoteValueText kCasio7[] = {{1, 35343}, {2, 35483}, {3, 35370}, {4, 35393}, {5, 35460}, {129, 35422}};
constexpr NoteValueText kCasio10[] = {{65536, 35436}, {65537, 35335}};
constexpr NoteValueText kCasioLevel[] = {{0, 35434}, {1, 35419}, {2, 35400}};
constexpr NoteValueText kCasio20[] = {{64, 35434}, {80, 35434}, {100, 35400}, {125, 35311}, {244, 35313}, {250, 35312}};
const NoteValueRule kCasioRules[] = {
    {1, N::Word, kCasio1},       {2, N::Word, kCasio2},       {3, N::Word, kCasio3},
    {4, N::Word, kCasio4},       {5, N::Word, kCasio5},       {7, N::Word, kCasio7},
    {10, N::Dword, kCasio10},    {11, N::Word, kCasioLevel},  {12, N::Word, kCasioLevel},
    {13, N::Word, kCasioLevel},  {20, N::Word, kCasio20},
};

// Fujifilm --------------------------------------------------------------
constexpr NoteLabel kFujifilmLabels[] = {
    {0x1000, 35453}, {0x1001, 35461}, {0x1002, 35490}, {0x1003, 35362}, {0x1004, 35481},
    {0x1010, 35388}, {0x1011, 35391}, {0x1020, 35420}, {0x1021, 35395}, {0x1030, 35466},
    {0x1031, 35447}, {0x1100, 35354}, {0x1300, 35352}, {0x1301, 35396}, {0x1302, 35346},
};
constexpr NoteValueText kFuji1001[] = {{1, 35469}, {2, 38165}, {3, 35434}, {4, 35399},
                                       {5, 38166}, {130, 38167}, {132, 38168}};
constexpr NoteValueText kFuji1002[] = {
    {0, 35343},    {256, 35370},  {512, 35361},  {768, 37819},  {769, 37901},  {770, 37899},
    {771, 38170},  {772, 38171},  {1024, 38113}, {1280, 35385}, {3840, 35369}, {3841, 35569},
    {3842, 35570}, {3843, 38172}, {3844, 38173}, {4080, 38154},
};
constexpr NoteValueText kFuji1003[] = {{0, 35434},   {128, 38112}, {256, 35400}, {384, 38111}, {512, 35419},
                                       {768, 38174}, {769, 38175}, {770, 38176}, {771, 38177}, {784, 38178}};
constexpr NoteValueText kFuji1004[] = {{0, 35434}, {128, 38112}, {256, 35400}, {384, 38111}, {512, 35419}};
constexpr NoteValueText kFuji1010[] = {{0, 35343}, {1, 35437}, {2, 35436}, {3, 35455}, {4, 38179}};
constexpr NoteValueText kFujiOnOff[] = {{0, 35436}, {1, 35437}};
constexpr NoteValueText kFuji1021[] = {{0, 35343}, {1, 35422}};
constexpr NoteValueText kFuji1031[] = {
    {0, 35343},   {1, 35448},   {2, 35416},   {3, 35420},   {4, 35473},   {5, 35431},   {6, 35452},
    {7, 38180},   {8, 37926},   {9, 38181},   {10, 35540},  {11, 38182},  {12, 38028},  {13, 38183},
    {14, 35538},  {15, 38184},  {16, 37874},  {17, 37875},  {18, 37880},  {19, 37820},  {20, 38185},
    {22, 35444},  {23, 38186},  {24, 38187},  {25, 38188},  {27, 38189},  {28, 38190},  {256, 37942},
    {512, 37943}, {768, 35422},
};
constexpr NoteValueText kFuji1100[] = {{0, 35436}, {1, 35437}, {2, 38191}};
constexpr NoteValueText kFuji1300[] = {{0, 37851}, {1, 35352}};
constexpr NoteValueText kFuji1301[] = {{0, 38114}, {1, 35440}};
constexpr NoteValueText kFuji1302[] = {{0, 38114}, {1, 35441}};
const NoteValueRule kFujifilmRules[] = {
    {0x1001, N::Word, kFuji1001},  {0x1002, N::Word, kFuji1002},  {0x1003, N::Word, kFuji1003},
    {0x1004, N::Word, kFuji1004},  {0x1010, N::Word, kFuji1010},  {0x1020, N::Word, kFujiOnOff},
    {0x1030, N::Word, kFujiOnOff}, {0x1021, N::Word, kFuji1021},  {0x1031, N::Word, kFuji1031},
    {0x1100, N::Word, kFuji1100},  {0x1300, N::Word, kFuji1300},  {0x1301, N::Word, kFuji1301},
    {0x1302, N::Word, kFuji1302},
};

} // namespace

std::shared_ptr<const TableMakerNoteFormatter> OlympusMakerNoteFormatter()
{
    return std::make_shared<const TableMakerNoteFormatter>(kOlympusLabels, kOlympusRules);
}

std::shared_ptr<const TableMakerNoteFormatter> CasioMakerNoteFormatter()
{
    return std::make_shared<const TableMakerNoteFormatter>(kCasioLabels, kCasioRules);
}

std::shared_ptr<const TableMakerNoteFormatter> FujifilmMakerNoteFormatter()
{
    return std::make_shared<const TableMakerNoteFormatter>(kFujifilmLabels, kFujifilmRules);
}

} // namespace metadata
