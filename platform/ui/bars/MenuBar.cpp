#include "platform/ui/bars/MenuBar.h"

#include "platform/ui/cmd/FrameWnd.h"

#include <QMainWindow>

namespace ui {

MenuBar::MenuBar(FrameWnd& frame)
{
    if (auto* main = qobject_cast<QMainWindow*>(frame.Widget()))
        m_bar = main->menuBar();
}

void MenuBar::SetCornerWidget(QWidget* corner)
{
    if (m_bar != nullptr)
        m_bar->setCornerWidget(corner, Qt::TopRightCorner);
}

QWidget* MenuBar::CornerWidget() const { return m_bar ? m_bar->cornerWidget(Qt::TopRightCorner) : nullptr; }

int MenuBar::MenuWidth() const
{
    if (m_bar == nullptr)
        return 0;
    const QWidget* corner = CornerWidget();
    const int cornerWidth = corner != nullptr && corner->isVisible() ? corner->width() : 0;
    return m_bar->width() - cornerWidth;
}

void MenuBar::ShowBar(bool show)
{
    if (m_bar == nullptr)
        return;
    m_bar->setEnabled(show);
    m_bar->setVisible(show);
}

} // namespace ui
