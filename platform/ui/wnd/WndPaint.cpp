// The paint seam: a widget's paint event as the erase and paint messages of a
// window that draws itself.

#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/msgids.h"
#include "platform/ui/wnd/Wnd.h"

#include <QBackingStore>
#include <QPaintEvent>
#include <QPaintEngine>
#include <QPainter>

#include <utility>

namespace ui {

bool Wnd::PaintClient(const QPaintEvent& e)
{
    const bool paintsItself = FindEntry([](const MessageMapEntry& entry) {
                                  return entry.kind == EntryKind::Message && entry.message == WM_PAINT;
                              }) != nullptr;
    if (!paintsItself)
        return false;
    // Qt keeps what the window drew last where a paint does not erase, as the
    // window code expects of a paint without erasing.
    m_widget->setAttribute(Qt::WA_OpaquePaintEvent);
    const Rect client = GetClientRectInWindow();
    const Hwnd self = m_hWnd;
    bool passToWidget = false;
    {
        QPainter painter(m_widget.data());
        painter.setClipRegion(e.region().intersected(client.ToQRect()));
        painter.translate(client.left, client.top);
        DC dc(painter);
        const auto send = [&](UINT message) {
            Msg msg;
            msg.message = message;
            msg.wParam = reinterpret_cast<WPARAM>(&dc);
            Dispatch(msg, &passToWidget);
        };
        // A picture drawn elsewhere (render, grab) starts empty: it is always erased.
        QBackingStore* store = m_widget->window()->backingStore();
        const bool elsewhere = store == nullptr || painter.paintEngine()->paintDevice() != store->paintDevice();
        if (const bool pending = std::exchange(m_erasePending, false); pending || elsewhere) {
            send(WM_ERASEBKGND);
            if (passToWidget && IsWindow(self))
                dc.FillSolidRect(RECT{0, 0, client.Width(), client.Height()},
                                 FromQColor(m_widget->palette().color(m_widget->backgroundRole())));
        }
        if (IsWindow(self))
            send(WM_PAINT);
    }
    // A handler that calls Default() lets the widget draw over what it drew.
    return !IsWindow(self) || !passToWidget;
}

} // namespace ui
