#include "platform/ui/wnd/NonClientArea.h"

#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/wnd/Wnd.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWidget>

#include <algorithm>

namespace ui {

NonClientArea::NonClientArea(Wnd& wnd, QWidget& widget) : m_wnd(wnd), m_widget(&widget)
{
    m_client = RECT{0, 0, widget.width(), widget.height()};
    widget.installEventFilter(this);
}

NonClientArea::~NonClientArea()
{
    if (m_widget) {
        m_widget->removeEventFilter(this);
        m_widget->setContentsMargins(0, 0, 0, 0);
    }
}

void NonClientArea::SetClient(const RECT& client)
{
    if (!m_widget)
        return;
    // A calculation that reaches outside the window, or turns the rectangle
    // inside out, gets the nearest rectangle the window can have.
    const LONG w = m_widget->width();
    const LONG h = m_widget->height();
    RECT rc;
    rc.left = std::clamp<LONG>(client.left, 0, w);
    rc.top = std::clamp<LONG>(client.top, 0, h);
    rc.right = std::clamp<LONG>(client.right, rc.left, w);
    rc.bottom = std::clamp<LONG>(client.bottom, rc.top, h);
    m_client = rc;
    m_widget->setContentsMargins(rc.left, rc.top, w - rc.right, h - rc.bottom);
    m_widget->update();
}

bool NonClientArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_widget.data())
        return false;
    if (event->type() == QEvent::Resize) {
        // New contents margins come as a resize to the same size; only real
        // size changes ask the window again, as a frame change does.
        const auto* resize = static_cast<QResizeEvent*>(event);
        if (resize->size() != resize->oldSize())
            m_wnd.RecalcFrame();
        return false;
    }
    if (event->type() != QEvent::Paint || m_inWidgetPaint)
        return false;
    // The widget (and every filter installed before this one) paints first;
    // the band goes over whatever it left there.
    m_inWidgetPaint = true;
    QCoreApplication::sendEvent(watched, event);
    m_inWidgetPaint = false;
    PaintBand();
    return true;
}

void NonClientArea::PaintBand()
{
    QWidget* widget = m_widget.data();
    if (widget == nullptr)
        return;
    const QRegion band = QRegion(widget->rect()).subtracted(QRegion(ToQRect(m_client)));
    if (band.isEmpty())
        return;
    QPainter painter(widget);
    painter.setClipRegion(band);
    DC dc(painter);
    m_wnd.OnNcPaint(dc);
}

} // namespace ui
