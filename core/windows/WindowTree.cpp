#include "core/windows/WindowTree.h"

#include "platform/ui/gfx/Geometry.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QListView>
#include <QPointer>

#include <vector>

namespace {

// Windows collected first: a callback may create or destroy windows.
void VisitAll(std::vector<QPointer<QWidget>> widgets, const WindowCallback& callback)
{
    for (const QPointer<QWidget>& w : widgets) {
        if (w.isNull())
            continue;
        ui::Wnd* wnd = ui::Wnd::FromWidget(w);
        if (wnd != nullptr && wnd->Widget() == w && !callback(*wnd))
            return;
    }
}

} // namespace

bool SetWindowStyleBits(ui::Wnd& window, DWORD mask, DWORD values)
{
    const DWORD old = window.GetStyle();
    window.ModifyStyle(mask, values & mask);
    return old != 0;
}

void EnumWindows(const WindowCallback& callback)
{
    std::vector<QPointer<QWidget>> widgets;
    for (QWidget* w : QApplication::topLevelWidgets())
        widgets.emplace_back(w);
    VisitAll(std::move(widgets), callback);
}

void EnumChildWindows(ui::Wnd& parent, const WindowCallback& callback)
{
    if (parent.Widget() == nullptr)
        return;
    std::vector<QPointer<QWidget>> widgets;
    for (QWidget* w : parent.Widget()->findChildren<QWidget*>())
        widgets.emplace_back(w);
    VisitAll(std::move(widgets), callback);
}

BOOL SendToOwnedWindowsCallback(ui::Wnd& window, const OwnedWindowMessage& record)
{
    if (record.owner != nullptr && window.GetOwner() == record.owner)
        window.SendMessage(record.message, record.wParam, record.lParam);
    return TRUE;
}

BOOL SendToChildWindowsCallback(ui::Wnd& window, const ChildWindowMessage& record)
{
    window.SendMessage(record.message, record.wParam, record.lParam);
    return TRUE;
}

BOOL InvalidateWindowCallback(ui::Wnd& window)
{
    window.Invalidate(TRUE);
    return TRUE;
}

void ScrollWindowAndRepaint(ui::Wnd& window, int dx, int dy, const RECT* scroll)
{
    QWidget* widget = window.Widget();
    if (widget == nullptr)
        return;
    // The widget repaints the strips it uncovers itself; painting them now
    // keeps stale pixels from showing until the next idle moment.
    if (scroll != nullptr)
        widget->scroll(dx, dy, ui::ToQRect(*scroll));
    else
        widget->scroll(dx, dy);
    window.UpdateWindow();
}

void CentreFocusedListItem(ui::Wnd& list)
{
    auto* view = qobject_cast<QAbstractItemView*>(list.Widget());
    if (view == nullptr || !view->currentIndex().isValid())
        return;
    const auto* listView = qobject_cast<QListView*>(view);
    const bool iconView = listView != nullptr && listView->viewMode() == QListView::IconMode;
    view->scrollTo(view->currentIndex(), iconView ? QAbstractItemView::EnsureVisible
                                                  : QAbstractItemView::PositionAtCenter);
}
