#include "imaging/metadata/makernote/SonyMakerNote.h"

#include "imaging/metadata/makernote/MakerNoteTables.h"
#include "imaging/metadata/makernote/SonyCameraSettings.h"
#include "imaging/metadata/text/CodePage.h"
#include "platform/text/Format.h"

#include <algorithm>
#include <cstring>

namespace metadata {
namespace {

using N = NoteNumber;
using Text = std::optional<std::u16string>;

template <class Key>
struct Name {
    Key id;
    const char16_t* text;
};

// Several identifiers name one lens: a short one and its long forms.
constexpr Name<DWORD> kLenses[] = {
    {0, u"Minolta AF 28-85mm F3.5-4.5 New"},
    {1, u"Minolta AF 80-200mm F2.8 HS-APO G"},
    {2, u"Minolta AF 28-70mm F2.8 G"},
    {2620, u"Minolta AF 28-70mm F2.8 G"},
    {26201, u"Minolta AF 28-70mm F2.8 G"},
    {3, u"Minolta AF 28-80mm F4-5.6"},
    {5, u"Minolta AF 35-70mm F3.5-4.5 [II]"},
    {6, u"Minolta AF 24-85mm F3.5-4.5 [New]"},
    {7, u"Minolta AF 100-300mm F4.5-5.6 APO [New] or 100-400mm or Sigma Lens"},
    {8, u"Minolta AF 70-210mm F4.5-5.6 [II]"},
    {9, u"Minolta AF 50mm F3.5 Macro"},
    {10, u"Minolta AF 28-105mm F3.5-4.5 [New]"},
    {11, u"Minolta AF 300mm F4 HS-APO G"},
    {12, u"Minolta AF 100mm F2.8 Soft Focus"},
    {13, u"Minolta AF 75-300mm F4.5-5.6 (New or II)"},
    {14, u"Minolta AF 100-400mm F4.5-6.7 APO"},
    {2644, u"Minolta AF 100-400mm F4.5-6.7 APO"},
    {26441, u"Minolta AF 100-400mm F4.5-6.7 APO"},
    {15, u"Minolta AF 400mm F4.5 HS-APO G"},
    {16, u"Minolta AF 17-35mm F3.5 G"},
    {17, u"Minolta AF 20-35mm F3.5-4.5"},
    {18, u"Minolta AF 28-80mm F3.5-5.6 II"},
    {19, u"Minolta AF 35mm F1.4 G"},
    {20, u"Minolta/Sony 135mm F2.8 [T4.5] STF"},
    {22, u"Minolta AF 35-80mm F4-5.6 II"},
    {23, u"Minolta AF 200mm F4 Macro APO G"},
    {24, u"Minolta/Sony AF 24-105mm F3.5-4.5 (D) or Sigma or Tamron Lens"},
    {25, u"Minolta AF 100-300mm F4.5-5.6 APO (D) or Sigma Lens"},
    {27, u"Minolta AF 85mm F1.4 G (D)"},
    {2592, u"Minolta AF 85mm F1.4 G (D)"},
    {25921, u"Minolta AF 85mm F1.4 G (D)"},
    {28, u"Minolta/Sony AF 100mm F2.8 Macro (D) or Tamron Lens"},
    {29, u"Minolta/Sony AF 75-300mm F4.5-5.6 (D)"},
    {30, u"Minolta AF 28-80mm F3.5-5.6 (D) or Sigma Lens"},
    {31, u"Minolta/Sony AF 50mm F2.8 Macro (D) or F3.5"},
    {32, u"Minolta/Sony AF 300mm F2.8 G or 1.5x Teleconverter"},
    {33, u"Minolta/Sony AF 70-200mm F2.8 G"},
    {35, u"Minolta AF 85mm F1.4 G (D) Limited"},
    {36, u"Minolta AF 28-100mm F3.5-5.6 (D)"},
    {38, u"Minolta AF 17-35mm F2.8-4 (D)"},
    {39, u"Minolta AF 28-75mm F2.8 (D)"},
    {40, u"Minolta/Sony AF DT 18-70mm F3.5-5.6 (D)"},
    {41, u"Minolta/Sony AF DT 11-18mm F4.5-5.6 (D) or Tamron Lens"},
    {42, u"Minolta/Sony AF DT 18-200mm F3.5-6.3 (D)"},
    {43, u"Sony 35mm F1.4 G (SAL35F14G)"},
    {44, u"Sony 50mm F1.4 (SAL50F14)"},
    {45, u"Carl Zeiss Planar T* 85mm F1.4 ZA (SAL85F14Z)"},
    {46, u"Carl Zeiss Vario-Sonnar T* DT 16-80mm F3.5-4.5 ZA (SAL1680Z)"},
    {47, u"Carl Zeiss Sonnar T* 135mm F1.8 ZA (SAL135F18Z)"},
    {48, u"Carl Zeiss Vario-Sonnar T* 24-70mm F2.8 ZA SSM (SAL2470Z)"},
    {49, u"Sony DT 55-200mm F4-5.6 (SAL55200)"},
    {50, u"Sony DT 18-250mm F3.5-6.3 (SAL18250)"},
    {51, u"Sony DT 16-105mm F3.5-5.6 (SAL16105)"},
    {52, u"Sony 70-300mm F4.5-5.6 G SSM (SAL70300G)"},
    {53, u"Sony 70-400mm F4-5.6 G SSM (SAL70400G)"},
    {54, u"Carl Zeiss Vario-Sonnar T* 16-35mm F2.8 ZA SSM (SAL1635Z)"},
    {55, u"Sony DT 18-55mm F3.5-5.6 SAM (SAL1855)"},
    {56, u"Sony DT 55-200mm F4-5.6 SAM (SAL55200-2)"},
    {57, u"Sony DT 50mm F1.8 SAM (SAL50F18)"},
    {58, u"Sony DT 30mm F2.8 Macro SAM (SAL30M28)"},
    {59, u"Sony 28-75 F2.8 SAM (SAL2875)"},
    {60, u"Carl Zeiss Distagon T* 24mm F2 ZA SSM (SAL24F20Z)"},
    {61, u"Sony 85mm F2.8 SAM (SAL85F28)"},
    {62, u"Sony DT 35mm F1.8 SAM (SAL35F18)"},
    {63, u"Sony DT 16-50mm F2.8 SSM (SAL1650)"},
    {64, u"Sony 500mm F4.0 G SSM (SAL500F40G)"},
    {65, u"Sony DT 18-135mm F3.5-5.6 SAM (SAL-18135)"},
    {128, u"Tamron or Sigma Lens (128)"},
    {129, u"Tamron Lens (129)"},
    {131, u"Tamron 20-40mm F2.7-3.5 SP Aspherical IF"},
    {135, u"Vivitar 28-210mm F3.5-5.6"},
    {136, u"Tokina EMZ M100 AF 100mm F3.5"},
    {137, u"Cosina 70-210mm F2.8-4 AF"},
    {138, u"Soligor 19-35mm F3.5-4.5"},
    {142, u"Voigtlander 70-300mm F4.5-5.6"},
    {146, u"Voigtlander Macro APO-Lanthar 125mm F2.5 SL"},
    {255, u"Tamron Lens (255)"},
    {2550, u"Minolta AF 50mm F1.7"},
    {25501, u"Minolta AF 50mm F1.7"},
    {2551, u"Minolta AF 35-70mm F4 or Other Lens"},
    {25511, u"Minolta AF 35-70mm F4 or Other Lens"},
    {2552, u"Minolta AF 28-85mm F3.5-4.5 or Other Lens"},
    {25521, u"Minolta AF 28-85mm F3.5-4.5 or Other Lens"},
    {2553, u"Minolta AF 28-135mm F4-4.5 or Sigma Lens"},
    {25531, u"Minolta AF 28-135mm F4-4.5 or Sigma Lens"},
    {2554, u"Minolta AF 35-105mm F3.5-4.5"},
    {25541, u"Minolta AF 35-105mm F3.5-4.5"},
    {2555, u"Minolta AF 70-210mm F4 Macro or Sigma Lens"},
    {25551, u"Minolta AF 70-210mm F4 Macro or Sigma Lens"},
    {2556, u"Minolta AF 135mm F2.8"},
    {25561, u"Minolta AF 135mm F2.8"},
    {2557, u"Minolta/Sony AF 28mm F2.8"},
    {25571, u"Minolta/Sony AF 28mm F2.8"},
    {2558, u"Minolta AF 24-50mm F4"},
    {25581, u"Minolta AF 24-50mm F4"},
    {2560, u"Minolta AF 100-200mm F4.5"},
    {25601, u"Minolta AF 100-200mm F4.5"},
    {2561, u"Minolta AF 75-300mm F4.5-5.6 or Sigma Lens"},
    {25611, u"Minolta AF 75-300mm F4.5-5.6 or Sigma Lens"},
    {2562, u"Minolta AF 50mm F1.4 [New]"},
    {25621, u"Minolta AF 50mm F1.4 [New]"},
    {2563, u"Minolta AF 300mm F2.8 APO or Sigma Lens"},
    {25631, u"Minolta AF 300mm F2.8 APO or Sigma Lens"},
    {2564, u"Minolta AF 50mm F2.8 Macro or Sigma Lens"},
    {25641, u"Minolta AF 50mm F2.8 Macro or Sigma Lens"},
    {2565, u"Minolta AF 600mm F4"},
    {25651, u"Minolta AF 600mm F4"},
    {2566, u"Minolta AF 24mm F2.8 or Sigma Lens"},
    {25661, u"Minolta AF 24mm F2.8 or Sigma Lens"},
    {2572, u"Minolta/Sony AF 500mm F8 Reflex"},
    {25721, u"Minolta/Sony AF 500mm F8 Reflex"},
    {2578, u"Minolta/Sony AF 16mm F2.8 Fisheye or Sigma Lens"},
    {25781, u"Minolta/Sony AF 16mm F2.8 Fisheye or Sigma Lens"},
    {2579, u"Minolta/Sony AF 20mm F2.8 or Tokina Lens"},
    {25791, u"Minolta/Sony AF 20mm F2.8 or Tokina Lens"},
    {2581, u"Minolta AF 100mm F2.8 Macro [New] or Sigma or Tamron Lens"},
    {25811, u"Minolta AF 100mm F2.8 Macro [New] or Sigma or Tamron Lens"},
    {2585, u"Minolta AF 35-105mm F3.5-4.5 New or Tamron Lens"},
    {25858, u"Minolta AF 35-105mm F3.5-4.5 New or Tamron Lens"},
    {2588, u"Minolta AF 70-210mm F3.5-4.5"},
    {25881, u"Minolta AF 70-210mm F3.5-4.5"},
    {2589, u"Minolta AF 80-200mm F2.8 APO or Tokina Lens"},
    {25891, u"Minolta AF 80-200mm F2.8 APO or Tokina Lens"},
    {2590, u"Minolta AF 200mm F2.8 G APO + Minolta AF 1.4x APO or Other Lens + 1.4x"},
    {25901, u"Minolta AF 200mm F2.8 G APO + Minolta AF 1.4x APO or Other Lens + 1.4x"},
    {2591, u"Minolta AF 35mm F1.4"},
    {25911, u"Minolta AF 35mm F1.4"},
    {2593, u"Minolta AF 200mm F2.8 G APO"},
    {25931, u"Minolta AF 200mm F2.8 G APO"},
    {2594, u"Minolta AF 3x-1x F1.7-2.8 Macro"},
    {25941, u"Minolta AF 3x-1x F1.7-2.8 Macro"},
    {2596, u"Minolta AF 28mm F2"},
    {25961, u"Minolta AF 28mm F2"},
    {2597, u"Minolta AF 35mm F2 [New]"},
    {25971, u"Minolta AF 35mm F2 [New]"},
    {2598, u"Minolta AF 100mm F2"},
    {25981, u"Minolta AF 100mm F2"},
    {2601, u"Minolta AF 200mm F2.8 G APO + Minolta AF 2x APO or Other Lens + 2x"},
    {26011, u"Minolta AF 200mm F2.8 G APO + Minolta AF 2x APO or Other Lens + 2x"},
    {2604, u"Minolta AF 80-200mm F4.5-5.6"},
    {26041, u"Minolta AF 80-200mm F4.5-5.6"},
    {2605, u"Minolta AF 35-80mm F4-5.6"},
    {2607, u"Minolta AF 35-80mm F4-5.6"},
    {26051, u"Minolta AF 35-80mm F4-5.6"},
    {26071, u"Minolta AF 35-80mm F4-5.6"},
    {2606, u"Minolta AF 100-300mm F4.5-5.6"},
    {26061, u"Minolta AF 100-300mm F4.5-5.6"},
    {2608, u"Minolta AF 300mm F2.8 HS-APO G"},
    {26081, u"Minolta AF 300mm F2.8 HS-APO G"},
    {2609, u"Minolta AF 600mm F4 HS-APO G"},
    {26091, u"Minolta AF 600mm F4 HS-APO G"},
    {2612, u"Minolta AF 200mm F2.8 HS-APO G"},
    {26121, u"Minolta AF 200mm F2.8 HS-APO G"},
    {2613, u"Minolta AF 50mm F1.7 New"},
    {26131, u"Minolta AF 50mm F1.7 New"},
    {2615, u"Minolta AF 28-105mm F3.5-4.5 xi"},
    {26151, u"Minolta AF 28-105mm F3.5-4.5 xi"},
    {2616, u"Minolta AF 35-200mm F4.5-5.6 xi"},
    {26161, u"Minolta AF 35-200mm F4.5-5.6 xi"},
    {2618, u"Minolta AF 28-80mm F4-5.6 xi"},
    {26181, u"Minolta AF 28-80mm F4-5.6 xi"},
    {2619, u"Minolta AF 80-200mm F4.5-5.6 xi"},
    {26191, u"Minolta AF 80-200mm F4.5-5.6 xi"},
    {2621, u"Minolta AF 100-300mm F4.5-5.6 xi"},
    {26211, u"Minolta AF 100-300mm F4.5-5.6 xi"},
    {2624, u"Minolta AF 35-80mm F4-5.6 Power Zoom"},
    {26241, u"Minolta AF 35-80mm F4-5.6 Power Zoom"},
    {2628, u"Minolta AF 80-200mm F2.8 G"},
    {26281, u"Minolta AF 80-200mm F2.8 G"},
    {2629, u"Minolta AF 85mm F1.4 New"},
    {26291, u"Minolta AF 85mm F1.4 New"},
    {2631, u"Minolta/Sony AF 100-300mm F4.5-5.6 APO"},
    {26311, u"Minolta/Sony AF 100-300mm F4.5-5.6 APO"},
    {2632, u"Minolta AF 24-50mm F4 New"},
    {26321, u"Minolta AF 24-50mm F4 New"},
    {2638, u"Minolta AF 50mm F2.8 Macro New"},
    {26381, u"Minolta AF 50mm F2.8 Macro New"},
    {2639, u"Minolta AF 100mm F2.8 Macro"},
    {26391, u"Minolta AF 100mm F2.8 Macro"},
    {2641, u"Minolta/Sony AF 20mm F2.8 New"},
    {26411, u"Minolta/Sony AF 20mm F2.8 New"},
    {2642, u"Minolta AF 24mm F2.8 New"},
    {26421, u"Minolta AF 24mm F2.8 New"},
    {2662, u"Minolta AF 50mm F1.4 New"},
    {26621, u"Minolta AF 50mm F1.4 New"},
    {2667, u"Minolta AF 35mm F2 New"},
    {26671, u"Minolta AF 35mm F2 New"},
    {2668, u"Minolta AF 28mm F2 New"},
    {26681, u"Minolta AF 28mm F2 New"},
    {2672, u"Minolta AF 24-105mm F3.5-4.5 (D)"},
    {26721, u"Minolta AF 24-105mm F3.5-4.5 (D)"},
    {4567, u"Tokina 70-210mm F4-5.6"},
    {45671, u"Tokina 70-210mm F4-5.6"},
    {4574, u"2x Teleconverter or Tamron or Tokina Lens"},
    {45741, u"2x Teleconverter or Tamron or Tokina Lens"},
    {4575, u"1.4x Teleconverter"},
    {45751, u"1.4x Teleconverter"},
    {4585, u"Tamron SP AF 300mm F2.8 LD IF"},
    {45851, u"Tamron SP AF 300mm F2.8 LD IF"},
    {4587, u"Tamron AF 70-210mm f/2.8 SP LD"},
    {45871, u"Tamron AF 70-210mm f/2.8 SP LD"},
    {6553, u"E-Mount, T-Mount, Other Lens or no lens"},
    {65535, u"E-Mount, T-Mount, Other Lens or no lens"},
    {25851, u"Beroflex 35-135mm F3.5-4.5"},
};

constexpr Name<WORD> kModels[] = {
    {2, u"DSC-R1"},
    {256, u"DSLR-A100"},
    {257, u"DSLR-A900"},
    {258, u"DSLR-A700"},
    {259, u"DSLR-A200"},
    {260, u"DSLR-A350"},
    {261, u"DSLR-A300"},
    {262, u"DSLR-A900 (APS-C mode)"},
    {263, u"DSLR-A380/A390"},
    {264, u"DSLR-A330"},
    {265, u"DSLR-A230"},
    {266, u"DSLR-A290"},
    {269, u"DSLR-A850"},
    {273, u"DSLR-A550"},
    {274, u"DSLR-A500"},
    {275, u"DSLR-A450"},
    {278, u"NEX-5"},
    {279, u"NEX-3"},
    {280, u"SLT-A33"},
    {281, u"SLT-A55V"},
    {282, u"DSLR-A560"},
    {283, u"DSLR-A580"},
    {284, u"NEX-C3"},
    {285, u"SLT-A35"},
    {286, u"SLT-A65V"},
    {287, u"SLT-A77V"},
    {288, u"NEX-5N"},
    {289, u"NEX-7"},
    {290, u"NEX-VG20E"},
    {291, u"SLT-A37"},
    {292, u"SLT-A57"},
    {293, u"NEX-F3"},
    {296, u"NEX-5R"},
    {297, u"DSC-RX100"},
};

template <class Key, std::size_t Count>
std::optional<std::u16string_view> Find(const Name<Key> (&names)[Count], Key id)
{
    const auto it = std::find_if(std::begin(names), std::end(names), [id](const Name<Key>& n) { return n.id == id; });
    return it == std::end(names) ? std::nullopt : std::optional<std::u16string_view>(it->text);
}

constexpr NoteLabel kLabels[] = {
    {0x0102, 35453}, {0x0104, 35386}, {0x0105, 37850}, {0x0112, 37972}, {0x0115, 35490}, {0x2004, 35366},
    {0x2005, 35457}, {0x2006, 35461}, {0x2007, 37852}, {0x2008, 37923}, {0x2009, 37924}, {0x200A, 37932},
    {0x200B, 37933}, {0x2011, 37934}, {0x2012, 37935}, {0x2013, 37936}, {0xB001, 37854}, {0xB020, 37998},
    {0xB021, 37999}, {0xB022, 38000}, {0xB023, 37904}, {0xB024, 37906}, {0xB025, 37910}, {0xB026, 37905},
    {0xB027, 37846}, {0xB029, 35363}, {0xB040, 35420}, {0xB041, 35378}, {0xB042, 35395}, {0xB043, 37853},
    {0xB044, 37984}, {0xB047, 35453}, {0xB048, 37855}, {0xB049, 37925}, {0xB04B, 37926}, {0xB04E, 37923},
    {0xB04F, 37910}, {0xB052, 37927}, {0xB054, 35490},
};

constexpr NoteValueText kQuality[] = {{0, 35529}, {1, 35530}, {2, 35382}, {3, 35474}, {4, 35376},
                                      {5, 35531}, {6, 37847}, {7, 37848}, {8, 37849}};
constexpr NoteValueText kWhite0115[] = {{0, 35343},  {1, 35516},  {16, 35370}, {32, 35361}, {48, 35460},
                                        {64, 35483}, {80, 35385}, {96, 35393}, {112, 35369}};
constexpr DWORD S(LONG v) { return DWORD(v); }
constexpr NoteValueText kNoise2008[] = {{0, 35436}, {S(-65536), 35436}, {1, 35437}, {65537, 35437},
                                        {S(-65535), 35437}, {S(-1), 37864}};
constexpr NoteValueText kHighIso[] = {{0, 35436}, {1, 35419}, {2, 35434}, {3, 35400}, {256, 35343}};
constexpr NoteValueText kOnOff[] = {{0, 35436}, {1, 35437}};
constexpr NoteValueText kOffAuto[] = {{0, 35436}, {2, 35343}};
constexpr NoteValueText kB023[] = {
    {0, 35474},  {1, 35448},  {2, 35538},  {3, 35431},  {4, 35540},  {5, 35473},  {6, 35416},  {7, 35539},
    {8, 35420},  {9, 37856},  {16, 35343}, {17, 37857}, {18, 37858}, {19, 37859}, {20, 37860}, {21, 37861},
    {22, 37862}, {23, 37863}, {24, 38215}, {25, 38035}, {26, 37880}, {27, 38030}, {28, 37886},
};
constexpr NoteValueText kB024[] = {{0, 37907}, {1, 37908}, {2, 37909}};
constexpr NoteValueText kB025[] = {{0, 35436},  {1, 35474},  {2, 37912},  {3, 35343},  {8, 37913},
                                   {9, 37914},  {10, 37915}, {11, 37916}, {12, 37917}, {16, 37918},
                                   {17, 37919}, {18, 37920}, {19, 37921}, {20, 37922}};
constexpr NoteValueText kB029[] = {{0, 35474},   {1, 37865},   {2, 35448},   {3, 35416},   {4, 35540},
                                   {5, 37857},   {6, 35351},   {7, 37866},   {12, 37867},  {100, 37867},
                                   {101, 37868}, {102, 37869}, {103, 37870}, {104, 37871}, {105, 37872}};
constexpr NoteValueText kB040[] = {{0, 35436}, {1, 35437}, {2, 37873}};
constexpr NoteValueText kB041[] = {
    {0, 35343},  {1, 35448},  {2, 37874},  {4, 37875},  {5, 35416},  {6, 35451},  {7, 37876},  {8, 35462},
    {9, 35431},  {10, 37877}, {11, 37878}, {12, 37879}, {13, 37880}, {14, 37881}, {15, 35422}, {18, 37882},
    {20, 37883}, {29, 37820}, {33, 37884}, {34, 35444}, {35, 37885}, {36, 37860}, {37, 37886}, {38, 37887},
};
constexpr NoteValueText kB042[] = {{1, 37888}, {2, 37889}, {4, 37890}};
constexpr NoteValueText kB043[] = {{0, 37891}, {1, 37892}, {2, 37893}, {3, 37894},
                                   {4, 37895}, {6, 37896}, {14, 35424}, {15, 37898}};
constexpr NoteValueText kB044[] = {{0, 35436}, {1, 35343}};
constexpr NoteValueText kB047[] = {{0, 35434}, {1, 35382}};
constexpr NoteValueText kB049[] = {{0, 35434}, {2, 37929}, {5, 37930}, {6, 37931}};
constexpr NoteValueText kB04B[] = {{0, 35436}, {1, 35437}, {2, 35437}};
constexpr NoteValueText kB04F[] = {{0, 35436}, {1, 35474}, {2, 37911}};
constexpr NoteValueText kB052[] = {{0, 35436}, {1, 35437}, {2, 37928}};
constexpr NoteValueText kB054[] = {{0, 35343},  {4, 35422},  {5, 35370},  {6, 35361},  {7, 37899}, {8, 37900},
                                   {9, 37901},  {14, 38113}, {15, 35385}, {17, 37902}, {18, 37903}};

const NoteValueRule kListed[] = {
    {0x0115, N::Dword, kWhite0115}, {0x2008, N::Dword, kNoise2008}, {0x2009, N::Word, kHighIso},
    {0x200B, N::Dword, kOnOff},     {0x2011, N::Dword, kOffAuto},   {0x2012, N::Dword, kOffAuto},
    {0x2013, N::Dword, kOffAuto},   {0xB023, N::Dword, kB023},      {0xB024, N::Dword, kB024},
    {0xB025, N::Dword, kB025},      {0xB026, N::Dword, kOnOff},     {0xB029, N::Dword, kB029},
    {0xB040, N::Word, kB040},       {0xB041, N::Word, kB041},       {0xB042, N::Word, kB042},
    {0xB043, N::Word, kB043},       {0xB044, N::Word, kB044},       {0xB047, N::Word, kB047},
    {0xB049, N::Word, kB049},       {0xB04B, N::Word, kB04B},       {0xB04E, N::Word, kOnOff},
    {0xB04F, N::Word, kB04F},       {0xB052, N::Word, kB052},       {0xB054, N::Word, kB054},
};

constexpr Name<DWORD> kTeleconverters[] = {
    {72, u"Minolta AF 2x APO (D)"},      {80, u"Minolta AF 2x APO II"},   {96, u"Minolta AF 2x APO"},
    {136, u"Minolta AF 1.4x APO (D) "}, {144, u"Minolta AF 1.4x APO II"}, {160, u"Minolta AF 1.4x APO"},
};

Text Signed(std::optional<DWORD> v)
{
    if (!v)
        return std::nullopt;
    const LONG s = static_cast<LONG>(*v);
    return text::Format(s > 0 ? u"+%d" : u"%d", s);
}

Text ExposureBias(const ExifMetadataItem& e)
{
    if (e.type != TIFF_SRATIONAL || e.count != 1)
        return std::nullopt;
    // The only out-of-line value read here; Sony writes it little-endian.
    const auto n = NoteNumberAt(e, 0, N::Dword, LITTLE_ENDIAN_ORDER);
    const auto d = NoteNumberAt(e, 1, N::Dword, LITTLE_ENDIAN_ORDER);
    if (!n || !d)
        return std::nullopt;
    if (static_cast<LONG>(*n) == -1)
        return std::u16string(u"0.0 EV");
    const double v = *d == 0 ? 0.0 : double(static_cast<LONG>(*n)) / static_cast<LONG>(*d);
    return text::Format(u"%.2f EV", v);
}

Text DynamicRange(std::optional<DWORD> v, const TextModule* module)
{
    if (!v)
        return std::nullopt;
    if (*v == 0)
        return LoadResourceText(module, 35436);
    const DWORD m = *v >> 16, rest = *v & 0xFFFF;
    if (m < 1 || m > 3)
        return std::nullopt;
    if (rest == 1)
        return LoadResourceText(module, 35343);
    if (rest >= 16 && rest <= 26)
        return text::Format(u"%.1f EV ", 1.0 + (rest - 16) / 2.0);
    return std::nullopt;
}

Text ExposureStep(std::optional<DWORD> v, const TextModule* module)
{
    if (!v)
        return std::nullopt;
    const int s = static_cast<SHORT>(*v);
    if (s == 0)
        return LoadResourceText(module, 35434);
    if (s == 32767 || s == -32768)
        return LoadResourceText(module, s > 0 ? 35400 : 35419);
    if (s >= 1 && s <= 3)
        return text::Format(u"+%d/3", s);
    if (s >= -3 && s <= -1)
        return text::Format(u"%d/3", s);
    return std::nullopt;
}

Text NameText(std::optional<std::u16string_view> name)
{
    return name ? Text(std::u16string(*name)) : std::nullopt;
}

Text ValueText(const ExifMetadataItem& e, const MakerNoteContext& c)
{
    const auto dword = [&] { return e.count > 0 ? NoteNumberAt(e, 0, N::Dword, c.byteOrder) : std::nullopt; };
    const auto word = [&] { return e.count > 0 ? NoteNumberAt(e, 0, N::Word, c.byteOrder) : std::nullopt; };
    switch (e.tag) {
    case 0x0102: {
        const auto v = dword();
        const auto text = v ? LookUpText(kQuality, *v) : std::nullopt;
        return text ? Text(LoadResourceText(c.module, *text)) : std::nullopt;
    }
    case 0x0104: return ExposureBias(e);
    case 0x0105: {
        const auto v = dword();
        if (v && *v == 0)
            return LoadResourceText(c.module, 37851);
        return v ? NameText(Find(kTeleconverters, *v)) : std::nullopt;
    }
    case 0x0112:
    case 0x2004:
    case 0x2005:
    case 0x2006:
    case 0x2007: return Signed(dword());
    case 0x200A: return DynamicRange(dword(), c.module);
    case 0xB001: {
        const auto v = word();
        return v ? NameText(SonyModelName(WORD(*v))) : std::nullopt;
    }
    case 0xB020: {
        if (e.type != TIFF_ASCII || e.Bytes() == nullptr)
            return std::nullopt;
        const auto* bytes = reinterpret_cast<const char*>(e.Bytes());
        return AnsiToWide(std::string_view(bytes, strnlen(bytes, static_cast<std::size_t>(e.ValueSize()))));
    }
    case 0xB021: {
        const auto v = dword();
        if (!v)
            return std::nullopt;
        return *v == 0 ? LoadResourceText(c.module, 35343) : text::Format(u"%d", static_cast<LONG>(*v));
    }
    case 0xB022: {
        const auto v = dword();
        return v ? Text(text::Format(u"%d", static_cast<LONG>(*v))) : std::nullopt;
    }
    case 0xB027: {
        const auto v = dword();
        return v ? NameText(SonyLensName(*v)) : std::nullopt;
    }
    case 0xB048: return ExposureStep(word(), c.module);
    default: break;
    }
    const NoteValueRule* rule = FindNoteRule(kListed, e.tag);
    return rule ? ListedNoteText(*rule, e, c) : std::nullopt;
}

} // namespace

std::optional<std::u16string_view> SonyLensName(DWORD id) { return Find(kLenses, id); }
std::optional<std::u16string_view> SonyModelName(WORD id) { return Find(kModels, id); }

void SonyMakerNoteFormatter::AppendRows(const ExifMetadataItem& e, const MakerNoteContext& c, MakerNoteRows& rows) const
{
    if (e.tag == 0x0114 || e.tag == 0x0010) {
        if (!c.model.empty()) {
            if (e.tag == 0x0114)
                DecodeSonyCameraSettings(e, c.model, c.module, rows);
            else
                DecodeSonyTag0010(e, c.model, c.module, rows);
        }
        return;
    }
    auto label = NoteLabelText(kLabels, e.tag, c.module);
    if (!label)
        return;
    if (auto text = ValueText(e, c))
        rows.Append(std::move(*label), std::move(*text));
}

} // namespace metadata
