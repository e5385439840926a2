#include "platform/ui/input/WheelForwarding.h"

#include "platform/ui/wnd/Wnd.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>

#include <algorithm>
#include <vector>

namespace ui {
namespace {

class WheelFilter : public QObject {
public:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    Wnd* WheelWindow(QWidget* receiver, QPoint global);
    static Wnd* AreaFor(Wnd* wheel, QPoint global);
    static Wnd* ListedTargetFrom(Wnd* wheel);
    void Forward(Wnd& target, const QWheelEvent& e);
    bool Climbing(const QEvent* e, QWidget* receiver);

    Hwnd m_cached;
    QPoint m_cachedAt{-1, -1};
    const QEvent* m_last = nullptr;
    QPointer<QWidget> m_lastReceiver;
    const QEvent* m_forwarding = nullptr;
};

struct State {
    bool mode = false;
    std::vector<Hwnd> targets;
    std::vector<Hwnd> areas;
    WheelFilter* filter = nullptr;
};

State& S()
{
    static State state;
    return state;
}

void Install()
{
    if (S().filter != nullptr || qApp == nullptr)
        return;
    S().filter = new WheelFilter;
    qApp->installEventFilter(S().filter);
}

void Uninstall()
{
    delete S().filter; // leaves the application's filter list with it
    S().filter = nullptr;
}

bool Listed(const std::vector<Hwnd>& list, Hwnd h) { return std::find(list.begin(), list.end(), h) != list.end(); }

bool RemoveFirst(std::vector<Hwnd>& list, Hwnd h)
{
    const auto it = std::find(list.begin(), list.end(), h);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

bool WheelFilter::Climbing(const QEvent* e, QWidget* receiver)
{
    // An ignored wheel climbs to the parents and passes this filter again.
    const bool climbing = e == m_last && m_lastReceiver && receiver != m_lastReceiver &&
                          receiver->isAncestorOf(m_lastReceiver);
    m_last = e;
    m_lastReceiver = receiver;
    return climbing;
}

Wnd* WheelFilter::WheelWindow(QWidget* receiver, QPoint global)
{
    if (Wnd* cached = Wnd::FromHandle(m_cached))
        return cached;
    Wnd* found = Wnd::FromWidget(receiver);
    m_cached = found ? found->GetSafeHwnd() : Hwnd{};
    m_cachedAt = global;
    return found;
}

Wnd* WheelFilter::AreaFor(Wnd* wheel, QPoint global)
{
    for (Hwnd h : S().areas) {
        Wnd* area = Wnd::FromHandle(h);
        QWidget* w = area ? area->Widget() : nullptr;
        if (w == nullptr || !w->isVisible())
            continue;
        const QRect onScreen(w->mapToGlobal(QPoint(0, 0)), w->size());
        if (onScreen.contains(global) && (area == wheel || w->isAncestorOf(wheel->Widget())))
            return area;
    }
    return nullptr;
}

Wnd* WheelFilter::ListedTargetFrom(Wnd* wheel)
{
    for (Wnd* w = wheel; w != nullptr; w = w->GetParent())
        if (Listed(S().targets, w->GetSafeHwnd()))
            return w;
    return nullptr;
}

void WheelFilter::Forward(Wnd& target, const QWheelEvent& e)
{
    // Delivered to the target's widget as a wheel of its own, so its window
    // sees WM_MOUSEWHEEL with the key state and, unhandled, the widget scrolls.
    QWidget* w = target.Widget();
    const QPointF local = w->mapFromGlobal(e.globalPosition());
    QWheelEvent forwarded(local, e.globalPosition(), e.pixelDelta(), e.angleDelta(), e.buttons(), e.modifiers(),
                          e.phase(), e.inverted(), e.source());
    m_forwarding = &forwarded;
    QApplication::sendEvent(w, &forwarded);
    m_forwarding = nullptr;
}

bool WheelFilter::eventFilter(QObject* obj, QEvent* e)
{
    if (e->type() == QEvent::MouseMove) {
        const QPoint at = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
        if (at != m_cachedAt) {
            m_cached = Hwnd{};
            m_cachedAt = at;
        }
        return false;
    }
    if (e->type() != QEvent::Wheel || e == m_forwarding || !obj->isWidgetType())
        return false;
    auto* receiver = static_cast<QWidget*>(obj);
    if (Climbing(e, receiver))
        return false;
    const auto& wheel = *static_cast<QWheelEvent*>(e);
    const QPoint global = wheel.globalPosition().toPoint();
    Wnd* target = WheelWindow(receiver, global);
    if (target == nullptr || target->Widget() == nullptr)
        return false;
    if (S().mode) {
        if (Wnd* area = AreaFor(target, global))
            target = area;
    } else {
        target = ListedTargetFrom(target);
        if (target == nullptr)
            return false;
    }
    Forward(*target, wheel);
    return true;
}

void UpdateHook()
{
    if (S().mode || !S().targets.empty())
        Install();
    else
        Uninstall();
}

} // namespace

void SetMouseWheelMode(bool on)
{
    S().mode = on;
    UpdateHook();
}

BOOL AddMouseWheelTarget(Wnd* wnd)
{
    if (wnd == nullptr || static_cast<int>(S().targets.size()) >= MaxWheelWindows)
        return FALSE;
    S().targets.push_back(wnd->GetSafeHwnd());
    Install();
    return TRUE;
}

BOOL RemoveMouseWheelTarget(Wnd* wnd)
{
    if (wnd == nullptr || !RemoveFirst(S().targets, wnd->GetSafeHwnd()))
        return FALSE;
    if (S().targets.empty() && !S().mode)
        Uninstall();
    return TRUE;
}

BOOL AddMouseWheelArea(Wnd* wnd)
{
    if (wnd == nullptr)
        return FALSE;
    if (Listed(S().areas, wnd->GetSafeHwnd()))
        return TRUE;
    if (static_cast<int>(S().areas.size()) >= MaxWheelWindows)
        return FALSE;
    S().areas.push_back(wnd->GetSafeHwnd());
    return TRUE;
}

BOOL RemoveMouseWheelArea(Wnd* wnd)
{
    return wnd != nullptr && RemoveFirst(S().areas, wnd->GetSafeHwnd()) ? TRUE : FALSE;
}

bool IsMouseWheelHookInstalled() { return S().filter != nullptr; }

} // namespace ui
