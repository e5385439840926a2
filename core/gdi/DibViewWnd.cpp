#include "core/gdi/DibViewWnd.h"

#include "core/gdi/DibHeader.h"
#include "platform/ui/dlg/WindowClasses.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/gfx/SystemColors.h"
#include "platform/ui/wnd/Styles.h"

#include <QPainter>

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

void DibViewWidget::SetDib(const BITMAPINFO* header, const void* bits)
{
    m_header = header;
    m_bits = bits;
    update();
}

void DibViewWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QImage image = DibToImage(m_header, m_bits);
    if (image.isNull())
        painter.fillRect(rect(), ui::ToQColor(ui::GetSysColor(ui::COLOR_BTNFACE)));
    else
        painter.drawImage(rect(), image);
}

DibViewWidget* DibViewWnd::View() const { return dynamic_cast<DibViewWidget*>(Widget()); }

LRESULT DibViewWnd::WindowProc(ui::Msg& msg)
{
    DibViewWidget* view = View();
    if (view == nullptr)
        return Wnd::WindowProc(msg);
    switch (msg.message) {
    case kDibViewSetDib:
        view->SetDib(reinterpret_cast<const BITMAPINFO*>(msg.wParam), reinterpret_cast<const void*>(msg.lParam));
        return 1;
    case kDibViewSetPackedDib: {
        const auto* packed = reinterpret_cast<const BITMAPINFO*>(msg.lParam);
        if (packed == nullptr)
            return 0;
        view->SetDib(packed, PackedBits(packed));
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
    const BITMAPINFO* header = View()->Header();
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
                            [](QWidget* parent, const ui::DialogItemTemplate&) { return new DibViewWidget(parent); });
    return true;
}
