#pragma once
// Message boxes with the MB_* flags of the window code, and a sink through
// which tests answer boxes without showing them.

#include "platform/types/WinTypes.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class Wnd;

inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_OKCANCEL = 0x1;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
inline constexpr UINT MB_YESNOCANCEL = 0x3;
inline constexpr UINT MB_YESNO = 0x4;
inline constexpr UINT MB_RETRYCANCEL = 0x5;
inline constexpr UINT MB_CANCELTRYCONTINUE = 0x6;
inline constexpr UINT MB_TYPEMASK = 0xF;
inline constexpr UINT MB_ICONHAND = 0x10;
inline constexpr UINT MB_ICONERROR = 0x10;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONEXCLAMATION = 0x30;
inline constexpr UINT MB_ICONWARNING = 0x30;
inline constexpr UINT MB_ICONASTERISK = 0x40;
inline constexpr UINT MB_ICONINFORMATION = 0x40;
inline constexpr UINT MB_ICONMASK = 0xF0;
inline constexpr UINT MB_DEFBUTTON1 = 0x000;
inline constexpr UINT MB_DEFBUTTON2 = 0x100;
inline constexpr UINT MB_DEFBUTTON3 = 0x200;
inline constexpr UINT MB_DEFMASK = 0xF00;

struct MessageBoxRequest {
    std::u16string text;
    std::u16string caption;
    UINT flags = 0;
    std::vector<int> buttons; // IDOK, IDCANCEL, ... in the order shown
    int defaultButton = 0;
};

// The buttons a flag set shows, in order; an unknown type shows OK alone.
std::vector<int> MessageBoxButtons(UINT flags);

// The chosen button's id. Escape answers IDCANCEL where the box has Cancel
// (IDOK for a box with OK alone).
int MessageBox(Wnd* owner, std::u16string_view text, std::u16string_view caption, UINT flags);
// The text is the string resource textId.
int MessageBox(Wnd* owner, UINT textId, UINT flags);

// Boxes whose texts are string resources, loaded the way fixed buffers load
// them: a text keeps at most 255 units, a caption at most 79 (never half a
// character). An empty caption is the program's title, as for MessageBox.
int MessageBoxFromString(Wnd* owner, UINT textId, std::u16string_view caption, UINT flags);
int MessageBoxFromStrings(Wnd* owner, UINT textId, UINT captionId, UINT flags);
int MessageBoxWithCaptionString(Wnd* owner, std::u16string_view text, UINT captionId, UINT flags);

// While set, boxes are not shown; the sink's answer is returned (an answer
// that is not one of the box's buttons becomes the default button).
void SetMessageBoxSink(std::function<int(const MessageBoxRequest&)> sink);

} // namespace ui
