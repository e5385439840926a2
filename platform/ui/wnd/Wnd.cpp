#include "platform/ui/wnd/Wnd.h"

#include "platform/text/Utf.h"
#include "platform/ui/dlg/ControlValues.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/msgids.h"
#include "platform/ui/wnd/Cursor.h"
#include "platform/ui/wnd/EventTranslator.h"
#include "platform/ui/wnd/InputRouter.h"
#include "platform/ui/wnd/NonClientArea.h"
#include "platform/ui/wnd/Styles.h"
#include "platform/ui/wnd/ThreadCheck.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>

#include <deque>

namespace ui {

namespace {
constexpr const char* kHandleProperty = "korvane.hwnd";

std::function<void(Wnd&)>& ReleaseHook()
{
    static std::function<void(Wnd&)> hook;
    return hook;
}

RECT ToRect(const QRect& r) { return RECT{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }
} // namespace

// Hands the widget's events to its window; one per window, filtering its widget.
class WndEventBridge : public QObject {
public:
    explicit WndEventBridge(Wnd* wnd) : m_wnd(wnd) {}
    bool eventFilter(QObject*, QEvent* e) override { return m_wnd->FilterEvent(e); }

private:
    Wnd* m_wnd;
};

const Wnd Wnd::wndTop;
const Wnd Wnd::wndBottom;
const Wnd Wnd::wndTopMost;
const Wnd Wnd::wndNoTopMost;

UI_BEGIN_MESSAGE_MAP(Wnd, CmdTarget)
UI_END_MESSAGE_MAP()

Wnd::Wnd() = default;

Wnd::~Wnd()
{
    if (m_hWnd)
        DestroyWindow();
    for (DispatchFrame* frame = m_dispatch; frame != nullptr; frame = frame->outer)
        frame->wnd = nullptr;
}

Wnd::DispatchFrame::DispatchFrame(Wnd& wnd) : wnd(&wnd), outer(wnd.m_dispatch) { wnd.m_dispatch = this; }

Wnd::DispatchFrame::~DispatchFrame()
{
    if (wnd != nullptr)
        wnd->m_dispatch = outer;
}

void Wnd::SetReleaseHook(std::function<void(Wnd&)> hook) { ReleaseHook() = std::move(hook); }

QWidget* Wnd::CreateWidget(QWidget* parent) { return new QWidget(parent); }

BOOL Wnd::CreateEx(DWORD exStyle, std::u16string_view text, DWORD style, const RECT& rc, Wnd* parent, UINT id)
{
    if (!CheckUiThread() || m_hWnd || (parent != nullptr && parent->Widget() == nullptr))
        return FALSE;
    QWidget* widget = CreateWidget(parent ? parent->Widget() : nullptr);
    if (widget == nullptr)
        return FALSE;
    widget->setMouseTracking(true); // the window code expects WM_MOUSEMOVE without a button down
    widget->setGeometry(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    m_style = style;
    m_exStyle = exStyle;
    m_id = id;
    if (!Attach(widget, true))
        return FALSE;
    SetWindowText(text);
    widget->setEnabled(!(style & WS_DISABLED));
    Msg create;
    create.message = WM_CREATE;
    if (Dispatch(create) == -1) {
        DestroyWindow();
        return FALSE;
    }
    if (style & WS_VISIBLE)
        widget->show();
    return TRUE;
}

BOOL Wnd::Create(std::u16string_view text, DWORD style, const RECT& rc, Wnd* parent, UINT id)
{
    return CreateEx(0, text, style, rc, parent, id);
}

BOOL Wnd::Attach(QWidget* widget, bool owns)
{
    if (!CheckUiThread() || m_hWnd || widget == nullptr)
        return FALSE;
    m_hWnd = detail::AllocateHandle(this);
    if (!m_hWnd)
        return FALSE;
    detail::InstallInputRouter();
    m_widget = widget;
    m_ownsWidget = owns;
    widget->setProperty(kHandleProperty, QVariant::fromValue(m_hWnd.value));
    auto* bridge = new WndEventBridge(this);
    m_bridge = bridge;
    widget->installEventFilter(bridge);
    m_widgetGone = QObject::connect(widget, &QObject::destroyed, bridge, [this] { OnWidgetDestroyed(); });
    PreSubclassWindow();
    return TRUE;
}

QWidget* Wnd::Detach()
{
    if (!CheckUiThread())
        return nullptr;
    QWidget* widget = m_widget.data();
    m_ownsWidget = false;
    ReleaseWindow();
    return widget;
}

BOOL Wnd::DestroyWindow()
{
    if (!CheckUiThread() || !m_hWnd)
        return FALSE;
    const Hwnd self = m_hWnd;
    Msg destroy;
    destroy.message = WM_DESTROY;
    Dispatch(destroy);
    if (m_widget) {
        // Children hear WM_DESTROY after their parent, as the window code expects.
        for (QWidget* child : m_widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (Wnd* c = FromWidget(child); c != nullptr && c != this)
                c->DestroyWindow();
    }
    if (m_hWnd == self)
        ReleaseWindow();
    PostNcDestroy(); // may delete this
    return TRUE;
}

void Wnd::ReleaseWindow()
{
    if (!m_hWnd)
        return;
    m_timers.clear();
    m_hoverTimer.reset();
    m_nonClient.reset();
    if (detail::CaptureWindow() == m_hWnd)
        ReleaseCapture();
    detail::ReleaseHandle(m_hWnd);
    m_hWnd = Hwnd{};
    QObject::disconnect(m_widgetGone);
    if (QWidget* widget = m_widget.data()) {
        widget->removeEventFilter(m_bridge);
        widget->setProperty(kHandleProperty, QVariant());
        if (m_ownsWidget) {
            widget->hide();
            // A widget must not be deleted inside its own event delivery.
            if (m_dispatch != nullptr)
                widget->deleteLater();
            else
                delete widget;
        }
    }
    if (m_bridge != nullptr) {
        m_bridge->deleteLater();
        m_bridge = nullptr;
    }
    m_widget.clear();
    m_ownsWidget = false;
    if (ReleaseHook())
        ReleaseHook()(*this);
}

void Wnd::OnWidgetDestroyed()
{
    // Qt deleted the widget (its parent went): the window ends with it.
    m_ownsWidget = false;
    m_widget.clear();
    if (!m_hWnd)
        return;
    ReleaseWindow();
    PostNcDestroy();
}

Wnd* Wnd::FromHandle(Hwnd h) { return detail::LookupHandle(h); }

Wnd* Wnd::FromWidget(const QWidget* w)
{
    for (; w != nullptr; w = w->parentWidget()) {
        const QVariant v = w->property(kHandleProperty);
        if (v.isValid())
            if (Wnd* wnd = FromHandle(Hwnd{v.value<std::uint32_t>()}))
                return wnd;
    }
    return nullptr;
}

void Wnd::SetDlgCtrlID(UINT id) { m_id = id; }

Wnd* Wnd::GetParent() const
{
    return CheckUiThread() && m_widget && m_widget->parentWidget() ? FromWidget(m_widget->parentWidget()) : nullptr;
}

Wnd* Wnd::GetOwner() const { return m_owner ? FromHandle(m_owner) : GetParent(); }
void Wnd::SetOwner(Wnd* owner) { m_owner = owner ? owner->GetSafeHwnd() : Hwnd{}; }

Wnd* Wnd::GetDlgItem(int id) const
{
    if (!CheckUiThread() || !m_widget)
        return nullptr;
    std::deque<QWidget*> queue{m_widget.data()};
    while (!queue.empty()) {
        QWidget* w = queue.front();
        queue.pop_front();
        for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QVariant v = child->property(kHandleProperty);
            Wnd* c = v.isValid() ? FromHandle(Hwnd{v.value<std::uint32_t>()}) : nullptr;
            if (c != nullptr && static_cast<int>(c->GetDlgCtrlID()) == id)
                return c;
            queue.push_back(child);
        }
    }
    return nullptr;
}

Wnd* Wnd::GetTopLevelParent()
{
    return CheckUiThread() && m_widget ? FromWidget(m_widget->window()) : nullptr;
}

void Wnd::ModifyStyle(DWORD remove, DWORD add)
{
    m_style = (m_style & ~remove) | add;
    if (((remove | add) & WS_DISABLED) && CheckUiThread() && m_widget)
        m_widget->setEnabled(!(m_style & WS_DISABLED));
}

void Wnd::SetWindowText(std::u16string_view text)
{
    if (!CheckUiThread() || !m_widget)
        return;
    Msg msg;
    msg.message = WM_SETTEXT;
    const std::u16string copy(text);
    msg.lParam = reinterpret_cast<LPARAM>(copy.c_str());
    bool passToWidget = false;
    Dispatch(msg, &passToWidget);
    if (passToWidget)
        SetControlText(*m_widget, text::ToQString(text));
}

std::u16string Wnd::GetWindowText() const
{
    return CheckUiThread() && m_widget ? text::FromQString(GetControlText(*m_widget)) : std::u16string();
}

BOOL Wnd::ShowWindow(int cmd)
{
    if (!CheckUiThread() || !m_widget)
        return FALSE;
    QWidget& w = *m_widget;
    const BOOL wasVisible = w.isVisible() ? TRUE : FALSE;
    w.setAttribute(Qt::WA_ShowWithoutActivating, cmd == SW_SHOWNOACTIVATE || cmd == SW_SHOWNA || cmd == SW_SHOWMINNOACTIVE);
    switch (cmd) {
    case SW_HIDE: w.hide(); break;
    case SW_SHOWMAXIMIZED: w.isWindow() ? w.showMaximized() : w.show(); break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE: w.isWindow() ? w.showMinimized() : w.show(); break;
    case SW_RESTORE:
    case SW_SHOWNORMAL: w.isWindow() ? w.showNormal() : w.show(); break;
    default: w.show(); break;
    }
    m_style = w.isVisible() ? (m_style | WS_VISIBLE) : (m_style & ~WS_VISIBLE);
    return wasVisible;
}

BOOL Wnd::IsWindowVisible() const { return CheckUiThread() && m_widget && m_widget->isVisible() ? TRUE : FALSE; }

BOOL Wnd::EnableWindow(BOOL enable)
{
    if (!CheckUiThread() || !m_widget)
        return FALSE;
    const BOOL wasDisabled = m_widget->isEnabled() ? FALSE : TRUE;
    m_widget->setEnabled(enable != FALSE);
    m_style = enable ? (m_style & ~WS_DISABLED) : (m_style | WS_DISABLED);
    return wasDisabled;
}

BOOL Wnd::IsWindowEnabled() const { return CheckUiThread() && m_widget && m_widget->isEnabled() ? TRUE : FALSE; }
BOOL Wnd::IsIconic() const { return CheckUiThread() && m_widget && m_widget->isMinimized() ? TRUE : FALSE; }
BOOL Wnd::IsZoomed() const { return CheckUiThread() && m_widget && m_widget->isMaximized() ? TRUE : FALSE; }

void Wnd::SetFocus()
{
    if (CheckUiThread() && m_widget)
        m_widget->setFocus(Qt::OtherFocusReason);
}

Wnd* Wnd::GetFocus() { return CheckUiThread() ? FromWidget(QApplication::focusWidget()) : nullptr; }

void Wnd::GetWindowRect(RECT* rc) const
{
    if (!CheckUiThread() || !m_widget) {
        *rc = RECT{};
        return;
    }
    const QRect frame = m_widget->isWindow() ? m_widget->frameGeometry()
                                             : QRect(m_widget->mapToGlobal(QPoint(0, 0)), m_widget->size());
    *rc = ToRect(frame);
}

void Wnd::GetClientRect(RECT* rc) const
{
    const RECT inWindow = GetClientRectInWindow();
    *rc = RECT{0, 0, inWindow.right - inWindow.left, inWindow.bottom - inWindow.top};
}

RECT Wnd::GetClientRectInWindow() const
{
    if (!CheckUiThread())
        return RECT{};
    if (m_nonClient)
        return m_nonClient->Client();
    return m_widget ? RECT{0, 0, m_widget->width(), m_widget->height()} : RECT{};
}

void Wnd::SetNonClientMargins(const RECT& margins)
{
    if (!CheckUiThread() || !m_widget)
        return;
    if (!m_nonClient)
        m_nonClient = std::make_unique<NonClientArea>(*this, *m_widget);
    m_nonClient->SetMargins(margins);
    RecalcFrame();
}

void Wnd::RecalcFrame()
{
    if (!CheckUiThread() || !m_widget)
        return;
    if (!m_nonClient)
        m_nonClient = std::make_unique<NonClientArea>(*this, *m_widget);
    RECT proposed{0, 0, m_widget->width(), m_widget->height()};
    OnNcCalcSize(proposed);
    m_nonClient->SetClient(proposed);
}

void Wnd::OnNcCalcSize(RECT& proposed)
{
    if (!m_nonClient)
        return;
    const RECT& m = m_nonClient->Margins();
    proposed = RECT{proposed.left + m.left, proposed.top + m.top, proposed.right - m.right, proposed.bottom - m.bottom};
}

void Wnd::ClientToScreen(POINT* pt) const { MapWindowPoints(nullptr, pt, 1); }

void Wnd::ScreenToClient(POINT* pt) const
{
    if (!CheckUiThread() || !m_widget)
        return;
    const RECT client = GetClientRectInWindow();
    const QPoint p = m_widget->mapFromGlobal(QPoint(pt->x, pt->y));
    *pt = POINT{p.x() - client.left, p.y() - client.top};
}

void Wnd::ClientToScreen(RECT* rc) const { MapWindowPoints(nullptr, reinterpret_cast<POINT*>(rc), 2); }

void Wnd::ScreenToClient(RECT* rc) const
{
    auto* pts = reinterpret_cast<POINT*>(rc);
    ScreenToClient(&pts[0]);
    ScreenToClient(&pts[1]);
}

void Wnd::MapWindowPoints(const Wnd* to, POINT* pts, UINT count) const
{
    if (!CheckUiThread() || !m_widget)
        return;
    const RECT from = GetClientRectInWindow();
    const RECT into = to != nullptr ? to->GetClientRectInWindow() : RECT{};
    for (UINT i = 0; i < count; ++i) {
        QPoint p = m_widget->mapToGlobal(QPoint(pts[i].x + from.left, pts[i].y + from.top));
        if (to != nullptr && to->Widget() != nullptr)
            p = to->Widget()->mapFromGlobal(p) - QPoint(into.left, into.top);
        pts[i] = POINT{p.x(), p.y()};
    }
}

BOOL Wnd::SetWindowPos(const Wnd* insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    if (!CheckUiThread() || !m_widget)
        return FALSE;
    QWidget& w = *m_widget;
    if (!(flags & SWP_NOMOVE))
        w.move(x, y);
    if (!(flags & SWP_NOSIZE))
        w.resize(std::max(cx, 0), std::max(cy, 0));
    if (!(flags & SWP_NOZORDER)) {
        if (insertAfter == &wndBottom)
            w.lower();
        else if (insertAfter == nullptr || insertAfter == &wndTop || insertAfter == &wndTopMost || insertAfter == &wndNoTopMost)
            w.raise();
        else if (insertAfter->Widget() != nullptr && insertAfter->Widget()->parentWidget() == w.parentWidget())
            w.stackUnder(insertAfter->Widget());
    }
    if (flags & SWP_SHOWWINDOW) {
        w.setAttribute(Qt::WA_ShowWithoutActivating, (flags & SWP_NOACTIVATE) != 0);
        w.show();
    }
    if (flags & SWP_HIDEWINDOW)
        w.hide();
    if (flags & SWP_FRAMECHANGED)
        RecalcFrame();
    return TRUE;
}

void Wnd::MoveWindow(const RECT& rc, BOOL repaint)
{
    if (SetWindowPos(nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, SWP_NOZORDER | SWP_NOACTIVATE) && repaint)
        Invalidate();
}

void Wnd::BringWindowToTop()
{
    if (CheckUiThread() && m_widget) {
        m_widget->raise();
        if (m_widget->isWindow())
            m_widget->activateWindow();
    }
}

void Wnd::Invalidate(BOOL erase) { InvalidateRect(nullptr, erase); }

void Wnd::InvalidateRect(const RECT* rc, BOOL erase)
{
    if (!CheckUiThread() || !m_widget)
        return;
    m_erasePending = m_erasePending || erase;
    const Rect client = GetClientRectInWindow();
    Rect area = rc ? Rect(*rc) : Rect(0, 0, client.Width(), client.Height());
    area.OffsetRect(client.left, client.top);
    m_widget->update(area.ToQRect());
}
void Wnd::UpdateWindow() { if (CheckUiThread() && m_widget) m_widget->repaint(); }
void Wnd::RedrawWindow() { UpdateWindow(); }

std::u16string Wnd::PropKey(std::u16string_view name) const
{
    return text::FromQString(text::ToQString(name).toCaseFolded());
}

BOOL Wnd::SetProp(std::u16string_view name, std::uintptr_t value)
{
    if (!m_hWnd)
        return FALSE;
    m_props[PropKey(name)] = value;
    return TRUE;
}

std::uintptr_t Wnd::GetProp(std::u16string_view name) const
{
    const auto it = m_props.find(PropKey(name));
    return it != m_props.end() ? it->second : 0;
}

std::uintptr_t Wnd::RemoveProp(std::u16string_view name)
{
    const auto it = m_props.find(PropKey(name));
    if (it == m_props.end())
        return 0;
    const std::uintptr_t value = it->second;
    m_props.erase(it);
    return value;
}

UINT_PTR Wnd::SetTimer(UINT_PTR id, UINT elapseMs)
{
    if (!CheckUiThread() || !m_hWnd || id == 0)
        return 0;
    auto& timer = m_timers[id];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        QObject::connect(timer.get(), &QTimer::timeout, [this, id] {
            Msg msg;
            msg.message = WM_TIMER;
            msg.wParam = id;
            Dispatch(msg);
        });
    }
    timer->start(static_cast<int>(std::min<UINT>(elapseMs, 0x7FFFFFFF)));
    return id;
}

BOOL Wnd::KillTimer(UINT_PTR id) { return CheckUiThread() && m_timers.erase(id) > 0 ? TRUE : FALSE; }

BOOL Wnd::TrackMouseEvent(DWORD flags, DWORD hoverMs)
{
    if (!CheckUiThread() || !m_widget)
        return FALSE;
    if (flags & TME_CANCEL) {
        if (flags & TME_LEAVE)
            m_trackLeave = false;
        if (flags & TME_HOVER)
            m_hoverTimer.reset();
        return TRUE;
    }
    if (flags & TME_LEAVE)
        m_trackLeave = true;
    if (flags & TME_HOVER) {
        m_hoverTimer = std::make_unique<QTimer>();
        m_hoverTimer->setSingleShot(true);
        m_hoverTimer->setInterval(static_cast<int>(hoverMs == HOVER_DEFAULT ? 400 : std::min<DWORD>(hoverMs, 0x7FFFFFFF)));
        QObject::connect(m_hoverTimer.get(), &QTimer::timeout, [this] { DeliverHover(); });
        m_hoverTimer->start();
    }
    return TRUE;
}

void Wnd::DeliverHover()
{
    // Armed once: the window re-arms in its handler when it wants more.
    m_hoverTimer.release()->deleteLater();
    if (!m_widget)
        return;
    POINT p{QCursor::pos().x(), QCursor::pos().y()};
    ScreenToClient(&p);
    Msg msg;
    msg.message = WM_MOUSEHOVER;
    msg.lParam = MAKELPARAM(p.x, p.y);
    Dispatch(msg);
}

void Wnd::OnMouseLeave()
{
    m_hoverTimer.reset();
    if (!m_trackLeave)
        return;
    m_trackLeave = false;
    Msg msg;
    msg.message = WM_MOUSELEAVE;
    Dispatch(msg);
}

Wnd* Wnd::SetCapture()
{
    if (!CheckUiThread())
        return nullptr;
    Wnd* previous = FromHandle(detail::CaptureWindow());
    if (m_widget && m_widget->isVisible())
        m_widget->grabMouse();
    detail::SetCaptureWindow(m_hWnd);
    return previous;
}

Wnd* GetCapture() { return Wnd::FromHandle(detail::CaptureWindow()); }

BOOL ReleaseCapture()
{
    if (!CheckUiThread())
        return FALSE;
    Wnd* capture = GetCapture();
    detail::SetCaptureWindow(Hwnd{});
    if (capture != nullptr && capture->Widget() != nullptr)
        capture->Widget()->releaseMouse();
    return TRUE;
}

LRESULT Wnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ui::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL Wnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam, std::unique_ptr<Payload> payload)
{
    return ui::PostMessage(m_hWnd, message, wParam, lParam, std::move(payload));
}

BOOL Wnd::PreTranslateMessage(Msg&) { return FALSE; }

LRESULT Wnd::Dispatch(Msg& msg, bool* passToWidget)
{
    if (passToWidget != nullptr)
        *passToWidget = false;
    if (!CheckUiThread())
        return 0;
    DispatchFrame frame(*this);
    msg.hwnd = m_hWnd;
    const LRESULT result = WindowProc(msg);
    if (passToWidget != nullptr)
        *passToWidget = frame.wnd != nullptr && frame.passToWidget; // a widget of a window that ended gets nothing
    return result;
}

void Wnd::Default()
{
    if (m_dispatch != nullptr)
        m_dispatch->passToWidget = true;
}

LRESULT Wnd::WindowProc(Msg& msg)
{
    LRESULT result = 0;
    if (!OnWndMsg(msg, result))
        result = DefWindowProc(msg);
    return result;
}

bool Wnd::OnWndMsg(Msg& msg, LRESULT& result)
{
    if (msg.message == WM_COMMAND)
        return OnCommand(msg.wParam, msg.lParam) != FALSE;
    if (msg.message == WM_NOTIFY)
        return OnNotify(msg.wParam, msg.lParam, &result) != FALSE;
    const MessageMapEntry* entry = FindEntry([&](const MessageMapEntry& e) {
        return (e.kind == EntryKind::Message && e.message == msg.message) ||
               (e.kind == EntryKind::RegisteredMessage && e.registered != nullptr && *e.registered == msg.message);
    });
    if (entry == nullptr)
        return false;
    DispatchContext ctx;
    ctx.msg = &msg;
    Invoke(*entry, ctx);
    result = ctx.result;
    return true;
}

LRESULT Wnd::DefWindowProc(Msg& msg)
{
    if (msg.message == WM_CLOSE) {
        DestroyWindow();
        return 0;
    }
    Default();
    return 0;
}

BOOL Wnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const Hwnd control = Hwnd::FromParam(static_cast<std::uintptr_t>(lParam));
    if (control) {
        Msg reflected;
        reflected.message = WM_COMMAND;
        reflected.wParam = wParam;
        reflected.lParam = lParam;
        if (Wnd* child = FromHandle(control); child != nullptr && child->ReflectChildNotify(reflected, nullptr))
            return TRUE;
    }
    // Menus (0) and accelerators (1) carry no control: both are plain commands.
    const int code = control ? HIWORD(wParam) : CN_COMMAND;
    return OnCmdMsg(LOWORD(wParam), code, nullptr, nullptr);
}

BOOL Wnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header == nullptr)
        return FALSE;
    Msg reflected;
    reflected.message = WM_NOTIFY;
    reflected.lParam = lParam;
    if (Wnd* child = FromHandle(header->hwndFrom); child != nullptr && child->ReflectChildNotify(reflected, result))
        return TRUE;
    NotifyInfo info{header, result};
    return OnCmdMsg(static_cast<UINT>(header->idFrom), NotifyCode(header->code), &info, nullptr);
}

bool Wnd::ReflectChildNotify(Msg& msg, LRESULT* result)
{
    LRESULT ignored = 0;
    const bool command = msg.message == WM_COMMAND;
    const auto* header = command ? nullptr : reinterpret_cast<NMHDR*>(msg.lParam);
    const UINT code = command ? HIWORD(msg.wParam) : header->code;
    const MessageMapEntry* entry = FindEntry([&](const MessageMapEntry& e) {
        return e.kind == (command ? EntryKind::ReflectCommand : EntryKind::ReflectNotify) && e.code == code;
    });
    if (entry == nullptr)
        return false;
    NotifyInfo info{const_cast<NMHDR*>(header), result ? result : &ignored};
    DispatchContext ctx;
    ctx.msg = &msg;
    ctx.id = m_id;
    ctx.extra = &info;
    return Invoke(*entry, ctx);
}

bool Wnd::FilterEvent(QEvent* e)
{
    switch (e->type()) {
    case QEvent::Close: {
        e->ignore(); // WM_CLOSE decides; its default destroys the window
        Msg close;
        close.message = WM_CLOSE;
        Dispatch(close);
        return true;
    }
    case QEvent::Leave:
        OnMouseLeave();
        return false;
    case QEvent::Paint:
        return PaintClient(*static_cast<QPaintEvent*>(e));
    case QEvent::Show:
    case QEvent::Resize:
        m_erasePending = true; // what appears anew is erased first
        return DispatchTranslated(e);
    case QEvent::MouseMove:
        if (m_hoverTimer)
            m_hoverTimer->start(); // hovering means resting: each move restarts the wait
        {
            Msg setCursor;
            setCursor.message = WM_SETCURSOR;
            setCursor.wParam = m_hWnd.value;
            const QPoint at = m_widget->mapFromGlobal(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
            setCursor.lParam = static_cast<LPARAM>(MAKELONG(NonClientHitTest(*m_widget, at), WM_MOUSEMOVE));
            detail::SetCursorTarget(m_widget.data());
            const Hwnd self = m_hWnd;
            Dispatch(setCursor);
            detail::SetCursorTarget(nullptr);
            if (!IsWindow(self))
                return true;
        }
        return DispatchTranslated(e);
    default:
        return DispatchTranslated(e);
    }
}

bool Wnd::DispatchTranslated(QEvent* e)
{
    // Size, show, focus and the like report what already happened; only input
    // can be taken away from the widget.
    const QEvent::Type t = e->type();
    const bool input = t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease ||
                       t == QEvent::MouseButtonDblClick || t == QEvent::MouseMove || t == QEvent::Wheel ||
                       t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::ContextMenu;
    bool consumed = false;
    const Hwnd self = m_hWnd;
    for (Msg& msg : TranslateEvent(m_widget.data(), e)) {
        const bool kept = KeptFromWidget(msg);
        bool passToWidget = true;
        Dispatch(msg, &passToWidget);
        if (!IsWindow(self))
            return true; // the window went away in its handler; the event has nobody left
        consumed = consumed || kept || !passToWidget;
    }
    return input && consumed;
}

} // namespace ui
