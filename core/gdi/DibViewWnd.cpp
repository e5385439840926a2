#include "core/gdi/DibViewWnd.h"

#include "core/gdi/DibHeader.h"
#include "platform/ui/dlg/WindowClasses.h"
#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/SystemColors.h"
#include "platform/ui/wnd/Styles.h"

#include <QWidget>

#include <algorithm>

namespace {

// The bits of a packed DIB start after its header and colour table.
const void* PackedBits(const BITMAPINFO* packed)
{
    const BITMAPINFOHEADER& h = packed->bmiHeader;
    DWORD colours = h.biClrUsed;
    if (colours == 0 && h.biBitCount <= 8)
        colours = 1u << h.biBitCount;
    return reinterpret_cast<const BYTE*>(packed) + h.biSize + 4 * colours;
}

} // namespace

UI_BEGIN_MESSAGE_MAP(DibViewWnd, ui::Wnd)
    UI_ON_WM_PAINT()
UI_END_MESSAGE_MAP()

void DibViewWnd::SetDib(const BITMAPINFO* header, const void* bits)
{
    m_header = header;
    m_bits = bits;
    Invalidate(FALSE);
}

void DibViewWnd::OnPaint(ui::DC& dc)
{
    RECT client;
    GetClientRect(&client);
    const QImage image = DibToImage(m_header, m_bits);
    if (image.isNull())
        dc.FillSolidRect(client, ui::GetSysColor(ui::COLOR_BTNFACE));
    else
        dc.StretchBlt(0, 0, client.right, client.bottom, image, 0, 0, image.width(), image.height(), ui::SRCCOPY);
}

LRESULT DibViewWnd::WindowProc(ui::Msg& msg)
{
    switch (msg.message) {
    case kDibViewSetDib:
        SetDib(reinterpret_cast<const BITMAPINFO*>(msg.wParam), reinterpret_cast<const void*>(msg.lParam));
        return 1;
    case kDibViewSetPackedDib: {
        const auto* packed = reinterpret_cast<const BITMAPINFO*>(msg.lParam);
        if (packed == nullptr)
            return 0;
        SetDib(packed, PackedBits(packed));
        return 1;
    }
    case kDibViewFitRect:
        return FitRect(reinterpret_cast<const RECT*>(msg.lParam));
    default:
        return Wnd::WindowProc(msg);
    }
}

LRESULT DibViewWnd::FitRect(const RECT* area)
{
    const BITMAPINFO* header = m_header;
    if (area == nullptr || header == nullptr)
        return 0;
    const LONG width = std::min(area->right - area->left, header->bmiHeader.biWidth) + 4;
    const LONG height = std::min<LONG>(area->bottom - area->top, std::labs(header->bmiHeader.biHeight)) + 4;
    SetWindowPos(nullptr, (area->right + area->left - width) / 2, (area->bottom + area->top - height) / 2, width,
                 height, ui::SWP_NOZORDER | ui::SWP_NOACTIVATE);
    return 1;
}

bool RegisterDibViewWindowClass()
{
    ui::RegisterWindowClass(kDibViewClassName,
                            [](QWidget* parent, const ui::DialogItemTemplate&) { return new QWidget(parent); });
    return true;
}
