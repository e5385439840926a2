#include "platform/ui/fx/LayeredPopup.h"

#include "platform/ui/wnd/Styles.h"

#include <QPaintEvent>
#include <QPainter>

namespace ui {
namespace {

class PopupWidget : public QWidget {
public:
    PopupWidget(QWidget* owner, const LayeredPopup& popup)
        // The tool-tip kind is the window kind no platform activates, and on
        // Wayland it becomes a popup placed relative to its owner.
        : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), m_popup(popup)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_popup.PaintOver(painter);
    }

private:
    const LayeredPopup& m_popup;
};

} // namespace

QWidget* LayeredPopup::CreateWidget(QWidget* parent) { return new PopupWidget(parent, *this); }

BOOL LayeredPopup::CreatePopup(Wnd* owner, const RECT& screenRect)
{
    return CreateEx(0, u"", WS_POPUP, screenRect, owner, 0);
}

void LayeredPopup::PaintOver(QPainter& painter) const
{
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
