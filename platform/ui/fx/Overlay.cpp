#include "platform/ui/fx/Overlay.h"

#include "platform/ui/gfx/Geometry.h"

#include <QEvent>
#include <QPainter>

namespace ui {

Overlay::Overlay(QWidget* host, std::optional<QRect> area) : QWidget(host), m_host(host), m_area(area)
{
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
    host->installEventFilter(this);
    FollowHost();
}

void Overlay::FollowHost()
{
    setGeometry(m_area.value_or(m_host->rect()));
    raise();
}

bool Overlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host && event->type() == QEvent::Resize)
        FollowHost();
    return QWidget::eventFilter(watched, event);
}

void Overlay::SetColor(COLORREF colour)
{
    m_colour = ToQColor(colour);
    update();
}

void Overlay::Freeze()
{
    // Grabbed while the cover is hidden, so the picture is the window's own.
    const bool shown = isVisible();
    hide();
    m_picture = m_host->grab(geometry()).toImage();
    setCursor(Qt::WaitCursor);
    setVisible(shown);
    update();
}

void Overlay::SetAlpha(BYTE alpha)
{
    if (alpha == m_alpha)
        return;
    m_alpha = alpha;
    update();
}

void Overlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setOpacity(m_alpha / 255.0);
    if (IsFrozen())
        painter.drawImage(rect(), m_picture);
    else
        painter.fillRect(rect(), m_colour);
}

} // namespace ui
