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

#include <QWidget>

#include <string>

inline constexpr UINT kDibViewSetDib = 0x401;
inline constexpr UINT kDibViewSetPackedDib = 0x402;
inline constexpr UINT kDibViewFitRect = 0x403;
inline constexpr char16_t kDibViewClassName[] = u"DibViewWndClass";

// The widget keeps the window's data, so a template item of this class that a
// dialog subclasses with a DibViewWnd shows what that window is given.
class DibViewWidget : public QWidget {
public:
    explicit DibViewWidget(QWidget* parent) : QWidget(parent) {}

    void SetDib(const BITMAPINFO* header, const void* bits);
    const BITMAPINFO* Header() const { return m_header; }
    const void* Bits() const { return m_bits; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const BITMAPINFO* m_header = nullptr;
    const void* m_bits = nullptr;
};

class DibViewWnd : public ui::Wnd {
protected:
    QWidget* CreateWidget(QWidget* parent) override { return new DibViewWidget(parent); }
    LRESULT WindowProc(ui::Msg& msg) override;

private:
    DibViewWidget* View() const;
    LRESULT FitRect(const RECT* area);
};

// Makes "DibViewWndClass" known to dialog templates.
bool RegisterDibViewWindowClass();
