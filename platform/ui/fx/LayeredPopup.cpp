#include "platform/ui/fx/LayeredPopup.h"

#include "platform/ui/gfx/DC.h"
#include "platform/ui/wnd/Styles.h"

#include <QPainter>

namespace ui {

UI_BEGIN_MESSAGE_MAP(LayeredPopup, Wnd)
    UI_ON_WM_PAINT()
UI_END_MESSAGE_MAP()

QWidget* LayeredPopup::CreateWidget(QWidget* owner)
{
    // The tool-tip kind is the window kind no platform activates, and on
    // Wayland it becomes a popup placed relative to its owner.
    auto* popup = new QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    popup->setAttribute(Qt::WA_TranslucentBackground);
    popup->setAttribute(Qt::WA_ShowWithoutActivating);
    popup->setFocusPolicy(Qt::NoFocus);
    return popup;
}

BOOL LayeredPopup::CreatePopup(Wnd* owner, const RECT& screenRect)
{
    return CreateEx(0, u"", WS_POPUP, screenRect, owner, 0);
}

void LayeredPopup::OnPaint(DC& dc)
{
    QPainter& painter = *dc.Painter();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(0, 0, painter.device()->width(), painter.device()->height()), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(m_alpha / 255.0);
    painter.drawImage(0, 0, m_picture);
}

void LayeredPopup::UpdateLayered(const QImage& picture, BYTE constantAlpha)
{
    m_picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_alpha = constantAlpha;
    if (QWidget* w = Widget()) {
        w->resize(m_picture.size());
        w->update();
    }
}

void LayeredPopup::SetAlpha(BYTE alpha)
{
    if (alpha == m_alpha)
        return;
    m_alpha = alpha;
    if (QWidget* w = Widget())
        w->update();
}

void LayeredPopup::ShowNoActivate()
{
    if (QWidget* w = Widget())
        w->show();
}

} // namespace ui
