#pragma once
// Window and control style bits with the values the window code was written
// against. Dialog templates name them as text; the one list below produces
// both the constants and the name lookup, so the two cannot drift apart.

#include "platform/types/WinTypes.h"

#include <optional>
#include <string_view>

#define UI_STYLE_LIST(X)                                                                    \
    X(WS_OVERLAPPED, 0x00000000u) X(WS_POPUP, 0x80000000u) X(WS_CHILD, 0x40000000u)         \
    X(WS_MINIMIZE, 0x20000000u) X(WS_VISIBLE, 0x10000000u) X(WS_DISABLED, 0x08000000u)      \
    X(WS_CLIPSIBLINGS, 0x04000000u) X(WS_CLIPCHILDREN, 0x02000000u)                        \
    X(WS_MAXIMIZE, 0x01000000u) X(WS_CAPTION, 0x00C00000u) X(WS_BORDER, 0x00800000u)        \
    X(WS_DLGFRAME, 0x00400000u) X(WS_VSCROLL, 0x00200000u) X(WS_HSCROLL, 0x00100000u)       \
    X(WS_SYSMENU, 0x00080000u) X(WS_THICKFRAME, 0x00040000u) X(WS_GROUP, 0x00020000u)       \
    X(WS_TABSTOP, 0x00010000u) X(WS_MINIMIZEBOX, 0x00020000u) X(WS_MAXIMIZEBOX, 0x00010000u) \
    X(WS_OVERLAPPEDWINDOW, 0x00CF0000u)                                                     \
    X(DS_MODALFRAME, 0x80u) X(DS_SETFONT, 0x40u) X(DS_CONTROL, 0x0400u)                     \
    X(DS_CENTER, 0x0800u) X(DS_SHELLFONT, 0x48u)                                            \
    X(BS_PUSHBUTTON, 0x0u) X(BS_DEFPUSHBUTTON, 0x1u) X(BS_CHECKBOX, 0x2u)                   \
    X(BS_AUTOCHECKBOX, 0x3u) X(BS_RADIOBUTTON, 0x4u) X(BS_3STATE, 0x5u)                     \
    X(BS_AUTO3STATE, 0x6u) X(BS_GROUPBOX, 0x7u) X(BS_AUTORADIOBUTTON, 0x9u)                 \
    X(BS_OWNERDRAW, 0xBu) X(BS_TYPEMASK, 0xFu) X(BS_ICON, 0x40u) X(BS_BITMAP, 0x80u)        \
    X(BS_FLAT, 0x8000u)                                                                     \
    X(ES_LEFT, 0x0u) X(ES_CENTER, 0x1u) X(ES_RIGHT, 0x2u) X(ES_MULTILINE, 0x4u)             \
    X(ES_PASSWORD, 0x20u) X(ES_AUTOVSCROLL, 0x40u) X(ES_AUTOHSCROLL, 0x80u)                 \
    X(ES_READONLY, 0x800u) X(ES_WANTRETURN, 0x1000u) X(ES_NUMBER, 0x2000u)                  \
    X(SS_LEFT, 0x0u) X(SS_CENTER, 0x1u) X(SS_RIGHT, 0x2u) X(SS_ICON, 0x3u)                  \
    X(SS_BLACKRECT, 0x4u) X(SS_BITMAP, 0xEu) X(SS_ETCHEDHORZ, 0x10u) X(SS_ETCHEDVERT, 0x11u) \
    X(SS_TYPEMASK, 0x1Fu) X(SS_NOPREFIX, 0x80u) X(SS_NOTIFY, 0x100u)                        \
    X(SS_CENTERIMAGE, 0x200u) X(SS_PATHELLIPSIS, 0x8000u) X(SS_ENDELLIPSIS, 0x4000u)        \
    X(CBS_SIMPLE, 0x1u) X(CBS_DROPDOWN, 0x2u) X(CBS_DROPDOWNLIST, 0x3u)                     \
    X(CBS_AUTOHSCROLL, 0x40u) X(CBS_SORT, 0x100u) X(CBS_HASSTRINGS, 0x200u)                 \
    X(LBS_NOTIFY, 0x1u) X(LBS_SORT, 0x2u) X(LBS_MULTIPLESEL, 0x8u) X(LBS_EXTENDEDSEL, 0x800u) \
    X(LVS_ICON, 0x0u) X(LVS_REPORT, 0x1u) X(LVS_SMALLICON, 0x2u) X(LVS_LIST, 0x3u)          \
    X(LVS_SINGLESEL, 0x4u) X(LVS_SHOWSELALWAYS, 0x8u) X(LVS_OWNERDATA, 0x1000u)             \
    X(LVS_NOCOLUMNHEADER, 0x4000u)                                                          \
    X(TVS_HASBUTTONS, 0x1u) X(TVS_HASLINES, 0x2u) X(TVS_LINESATROOT, 0x4u)                  \
    X(TVS_SHOWSELALWAYS, 0x20u) X(TVS_CHECKBOXES, 0x100u)                                   \
    X(TBS_AUTOTICKS, 0x1u) X(TBS_VERT, 0x2u) X(TBS_NOTICKS, 0x10u) X(TBS_BOTH, 0x8u)        \
    X(UDS_WRAP, 0x1u) X(UDS_SETBUDDYINT, 0x2u) X(UDS_ALIGNRIGHT, 0x4u)                      \
    X(UDS_AUTOBUDDY, 0x10u) X(UDS_ARROWKEYS, 0x20u) X(UDS_HORZ, 0x40u)                      \
    X(PBS_SMOOTH, 0x1u) X(PBS_VERTICAL, 0x4u)                                               \
    X(WS_EX_CLIENTEDGE, 0x200u)

namespace ui {

#define UI_STYLE_CONSTANT(name, value) inline constexpr DWORD name = value;
UI_STYLE_LIST(UI_STYLE_CONSTANT)
#undef UI_STYLE_CONSTANT

// The value of a style named in a template ("WS_TABSTOP"); nothing for an unknown name.
std::optional<DWORD> StyleByName(std::string_view name);

// ShowWindow commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_MAXIMIZE = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWMINNOACTIVE = 7;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;

// SetWindowPos flags kept by the layer.
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_FRAMECHANGED = 0x0020;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;

} // namespace ui
