#include "app/controls/SchemeDefaults.h"

#include "core/gdi/ColorConversion.h"
#include "platform/ui/gfx/SystemColors.h"

#include <cmath>
#include <string_view>

namespace controls {
namespace {

using E = SchemeEntry;

// Record 3 takes a system colour, or a blend weight × a + (1 − weight) × b of two.
struct SystemSource {
    int a = ui::COLOR_BTNFACE;
    int b = -1;
    double weight = 1.0;
};

// One value in each of records 0, 1 and 2, and the system source of record 3.
struct EntryDefault {
    COLORREF light;
    COLORREF medium;
    COLORREF dark;
    SystemSource system;
};

constexpr std::string_view EntryNames[] = {
#define VANTIX_ENTRY_NAME(name) #name,
    VANTIX_SCHEME_ENTRIES(VANTIX_ENTRY_NAME)
#undef VANTIX_ENTRY_NAME
};

// Entries nobody names in particular take the look of their kind, told by a
// word of their name: text, hot marks, selections, backgrounds, light and dark
// faces, shadows, lines and plain faces.
EntryDefault ByKind(std::string_view name)
{
    const auto has = [name](std::string_view word) { return name.find(word) != std::string_view::npos; };
    if (has("Text"))
        return {0x000000, 0x1D1D1D, 0xCDCDCD, {ui::COLOR_WINDOWTEXT}};
    if (has("Hot"))
        return {SchemeAccent, SchemeAccent, SchemeAccent, {ui::COLOR_HOTLIGHT}};
    if (has("Selected"))
        return {0xC8C8C8, 0xE6E6E6, 0x5C5C5C, {ui::COLOR_HIGHLIGHT, ui::COLOR_WINDOW, 0.3}};
    if (has("Back"))
        return {0xE1E1E1, 0xC0C0C0, 0x252525, {ui::COLOR_WINDOW}};
    if (has("Light"))
        return {0xF0F0F0, 0xD0D0D0, 0x404040, {ui::COLOR_3DLIGHT}};
    if (has("Dark"))
        return {0xC8C8C8, 0xA0A0A0, 0x1C1C1C, {ui::COLOR_BTNFACE, ui::COLOR_BTNSHADOW, 0.5}};
    if (has("Shadow"))
        return {0xA0A0A0, 0x858586, 0x1C1C1C, {ui::COLOR_BTNSHADOW}};
    if (has("Line") || has("Edge") || has("Border") || has("Frame"))
        return {0xB4B4B4, 0x969696, 0x404040, {ui::COLOR_BTNSHADOW}};
    return {0xD8D8D8, 0xAAAAAA, 0x363636, {ui::COLOR_BTNFACE}};
}

struct NamedDefault {
    E entry;
    EntryDefault value;
};

// The entries whose values the look depends on.
const NamedDefault Telling[] = {
    {E::FrameBack, {0xC0C0C0, 0xA0A0A0, 0x606060, {ui::COLOR_WINDOW}}},
    {E::FrameText, {0x000000, 0x1D1D1D, 0xD0D0D0, {ui::COLOR_WINDOWTEXT}}},
    {E::FrameFaceLight, {0xE1E1E1, 0xCACACA, 0x2D2D2D, {ui::COLOR_BTNFACE}}},
    {E::FrameBack2, {0xE1E1E1, 0xC0C0C0, 0x2D2D2D, {ui::COLOR_BTNFACE}}},
    {E::FrameCaptionText, {0x000000, 0x000000, 0xFFFFFF, {ui::COLOR_CAPTIONTEXT}}},
    {E::FrameInactiveCaptionText, {0x404040, 0x1D1D1D, 0xA0A0A0, {ui::COLOR_INACTIVECAPTIONTEXT}}},
    {E::ThumbBack, {0xE1E1E1, 0xC0C0C0, 0x252525, {ui::COLOR_WINDOW}}},
    {E::ThumbText, {0x404040, 0x1D1D1D, 0xCDCDCD, {ui::COLOR_BTNTEXT}}},
    {E::FileListSelectedFill, {0xC8C8C8, 0xE6E6E6, 0x5C5C5C, {ui::COLOR_HIGHLIGHT, ui::COLOR_WINDOW, 0.3}}},
    {E::TreeBack, {0xE1E1E1, 0xC0C0C0, 0x252525, {ui::COLOR_WINDOW}}},
    {E::TreeText, {0x000000, 0x1D1D1D, 0xCDCDCD, {ui::COLOR_WINDOWTEXT}}},
    {E::TreeHot, {SchemeAccent, SchemeAccent, SchemeAccent, {ui::COLOR_HOTLIGHT}}},
    {E::TreeHot2, {SchemeAccent, SchemeAccent, SchemeAccent, {ui::COLOR_HOTLIGHT}}},
    {E::CaptionActive, {SchemeAccent, SchemeAccent, SchemeAccent,
                        {ui::COLOR_ACTIVECAPTION, ui::COLOR_GRADIENTACTIVECAPTION, 0.3}}},
    {E::CaptionActive2, {0x8C6A46, 0x8C6A46, 0x7A5A38,
                         {ui::COLOR_GRADIENTACTIVECAPTION, ui::COLOR_ACTIVECAPTION, 0.3}}},
    {E::CaptionText, {0xFFFFFF, 0x000000, 0xFFFFFF, {ui::COLOR_CAPTIONTEXT}}},
    {E::CaptionInactive, {0xC8C8C8, 0x8C8C8C, 0x363636,
                          {ui::COLOR_INACTIVECAPTION, ui::COLOR_GRADIENTINACTIVECAPTION, 0.3}}},
    {E::CaptionInactive2, {0xB4B4B4, 0x7A7A7A, 0x2A2A2A,
                           {ui::COLOR_GRADIENTINACTIVECAPTION, ui::COLOR_INACTIVECAPTION, 0.3}}},
    {E::CaptionInactiveText, {0x202020, 0x1D1D1D, 0xB0B0B0, {ui::COLOR_INACTIVECAPTIONTEXT}}},
    {E::PaneCaptionInactive, {0xD8D8D8, 0xA0A0A0, 0x3C3C3C, {ui::COLOR_INACTIVECAPTION}}},
    {E::PaneCaptionInactive2, {0xC8C8C8, 0x909090, 0x303030, {ui::COLOR_INACTIVECAPTION}}},
    {E::PaneBorderShadow, {0xC8C8C8, 0xAAAAAA, 0x363636, {ui::COLOR_BTNSHADOW}}},
    {E::ListSelHotFill, {0xC8C8C8, 0xB4B4B4, 0x2B2B2B, {ui::COLOR_HIGHLIGHT, ui::COLOR_WINDOW, 0.2}}},
    {E::ListSelText, {0x000000, 0x1D1D1D, 0xCDCDCD, {ui::COLOR_HIGHLIGHTTEXT}}},
    {E::ListSelMix, {0, 0x858586, 0, {}}},
    {E::MenuBack, {0xE1E1E1, 0xAAAAAA, 0x2D2D2D, {ui::COLOR_MENU}}},
    {E::MenuText, {0x000000, 0x858586, 0x363636, {ui::COLOR_MENUTEXT}}},
    {E::MenuHotFill, {SchemeAccent, SchemeAccent, SchemeAccent, {ui::COLOR_HOTLIGHT, ui::COLOR_WINDOW, 0.25}}},
    {E::ToolBarText, {0x000000, 0x1D1D1D, 0xCDCDCD, {ui::COLOR_BTNTEXT}}},
    {E::ToolBarDisabledText, {0x808080, 0x636363, 0x7A7A7A, {ui::COLOR_GRAYTEXT}}},
    {E::ToolBarFaceLight, {0xE1E1E1, 0xD0D0D0, 0x363636, {ui::COLOR_BTNFACE, ui::COLOR_3DLIGHT, 0.5}}},
    {E::ToolBarFaceDark, {0xF0F0F0, 0xDFDFDF, 0x252525, {ui::COLOR_BTNFACE, ui::COLOR_BTNSHADOW, 0.5}}},
    {E::ToolBarHotFill, {0xE6D2BE, 0xD8C2AA, 0x6E5A46, {ui::COLOR_HIGHLIGHT, ui::COLOR_WINDOW, 0.25}}},
    {E::ToolBarHotFill2, {0xD2B698, 0xC4A888, 0x5A4632, {ui::COLOR_HIGHLIGHT, ui::COLOR_WINDOW, 0.4}}},
    {E::BarBack0, {0xE1E1E1, 0xCACACA, 0x404040, {ui::COLOR_BTNFACE, ui::COLOR_3DLIGHT, 0.5}}},
    {E::BarBack1, {0xD8D8D8, 0xD7D7D7, 0x363636, {ui::COLOR_BTNFACE, ui::COLOR_3DLIGHT, 0.5}}},
    {E::BarBack2, {0xD8D8D8, 0xAAAAAA, 0x2D2D2D, {ui::COLOR_BTNFACE, ui::COLOR_BTNSHADOW, 0.5}}},
    {E::BarBack3, {0xCDCDCD, 0xA0A0A0, 0x1C1C1C, {ui::COLOR_BTNFACE}}},
    {E::PaneFaceDark, {0xD0D0D0, 0xB4B4B4, 0x2D2D2D, {ui::COLOR_BTNFACE}}},
    {E::TipBack, {0xFFFFFF, 0xCCCCCC, 0x101010, {ui::COLOR_INFOBK}}},
    {E::TipText, {0x000000, 0x1D1D1D, 0xFFFFFF, {ui::COLOR_INFOTEXT}}},
    {E::ViewerBack, {0xE1E1E1, 0xC0C0C0, 0x252525, {ui::COLOR_WINDOW}}},
    {E::ComboBack, {0xCDCDCD, 0xCACACA, 0x363636, {ui::COLOR_WINDOW}}},
    {E::ComboText, {0x000000, 0x1D1D1D, 0xCDCDCD, {ui::COLOR_WINDOWTEXT}}},
    {E::ButtonFace, {0xE1E1E1, 0xCACACA, 0x1C1C1C, {ui::COLOR_BTNFACE}}},
    {E::ButtonFaceDark, {0xB4B4B4, 0xA0A0A0, 0x3F3F3F, {ui::COLOR_BTNFACE, ui::COLOR_BTNSHADOW, 0.5}}},
    {E::ButtonShadow, {0xF0F0F0, 0x858586, 0x2D2D2D, {ui::COLOR_BTNSHADOW}}},
    {E::ButtonText, {0x000000, 0x1D1D1D, 0xCDCDCD, {ui::COLOR_WINDOWTEXT}}},
    {E::ButtonHot, {SchemeAccent, SchemeAccent, SchemeAccent, {ui::COLOR_HOTLIGHT}}},
    {E::ListBack, {0xE1E1E1, 0xC0C0C0, 0x252525, {ui::COLOR_WINDOW}}},
    {E::AppColor, {0xFF0000, 0xFF0000, 0x0080FF, {ui::COLOR_HOTLIGHT}}},
    {E::AppFace, {0, 0, 0x696969, {ui::COLOR_BTNFACE}}},
    {E::AppText, {0, 0, 0xF5F5F5, {ui::COLOR_WINDOWTEXT}}},
    {E::AppText2, {0, 0, 0xF5F5F5, {ui::COLOR_WINDOWTEXT}}},
    {E::ScrollThumb, {0xC2C2C2, 0xA8A8A8, 0x4D4D4D, {ui::COLOR_BTNFACE}}},
    {E::ScrollThumbHot, {0xA8A8A8, 0x909090, 0x5E5E5E, {ui::COLOR_BTNSHADOW}}},
    {E::ScrollThumbPressed, {0x8C8C8C, 0x787878, 0x707070, {ui::COLOR_3DDKSHADOW}}},
    {E::ScrollTrack, {0xEBEBEB, 0xC8C8C8, 0x2A2A2A, {ui::COLOR_SCROLLBAR}}},
    {E::ScrollEdge, {0xDADADA, 0xB8B8B8, 0x303030, {ui::COLOR_BTNFACE}}},
    {E::ScrollButtonHot, {0xCDCDCD, 0xA8A8A8, 0x454545, {ui::COLOR_3DLIGHT}}},
    {E::ScrollButtonPressed, {0xA8A8A8, 0x909090, 0x5A5A5A, {ui::COLOR_BTNSHADOW}}},
    {E::ScrollArrow, {0x606060, 0x404040, 0xA0A0A0, {ui::COLOR_BTNTEXT}}},
};

constexpr COLORREF LabelColours[] = {0x312AD5, 0x3BB0FB, 0x459200, 0xBC7100, 0x8F2793, 0xFFFFFF};

COLORREF FromSystem(const SystemSource& source)
{
    const COLORREF a = ui::GetSysColor(source.a);
    return source.b < 0 ? a : BlendColors(a, ui::GetSysColor(source.b), source.weight);
}

void Put(ColorSchemeTableData& table, E entry, const EntryDefault& value)
{
    const int i = static_cast<int>(entry);
    table[0][i] = value.light;
    table[1][i] = value.medium;
    table[2][i] = value.dark;
    table[3][i] = FromSystem(value.system);
}

// Entries of record 3 that have no system colour to follow.
bool LeftEmptyInSystemRecord(int entry)
{
    return entry == 48 || (entry >= 131 && entry <= 137) || entry == 160 || (entry >= 232 && entry <= 237) ||
           (entry >= 289 && entry <= 304);
}

// The accent darkened as a gamma of 1 / 0.65 darkens it.
COLORREF DarkenedAccent()
{
    const auto channel = [](int c) { return static_cast<BYTE>(255.0 * std::pow(c / 255.0, 1.5384615384615383)); };
    return RGB(channel(GetRValue(SchemeAccent)), channel(GetGValue(SchemeAccent)), channel(GetBValue(SchemeAccent)));
}

void Derive(ColorSchemeTableData& table)
{
    const auto at = [&table](int record, E entry) -> COLORREF& { return table[record][static_cast<int>(entry)]; };
    for (int r = 0; r < 4; ++r) {
        if (r != 1)
            at(r, E::ListSelMix) = BlendColors(at(r, E::ListSelHotFill), at(r, E::ListSelText), 0.8);
        at(r, E::TimelineBack) = at(r, E::ListBack);
        at(r, E::TimelineLight) = at(r, E::ThumbLight);
        at(r, E::TimelineSelectedFill) = at(r, E::FileListSelectedFill);
        at(r, E::TimelineText) = at(r, E::ThumbText);
        at(r, E::PhotosGroupText) = at(r, E::OnlineListText);
    }
    for (int r : {1, 3})
        at(r, E::ButtonMix) = BlendColors(at(r, E::ButtonFaceDark), at(r, E::ButtonShadow), 0.5);
    at(2, E::TreeHot2) = DarkenedAccent();
    const COLORREF edge = BlendColors(at(3, E::ButtonFace), at(3, E::ButtonText), 0.8);
    at(3, E::ButtonEdge) = OffsetColor(edge, 32);
    at(3, E::ButtonEdge2) = OffsetColor(edge, -32);
    for (int r : {0, 1}) {
        at(r, E::AppFace) = ui::GetSysColor(ui::COLOR_BTNFACE);
        at(r, E::AppText) = ui::GetSysColor(ui::COLOR_WINDOWTEXT);
        at(r, E::AppText2) = ui::GetSysColor(ui::COLOR_WINDOWTEXT);
    }
    const int gutter = static_cast<int>(E::MenuGutterFlag);
    table[0][gutter] = 1;
    table[1][gutter] = 0;
    table[2][gutter] = 1;
    table[3][gutter] = 1;
}

} // namespace

void FillSchemeRecords(ColorSchemeTableData& table)
{
    for (int i = 0; i < SchemeEntryCount; ++i)
        Put(table, static_cast<E>(i), ByKind(EntryNames[i]));
    for (const NamedDefault& named : Telling)
        Put(table, named.entry, named.value);
    const int firstLabel = static_cast<int>(E::Label1Color);
    for (int i = 0; i < 6; ++i) {
        for (int r = 0; r < 3; ++r)
            table[r][firstLabel + i] = LabelColours[i];
    }
    for (int i = 0; i < SchemeEntryCount; ++i) {
        if (LeftEmptyInSystemRecord(i))
            table[3][i] = 0;
    }
    // Never written by anything.
    for (int r = 0; r < 4; ++r)
        table[r][static_cast<int>(E::ToolBarSpare)] = 0;
    Derive(table);
}

} // namespace controls
