#pragma once
// Menus, dialogs and toolbars as the resource files describe them (JSON with
// the meaning of the classic resource scripts). Parsers return nothing for a
// malformed description rather than a half-built one. A top-level "name" is the
// resource's symbolic name for the build's header of ids; it is not read here.
//
// A dialog form keeps one control to a line:
//   { "class": "EDIT", "id": "IDC_FILE_NAME=1201", "text": "", "rect": [60, 12, 120, 14],
//     "style": "ES_AUTOHSCROLL | WS_TABSTOP | WS_VISIBLE" }
// "id" is a number, NAME=number (the name lands in the build's header of ids)
// or a standard id (IDOK, IDCANCEL, ..., IDC_STATIC, also what a missing id
// means); "text" may be left out when empty; "rect" is x, y, width, height in
// dialog units; styles are names joined by "|" or a list.

#include "platform/types/WinTypes.h"

#include <QByteArray>

#include <optional>
#include <string>
#include <vector>

namespace ui {

struct MenuItemTemplate {
    std::u16string text;
    UINT id = 0;
    bool separator = false;
    bool grayed = false;
    bool checked = false;
    bool isDefault = false;
    std::vector<MenuItemTemplate> popup; // non-empty for a sub-menu
};

struct MenuTemplate {
    std::vector<MenuItemTemplate> items;
};

struct DialogItemTemplate {
    std::u16string className; // "BUTTON", "EDIT", ..., or a registered class
    int id = -1;
    std::u16string text;
    RECT rect; // dialog units: left, top, right, bottom (from x, y, cx, cy)
    DWORD style = 0;
    DWORD exStyle = 0;
};

struct DialogTemplate {
    std::u16string caption;
    std::u16string fontFace; // "MS Shell Dlg" stands for the system's dialog font
    int pointSize = 8;
    RECT rect; // dialog units
    DWORD style = 0;
    std::vector<DialogItemTemplate> items;
};

struct ToolBarTemplate {
    UINT bitmap = 0;
    int buttonWidth = 16;
    int buttonHeight = 16;
    std::vector<UINT> commands; // 0 is a separator
};

std::optional<MenuTemplate> ParseMenuTemplate(const QByteArray& json);
std::optional<DialogTemplate> ParseDialogTemplate(const QByteArray& json);
std::optional<ToolBarTemplate> ParseToolBarTemplate(const QByteArray& json);

} // namespace ui
