#pragma once
// A window's placement as the window code keeps it: the 44-byte record, stored
// as a binary registry value so a frame comes back where it was left, also on
// another monitor and maximised there. The normal rectangle is in workspace
// coordinates (relative to the work area of the monitor that holds it).

#include "platform/registry/Registry.h"
#include "platform/types/WinTypes.h"

#include <array>
#include <optional>
#include <string_view>

namespace ui {

class Wnd;

inline constexpr UINT WPF_SETMINPOSITION = 0x1;
inline constexpr UINT WPF_RESTORETOMAXIMIZED = 0x2;

struct WINDOWPLACEMENT {
    UINT length = 44;
    UINT flags = 0;
    UINT showCmd = 0;
    POINT ptMinPosition{-1, -1};
    POINT ptMaxPosition{-1, -1};
    RECT rcNormalPosition;
};
static_assert(sizeof(WINDOWPLACEMENT) == 44, "the stored record is 44 bytes");

inline constexpr std::size_t kPlacementBytes = 44;

// Little-endian 32-bit fields in declaration order.
std::array<BYTE, kPlacementBytes> SerializePlacement(const WINDOWPLACEMENT& wp);
// Nothing unless the data is exactly one record whose length field says 44.
std::optional<WINDOWPLACEMENT> ParsePlacement(const BYTE* data, std::size_t size);

BOOL GetWindowPlacement(const Wnd& wnd, WINDOWPLACEMENT* wp);
// Moves the window to the normal rectangle (a rectangle on no monitor is
// moved onto the nearest one's work area) and applies the show command; a
// maximised window maximises on the monitor of its normal rectangle.
BOOL SetWindowPlacement(Wnd& wnd, const WINDOWPLACEMENT& wp);

// The record under root\subKey as the binary value `name`; false when the key
// cannot be written.
bool StorePlacement(HKEY root, std::u16string_view subKey, std::u16string_view name, const WINDOWPLACEMENT& wp);
// Nothing when the value is missing, not binary or not a record.
std::optional<WINDOWPLACEMENT> LoadPlacement(HKEY root, std::u16string_view subKey, std::u16string_view name);

} // namespace ui
