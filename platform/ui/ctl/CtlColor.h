#pragma once
// Colour negotiation between a control and the window it sits in. Before a
// control paints, it asks itself (the reflected query, for controls that choose
// their own colours) and then its parent (WM_CTLCOLOR*): the answer sets the
// text and background colours on the control's DC and hands back the brush
// for its background. Nobody answering leaves the default colours of the kind.
//
// The query travels as a message: wParam is the DC, lParam the control's
// handle; a handler answers with CtlColorAnswer(brush), where the brush belongs
// to the answering window and must live until its next answer.

#include "platform/types/WinTypes.h"
#include "platform/ui/gfx/GdiObjects.h"

namespace ui {

class DC;
class Wnd;

inline constexpr UINT WM_CTLCOLORMSGBOX = 0x0132;
inline constexpr UINT WM_CTLCOLOREDIT = 0x0133;
inline constexpr UINT WM_CTLCOLORLISTBOX = 0x0134;
inline constexpr UINT WM_CTLCOLORBTN = 0x0135;
inline constexpr UINT WM_CTLCOLORDLG = 0x0136;
inline constexpr UINT WM_CTLCOLORSCROLLBAR = 0x0137;
inline constexpr UINT WM_CTLCOLORSTATIC = 0x0138;

inline constexpr UINT CTLCOLOR_MSGBOX = 0;
inline constexpr UINT CTLCOLOR_EDIT = 1;
inline constexpr UINT CTLCOLOR_LISTBOX = 2;
inline constexpr UINT CTLCOLOR_BTN = 3;
inline constexpr UINT CTLCOLOR_DLG = 4;
inline constexpr UINT CTLCOLOR_SCROLLBAR = 5;
inline constexpr UINT CTLCOLOR_STATIC = 6;

// A query reflected to the control itself arrives as this base plus its message number.
inline constexpr UINT WM_REFLECT_BASE = 0xBC00;

// Runs the negotiation for a control of kind `ctlType` (CTLCOLOR_*) and returns
// the background brush; the text and background colours are set on dc.
Brush NegotiateCtlColor(DC& dc, Wnd& control, UINT ctlType);

// For controls Qt paints itself: the negotiated colours become the widget's
// palette (text and background roles), so what the parent chose shows.
void ApplyCtlColor(Wnd& control, UINT ctlType);

// Inside a handler of the query.
DC* CtlColorDC(WPARAM wParam);
Wnd* CtlColorControl(LPARAM lParam);
LRESULT CtlColorAnswer(const Brush& brush);

} // namespace ui
