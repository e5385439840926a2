#pragma once
// Standard cursors by their IDC_* numbers. SetCursor applies to the window
// whose WM_SETCURSOR is being handled (or the capture window), as the cursor
// handlers of the window code expect.

#include <Qt>

class QWidget;

namespace ui {

inline constexpr int IDC_ARROW = 32512;
inline constexpr int IDC_IBEAM = 32513;
inline constexpr int IDC_WAIT = 32514;
inline constexpr int IDC_CROSS = 32515;
inline constexpr int IDC_SIZENWSE = 32642;
inline constexpr int IDC_SIZENESW = 32643;
inline constexpr int IDC_SIZEWE = 32644;
inline constexpr int IDC_SIZENS = 32645;
inline constexpr int IDC_SIZEALL = 32646;
inline constexpr int IDC_NO = 32648;
inline constexpr int IDC_HAND = 32649;
inline constexpr int IDC_APPSTARTING = 32650;

struct Cursor {
    Qt::CursorShape shape = Qt::ArrowCursor;
    friend bool operator==(Cursor, Cursor) = default;
};

// Unknown numbers give the arrow.
Cursor LoadCursor(int idc);
// Returns the cursor the target had before.
Cursor SetCursor(Cursor cursor);

namespace detail {
// The window SetCursor applies to while its WM_SETCURSOR runs; null afterwards.
void SetCursorTarget(QWidget* w);
} // namespace detail

} // namespace ui
