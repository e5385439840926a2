#pragma once
// The five colour schemes every window of the main program paints with: one
// process-wide table of five records, one of them current, and an accessor
// per entry (GetTreeBack, GetMenuText, ...) reading the current record.
//
// Records: 0 light grey, 1 medium grey, 2 dark grey (the default), 3 the
// system colours (never made current), 4 dark blue (record 2 tinted).

#include "app/controls/SchemeEntries.h"
#include "platform/types/WinTypes.h"

#include <array>
#include <functional>

namespace controls {

enum class SchemeEntry : int {
#define VANTIX_ENTRY_ENUM(name) name,
    VANTIX_SCHEME_ENTRIES(VANTIX_ENTRY_ENUM)
#undef VANTIX_ENTRY_ENUM
        Count
};

inline constexpr int SchemeEntryCount = static_cast<int>(SchemeEntry::Count);
inline constexpr int SchemeCount = 5;
inline constexpr int DefaultColorScheme = 2;
inline constexpr COLORREF SchemeAccent = 0xB48F64;

using SchemeColors = std::array<COLORREF, SchemeEntryCount>;
using ColorSchemeTableData = std::array<SchemeColors, SchemeCount>;

// All zero until the first EnsureColorSchemes.
extern ColorSchemeTableData ColorSchemeTable;
extern int CurrentColorScheme;

// Makes 0, 1, 2 or 4 current; any other number (a stored value that is
// damaged, out of range, or the system record 3) makes the default 2 current.
// Then EnsureColorSchemes and UpdateThemeColors. The caller repaints.
void SetColorScheme(int scheme);
// The first call fills the table; later calls do nothing.
void EnsureColorSchemes();
int IsVisualThemeActive();
// Fills the whole table again (system colours follow the system), then
// UpdateThemeColors and the 1 April check.
void InitColorSchemes();
// Copies record 2 over record 4 and re-colours each entry to the hue, adding
// to its saturation.
void TintColorScheme(float hue, float saturationGain);

// What the 1 April check reads; tests replace it. Null members read the real
// Ctrl key and local time.
struct SchemeCalendar {
    std::function<bool()> ctrlDown;
    std::function<void(int& month, int& day, int& hour)> localTime;
};
void SetSchemeCalendar(SchemeCalendar calendar);

inline COLORREF SchemeColor(SchemeEntry entry)
{
    return ColorSchemeTable[CurrentColorScheme][static_cast<int>(entry)];
}

template <SchemeEntry E>
inline COLORREF EntryValue()
{
    return SchemeColor(E);
}
// Not a colour: only its low byte counts (tinting leaves record 4 without the flag).
template <>
inline COLORREF EntryValue<SchemeEntry::MenuGutterFlag>()
{
    return SchemeColor(SchemeEntry::MenuGutterFlag) & 0xFF;
}

#define VANTIX_ENTRY_ACCESSOR(name) \
    inline COLORREF Get##name() { return EntryValue<SchemeEntry::name>(); }
VANTIX_SCHEME_ENTRIES(VANTIX_ENTRY_ACCESSOR)
#undef VANTIX_ENTRY_ACCESSOR

} // namespace controls
