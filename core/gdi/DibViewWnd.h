#pragma once
// A window that shows one device-independent bitmap stretched over its client
// area (picture previews in dialogs). The caller owns the header and bits and
// keeps them alive while the window shows them; the window never frees them.
//
// Messages: kDibViewSetDib (wParam header, lParam bits), kDibViewSetPackedDib
// (lParam a packed DIB: header, colour table, bits), kDibViewFitRect (lParam a
// RECT*: the window becomes the DIB's size, at most the rectangle's, plus 4,
// centred in the rectangle). The first two answer 1, the last 1 or 0 without
// a rectangle or a DIB.

#include "platform/types/BitmapTypes.h"
#include "platform/ui/wnd/Wnd.h"

#include <string>

inline constexpr UINT kDibViewSetDib = 0x401;
inline constexpr UINT kDibViewSetPackedDib = 0x402;
inline constexpr UINT kDibViewFitRect = 0x403;
inline constexpr char16_t kDibViewClassName[] = u"DibViewWndClass";

// A dialog's template item of this class shows what it is given once the
// dialog subclasses it with a DibViewWnd.
class DibViewWnd : public ui::Wnd {
protected:
    LRESULT WindowProc(ui::Msg& msg) override;
    void OnPaint(ui::DC& dc);
    UI_DECLARE_MESSAGE_MAP()

private:
    void SetDib(const BITMAPINFO* header, const void* bits);
    LRESULT FitRect(const RECT* area);

    const BITMAPINFO* m_header = nullptr;
    const void* m_bits = nullptr;
};

// Makes "DibViewWndClass" known to dialog templates.
bool RegisterDibViewWindowClass();
