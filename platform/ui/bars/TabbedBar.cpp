#include "platform/ui/bars/TabbedBar.h"

#include "platform/ui/bars/DockingPane.h"

#include <QDockWidget>
#include <QMainWindow>

namespace ui {

TabbedBar::TabbedBar(QMainWindow& frame) : QObject(&frame)
{
    connect(&frame, &QMainWindow::tabifiedDockWidgetActivated, this, [](QDockWidget* dock) {
        if (QWidget* content = dock->widget())
            content->setFocus(Qt::TabFocusReason);
    });
}

void TabbedBar::AddTab(DockingPane& onto, DockingPane& pane)
{
    auto* main = qobject_cast<QMainWindow*>(onto.Dock()->parentWidget());
    if (main == nullptr)
        return;
    main->tabifyDockWidget(onto.Dock(), pane.Dock());
    pane.Dock()->raise();
}

std::vector<UINT> TabbedBar::TabbedWith(const DockingPane& pane)
{
    std::vector<UINT> ids;
    auto* main = qobject_cast<QMainWindow*>(pane.Dock()->parentWidget());
    if (main == nullptr)
        return ids;
    for (QDockWidget* other : main->tabifiedDockWidgets(pane.Dock()))
        if (Wnd* w = Wnd::FromWidget(other))
            ids.push_back(w->GetDlgCtrlID());
    return ids;
}

} // namespace ui
