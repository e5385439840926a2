#include "platform/ui/wnd/InputRouter.h"

#include "platform/ui/msgids.h"
#include "platform/ui/wnd/EventTranslator.h"
#include "platform/ui/wnd/MessageQueue.h"
#include "platform/ui/wnd/VirtualKeys.h"
#include "platform/ui/wnd/Wnd.h"

#include <QApplication>
#include <QInputEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace ui::detail {
namespace {

Hwnd g_capture;

// The last focus move: who lost the focus, and who had it once the loss was told.
QPointer<QWidget> g_focusLoser;
QPointer<QWidget> g_focusGainer;

bool IsMouse(QEvent::Type t)
{
    return t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick ||
           t == QEvent::MouseMove;
}

bool IsInput(QEvent::Type t) { return IsMouse(t) || t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::Wheel; }

class InputRouter : public QObject {
public:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        const QEvent::Type type = e->type();
        if (type == QEvent::ApplicationStateChange) {
            BroadcastActivateApp(QApplication::applicationState() == Qt::ApplicationActive);
            return false;
        }
        if (type == QEvent::FocusOut && obj->isWidgetType()) {
            // Qt names the new focus widget before it tells the old one.
            g_focusLoser = static_cast<QWidget*>(obj);
            g_focusGainer = QApplication::focusWidget();
            return false;
        }
        if (!IsInput(type) || !obj->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(obj);
        const auto& input = *static_cast<QInputEvent*>(e);
        RecordModifiers(input.modifiers(), IsMouse(type) ? static_cast<QMouseEvent&>(*e).buttons() : QApplication::mouseButtons());
        if (IsMouse(type) && RedirectToCapture(widget, static_cast<QMouseEvent&>(*e)))
            return true;
        if (!FirstSight(input, widget))
            return false;
        NotifyActivity();
        return type != QEvent::MouseMove && PreTranslate(widget, e);
    }

private:
    // Key and mouse events climb to the parents when ignored and pass this
    // filter again each time; the chain must see each event once.
    // An event seen again on an ancestor of its last receiver is climbing.
    bool FirstSight(const QInputEvent& e, QWidget* receiver)
    {
        const bool climbing = &e == m_last && e.type() == m_lastType && m_lastReceiver && receiver != m_lastReceiver &&
                              receiver->isAncestorOf(m_lastReceiver);
        m_last = &e;
        m_lastType = e.type();
        m_lastReceiver = receiver;
        return !climbing;
    }

    static bool RedirectToCapture(QWidget* widget, const QMouseEvent& e)
    {
        Wnd* capture = Wnd::FromHandle(g_capture);
        if (capture == nullptr || capture->Widget() == nullptr || capture->Widget() == widget)
            return false;
        Msg msg = TranslateMouse(e, *capture->Widget());
        if (msg.message == WM_NULL)
            return false;
        msg.hwnd = capture->GetSafeHwnd();
        capture->Dispatch(msg);
        return true;
    }

    static bool PreTranslate(QWidget* widget, QEvent* e)
    {
        Wnd* target = Wnd::FromWidget(widget);
        if (target == nullptr)
            return false;
        QWidget* targetWidget = target->Widget();
        for (Msg& msg : TranslateEvent(targetWidget, e)) {
            msg.hwnd = target->GetSafeHwnd();
            for (Wnd* w = target; w != nullptr; w = w->Widget() && w->Widget()->isWindow() ? nullptr : w->GetParent()) {
                const Hwnd alive = w->GetSafeHwnd();
                if (w->PreTranslateMessage(msg))
                    return true;
                if (!IsWindow(alive))
                    return true; // the window went away while looking at its input
            }
        }
        return false;
    }

    static void BroadcastActivateApp(bool active)
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            Wnd* wnd = Wnd::FromWidget(top);
            if (wnd != nullptr && wnd->Widget() == top)
                wnd->SendMessage(WM_ACTIVATEAPP, active ? TRUE : FALSE, 0);
        }
    }

    const QEvent* m_last = nullptr;
    QPointer<QWidget> m_lastReceiver;
    QEvent::Type m_lastType = QEvent::None;
};

} // namespace

void InstallInputRouter()
{
    static InputRouter* router = nullptr;
    if (router == nullptr && qApp != nullptr) {
        router = new InputRouter;
        router->setParent(qApp); // goes with the application
        qApp->installEventFilter(router);
        QObject::connect(qApp, &QObject::destroyed, [] { router = nullptr; });
    }
}

void SetCaptureWindow(Hwnd h) { g_capture = h; }

QWidget* FocusCameFrom(const QWidget* gaining)
{
    return gaining != nullptr && g_focusGainer == gaining ? g_focusLoser.data() : nullptr;
}

Hwnd CaptureWindow() { return g_capture; }

} // namespace ui::detail
