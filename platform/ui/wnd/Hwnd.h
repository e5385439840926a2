#pragma once
// Windows are addressed by 32-bit handles from one process-wide table, never by
// pointers: a handle kept after its window died (in a posted message, in a
// worker's copy) then simply stops naming anything instead of dangling, and
// never names a later window.

#include "platform/types/WinTypes.h"

#include <cstdint>

namespace ui {

class Wnd;

struct Hwnd {
    std::uint32_t value = 0;

    explicit operator bool() const noexcept { return value != 0; }
    friend bool operator==(Hwnd, Hwnd) = default;

    // Handles travel in wParam/lParam like any other number.
    LPARAM ToLParam() const noexcept { return static_cast<LPARAM>(value); }
    static Hwnd FromParam(std::uintptr_t p) noexcept { return Hwnd{static_cast<std::uint32_t>(p)}; }
};

// Thread-safe: workers may test a handle before posting to it.
bool IsWindow(Hwnd h) noexcept;

namespace detail {
// Table operations used by Wnd itself; the table never owns a window.
Hwnd AllocateHandle(Wnd* wnd);
void ReleaseHandle(Hwnd h) noexcept;
// UI thread only: the pointer is valid only while the window lives.
Wnd* LookupHandle(Hwnd h) noexcept;
} // namespace detail

} // namespace ui
