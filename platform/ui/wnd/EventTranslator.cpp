#include "platform/ui/wnd/EventTranslator.h"

#include "platform/ui/msgids.h"
#include "platform/ui/wnd/InputRouter.h"
#include "platform/ui/wnd/VirtualKeys.h"
#include "platform/ui/wnd/Wnd.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QWheelEvent>
#include <QWidget>

namespace ui {
namespace {

WPARAM KeyStateBits(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    WPARAM bits = 0;
    if (buttons & Qt::LeftButton) bits |= MK_LBUTTON;
    if (buttons & Qt::RightButton) bits |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) bits |= MK_MBUTTON;
    if (mods & Qt::ShiftModifier) bits |= MK_SHIFT;
    if (mods & Qt::ControlModifier) bits |= MK_CONTROL;
    return bits;
}

// Index 0: press, 1: release, 2: double click.
UINT MouseMessage(Qt::MouseButton button, int kind)
{
    static constexpr UINT left[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
    static constexpr UINT right[] = {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK};
    static constexpr UINT middle[] = {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK};
    switch (button) {
    case Qt::LeftButton: return left[kind];
    case Qt::RightButton: return right[kind];
    case Qt::MiddleButton: return middle[kind];
    default: return WM_NULL;
    }
}

Msg Make(UINT message, WPARAM wParam, LPARAM lParam)
{
    Msg m;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    return m;
}

std::vector<Msg> TranslateKey(const QKeyEvent& e, bool press)
{
    std::vector<Msg> out;
    const UINT vk = VirtualKeyFromQt(e.key(), e.modifiers() & Qt::KeypadModifier);
    const bool alt = e.modifiers() & Qt::AltModifier;
    const LPARAM flags = 1 | (e.isAutoRepeat() ? (LPARAM(1) << 30) : 0) | (press ? 0 : (LPARAM(3) << 30));
    if (vk != 0)
        out.push_back(Make(press ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP), vk, flags));
    if (press && !alt) {
        for (const QChar c : e.text())
            if (c.unicode() >= 0x20 || c == u'\r' || c == u'\b' || c == u'\t' || c == u'\x1b')
                out.push_back(Make(WM_CHAR, c.unicode(), flags));
    }
    return out;
}

WPARAM SizeKind(const QWidget& w)
{
    if (w.isMinimized()) return SIZE_MINIMIZED;
    if (w.isMaximized()) return SIZE_MAXIMIZED;
    return SIZE_RESTORED;
}

// The client rectangle of the window whose widget w is, in w's coordinates.
RECT ClientOf(const QWidget& w)
{
    const Wnd* wnd = Wnd::FromWidget(&w);
    if (wnd != nullptr && wnd->Widget() == &w)
        return wnd->GetClientRectInWindow();
    return RECT{0, 0, w.width(), w.height()};
}

// Points outside the widget come from Qt's implicit grab of the pressed
// widget, which acts as a capture: they are client points.
bool InBand(const QWidget& w, const RECT& client, QPoint local)
{
    const bool inClient =
        local.x() >= client.left && local.x() < client.right && local.y() >= client.top && local.y() < client.bottom;
    return w.rect().contains(local) && !inClient;
}

} // namespace

int NonClientHitTest(const QWidget& w, QPoint local) { return InBand(w, ClientOf(w), local) ? HTBORDER : HTCLIENT; }

Msg TranslateMouse(const QMouseEvent& e, const QWidget& target)
{
    const QPoint global = e.globalPosition().toPoint();
    const QPoint local = target.mapFromGlobal(global);
    const auto kind = e.type() == QEvent::MouseButtonPress ? 0 : e.type() == QEvent::MouseButtonRelease ? 1 : 2;
    const UINT message = e.type() == QEvent::MouseMove ? WM_MOUSEMOVE : MouseMessage(e.button(), kind);
    const RECT client = ClientOf(target);
    const Wnd* capture = GetCapture();
    const bool captured = capture != nullptr && capture->Widget() == &target;
    const bool drag = e.type() == QEvent::MouseMove && e.buttons() != Qt::NoButton;
    Msg m;
    if (message != WM_NULL && !captured && !drag && InBand(target, client, local))
        m = Make(message - (WM_MOUSEMOVE - WM_NCMOUSEMOVE), HTBORDER, MAKELPARAM(global.x(), global.y()));
    else
        m = Make(message, KeyStateBits(e.buttons(), e.modifiers()),
                 MAKELPARAM(local.x() - client.left, local.y() - client.top));
    m.pt = POINT{global.x(), global.y()};
    m.time = static_cast<DWORD>(e.timestamp());
    return m;
}

bool KeptFromWidget(const Msg& m)
{
    const bool nonClientMouse = m.message >= WM_NCMOUSEMOVE && m.message <= WM_NCMBUTTONDBLCLK;
    const bool release = m.message == WM_NCLBUTTONUP || m.message == WM_NCRBUTTONUP || m.message == WM_NCMBUTTONUP;
    return nonClientMouse && !release;
}

std::vector<Msg> TranslateEvent(QWidget* w, QEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        Msg m = TranslateMouse(*static_cast<QMouseEvent*>(e), *w);
        if (m.message == WM_NULL)
            return {};
        std::vector<Msg> out;
        out.push_back(std::move(m));
        return out;
    }
    case QEvent::Wheel: {
        const auto& we = *static_cast<QWheelEvent*>(e);
        const QPoint g = we.globalPosition().toPoint();
        const int delta = we.angleDelta().y() != 0 ? we.angleDelta().y() : we.angleDelta().x();
        std::vector<Msg> out;
        // The wheel message carries screen coordinates, unlike the other mouse messages.
        out.push_back(Make(WM_MOUSEWHEEL, MAKEWPARAM(static_cast<int>(KeyStateBits(we.buttons(), we.modifiers())), delta),
                           MAKELPARAM(g.x(), g.y())));
        return out;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return TranslateKey(*static_cast<QKeyEvent*>(e), e->type() == QEvent::KeyPress);
    case QEvent::Resize: {
        const QSize s = static_cast<QResizeEvent*>(e)->size();
        std::vector<Msg> out;
        out.push_back(Make(WM_SIZE, SizeKind(*w), MAKELPARAM(s.width(), s.height())));
        return out;
    }
    case QEvent::Move: {
        std::vector<Msg> out;
        out.push_back(Make(WM_MOVE, 0, MAKELPARAM(w->x(), w->y())));
        return out;
    }
    case QEvent::Show:
    case QEvent::Hide: {
        std::vector<Msg> out;
        out.push_back(Make(WM_SHOWWINDOW, e->type() == QEvent::Show ? TRUE : FALSE, 0));
        return out;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        // Each side names the window on the other: the one that lost the focus, or the one that gets it.
        const bool in = e->type() == QEvent::FocusIn;
        const Wnd* other = Wnd::FromWidget(in ? detail::FocusCameFrom(w) : QApplication::focusWidget());
        std::vector<Msg> out;
        out.push_back(Make(in ? WM_SETFOCUS : WM_KILLFOCUS, other ? other->GetSafeHwnd().value : 0, 0));
        return out;
    }
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate: {
        if (!w->isWindow())
            return {};
        std::vector<Msg> out;
        out.push_back(Make(WM_ACTIVATE, e->type() == QEvent::WindowActivate ? WA_ACTIVE : WA_INACTIVE, 0));
        return out;
    }
    case QEvent::EnabledChange: {
        std::vector<Msg> out;
        out.push_back(Make(WM_ENABLE, w->isEnabled() ? TRUE : FALSE, 0));
        return out;
    }
    case QEvent::ContextMenu: {
        const auto& ce = *static_cast<QContextMenuEvent*>(e);
        const bool keyboard = ce.reason() == QContextMenuEvent::Keyboard;
        const Wnd* wnd = Wnd::FromWidget(w);
        std::vector<Msg> out;
        out.push_back(Make(WM_CONTEXTMENU, wnd ? wnd->GetSafeHwnd().value : 0,
                           keyboard ? MAKELPARAM(-1, -1) : MAKELPARAM(ce.globalPos().x(), ce.globalPos().y())));
        return out;
    }
    case QEvent::PaletteChange:
    case QEvent::ThemeChange: {
        std::vector<Msg> out;
        out.push_back(Make(WM_SYSCOLORCHANGE, 0, 0));
        return out;
    }
    default:
        return {};
    }
}

} // namespace ui
