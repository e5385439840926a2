#pragma once
// A window as the window code sees it: a handle, a control id, styles, a
// message map and Win32-shaped operations, over one QWidget that it either
// made (and owns) or was attached to (template controls, Qt-made widgets).
// Every member must be called on the UI thread; workers post messages instead.
// Members that touch the widget refuse a call from another thread (ThreadCheck.h).

#include "platform/types/WinTypes.h"
#include "platform/ui/cmd/CmdTarget.h"
#include "platform/ui/wnd/Hwnd.h"
#include "platform/ui/wnd/MessageQueue.h"
#include "platform/ui/wnd/Msg.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class QEvent;
class QObject;
class QPaintEvent;
class QTimer;

namespace ui {

class DC;
class NonClientArea;

class Wnd : public CmdTarget {
public:
    Wnd();
    ~Wnd() override;

    // A plain window (the widget comes from CreateWidget). rc is in the parent's
    // client coordinates, or the screen's for a top-level window.
    BOOL CreateEx(DWORD exStyle, std::u16string_view text, DWORD style, const RECT& rc, Wnd* parent, UINT id);
    BOOL Create(std::u16string_view text, DWORD style, const RECT& rc, Wnd* parent, UINT id);
    // Takes over an existing widget; owned widgets are deleted with the window.
    BOOL Attach(QWidget* widget, bool owns);
    // Lets go of the widget without destroying it; the handle dies.
    QWidget* Detach();
    BOOL DestroyWindow();

    Hwnd GetSafeHwnd() const { return m_hWnd; }
    QWidget* Widget() const { return m_widget.data(); }
    static Wnd* FromHandle(Hwnd h);
    // Pseudo windows naming z-order positions for SetWindowPos.
    static const Wnd wndTop;
    static const Wnd wndBottom;
    static const Wnd wndTopMost;
    static const Wnd wndNoTopMost;
    // The window of the widget, or of its nearest ancestor that has one.
    static Wnd* FromWidget(const QWidget* w);

    UINT GetDlgCtrlID() const { return m_id; }
    void SetDlgCtrlID(UINT id);
    Wnd* GetParent() const;
    Wnd* GetOwner() const;
    void SetOwner(Wnd* owner);
    // Descendant window with the control id, searched breadth first.
    Wnd* GetDlgItem(int id) const;
    Wnd* GetTopLevelParent();

    DWORD GetStyle() const { return m_style; }
    DWORD GetExStyle() const { return m_exStyle; }
    void ModifyStyle(DWORD remove, DWORD add);
    void ModifyStyleEx(DWORD remove, DWORD add) { m_exStyle = (m_exStyle & ~remove) | add; }

    void SetWindowText(std::u16string_view text);
    std::u16string GetWindowText() const;

    BOOL ShowWindow(int cmd);
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL enable);
    BOOL IsWindowEnabled() const;
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    void SetFocus();
    static Wnd* GetFocus();

    // Rectangles are right/bottom exclusive: the client rectangle of a 100 × 50
    // window is {0, 0, 100, 50}. Client coordinates start at the client
    // rectangle's corner, inside any non-client band.
    void GetWindowRect(RECT* rc) const;
    void GetClientRect(RECT* rc) const;
    void ClientToScreen(POINT* pt) const;
    void ScreenToClient(POINT* pt) const;
    void ClientToScreen(RECT* rc) const;
    void ScreenToClient(RECT* rc) const;
    // Maps client points of this window into to's client coordinates (null: screen).
    void MapWindowPoints(const Wnd* to, POINT* pts, UINT count) const;
    // insertAfter: &wndTop / &wndTopMost raise, &wndBottom lowers, a sibling puts
    // this window directly below it. The topmost state itself is not kept: a
    // desktop shell decides that here, so topmost only raises.
    // SWP_FRAMECHANGED recalculates the frame (RecalcFrame).
    BOOL SetWindowPos(const Wnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    void MoveWindow(const RECT& rc, BOOL repaint = TRUE);
    void BringWindowToTop();

    // A band of these thicknesses (left, top, right, bottom) around the client
    // rectangle, painted by OnNcPaint. A window takes part in non-client sizing
    // and painting from its first call of this or of RecalcFrame on; its
    // widget must lay its content out in its contents rectangle, as edits,
    // frames and our own drawn widgets do.
    void SetNonClientMargins(const RECT& margins);
    // Asks OnNcCalcSize for the client rectangle again and repaints the band;
    // size changes do the same by themselves.
    void RecalcFrame();
    // The client rectangle in window coordinates (origin at the window's corner).
    RECT GetClientRectInWindow() const;

    // A window draws itself by mapping WM_PAINT (UI_ON_WM_PAINT): each paint of
    // its widget becomes WM_ERASEBKGND, when the area to paint is to be
    // erased, then WM_PAINT, both with a DC on the client area clipped to the
    // area to paint. Invalidating with erase, and showing or sizing the window,
    // ask for the erase; an erase nobody handles fills the widget's background.
    // What a paint without erasing leaves undrawn keeps the window's last picture.
    void Invalidate(BOOL erase = TRUE);
    // rc in client coordinates; null for the whole client area.
    void InvalidateRect(const RECT* rc, BOOL erase = TRUE);
    void UpdateWindow();
    void RedrawWindow();

    // Named values kept with the window, as the window code keeps small flags on controls.
    BOOL SetProp(std::u16string_view name, std::uintptr_t value);
    std::uintptr_t GetProp(std::u16string_view name) const;
    std::uintptr_t RemoveProp(std::u16string_view name);

    // Timer ids are per window; setting an id that runs re-arms it with the new period.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs);
    BOOL KillTimer(UINT_PTR id);

    // Arms one WM_MOUSELEAVE and/or one WM_MOUSEHOVER (TME_LEAVE, TME_HOVER; TME_CANCEL disarms).
    BOOL TrackMouseEvent(DWORD flags, DWORD hoverMs = 400);
    // All mouse messages go to this window until released, also over other windows.
    Wnd* SetCapture();

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, std::unique_ptr<Payload> payload = nullptr);

    // Offered key and mouse messages before dispatch, target window first, then
    // each ancestor up to its top-level window. TRUE swallows the message.
    virtual BOOL PreTranslateMessage(Msg& msg);

    // Runs the message through WindowProc; the single entry of every delivery.
    // passToWidget (optional) tells whether no handler took the message, or a
    // handler called Default(), so the widget's own handling should run.
    LRESULT Dispatch(Msg& msg, bool* passToWidget = nullptr);
    // Inside a handler: let the widget's own handling run as well.
    void Default();

    // Called as each window's handle dies (the application ends its loop when
    // its main window goes).
    static void SetReleaseHook(std::function<void(Wnd&)> hook);

protected:
    virtual QWidget* CreateWidget(QWidget* parent);
    virtual LRESULT WindowProc(Msg& msg);
    virtual bool OnWndMsg(Msg& msg, LRESULT& result);
    virtual LRESULT DefWindowProc(Msg& msg);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A notification a child reflects to itself first; true when the child took it.
    bool ReflectChildNotify(Msg& msg, LRESULT* result);
    virtual void PreSubclassWindow() {}
    virtual void PostNcDestroy() {}
    // proposed arrives as the window rectangle in window coordinates and
    // leaves as the client rectangle; the default takes off the margins.
    virtual void OnNcCalcSize(RECT& proposed);
    // dc covers the window in window coordinates, clipped to the band.
    virtual void OnNcPaint(DC&) {}

    UI_DECLARE_MESSAGE_MAP()

private:
    friend class WndEventBridge;
    friend class NonClientArea;

    // One for each Dispatch of this window on the stack, innermost first. A
    // window may end inside its handler (a window that deletes itself at its
    // last destroy message): its destructor tells every frame, and the frames
    // then leave the object alone.
    struct DispatchFrame {
        explicit DispatchFrame(Wnd& wnd);
        ~DispatchFrame();
        Wnd* wnd; // null once the window object is gone
        DispatchFrame* outer;
        bool passToWidget = false;
    };

    bool FilterEvent(QEvent* e);
    bool DispatchTranslated(QEvent* e);
    bool PaintClient(const QPaintEvent& e);
    void OnMouseLeave();
    void ReleaseWindow();
    void OnWidgetDestroyed();
    void DeliverHover();
    std::u16string PropKey(std::u16string_view name) const;

    Hwnd m_hWnd;
    QPointer<QWidget> m_widget;
    bool m_ownsWidget = false;
    QObject* m_bridge = nullptr;
    QMetaObject::Connection m_widgetGone;
    UINT m_id = 0;
    DWORD m_style = 0;
    DWORD m_exStyle = 0;
    Hwnd m_owner;
    std::map<std::u16string, std::uintptr_t> m_props;
    std::map<UINT_PTR, std::unique_ptr<QTimer>> m_timers;
    std::unique_ptr<QTimer> m_hoverTimer;
    bool m_trackLeave = false;
    DispatchFrame* m_dispatch = nullptr;
    bool m_erasePending = true;
    std::unique_ptr<NonClientArea> m_nonClient;
};

Wnd* GetCapture();
BOOL ReleaseCapture();

} // namespace ui
