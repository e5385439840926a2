#pragma once
// A dockable pane of a frame: a window over QDockWidget with the pane id as
// its control id and as the name its place is saved under, a minimum size of
// 100 × 100, an auto-hide permission, a centred or left caption with the
// kit's caption buttons (close, pin, float), a hook that runs once before the
// pane is first shown, and, where the platform shows window opacity, fading
// while it floats and the pointer is elsewhere.

#include "platform/ui/bars/PaneFade.h"
#include "platform/ui/wnd/Wnd.h"

#include <QDockWidget>

#include <memory>

class QTimer;

namespace ui {

class FrameWnd;
class PaneCaption;

class DockingPane : public Wnd {
public:
    DockingPane();
    ~DockingPane() override;

    // Docks the new pane on `area` of the frame (Qt::LeftDockWidgetArea, ...).
    BOOL Create(std::u16string_view title, FrameWnd& frame, UINT id, Qt::DockWidgetArea area);
    // The window the pane shows; it is resized with the pane. The pane owns it.
    void SetHostedWindow(QWidget* content);
    QWidget* HostedWindow() const;
    QDockWidget* Dock() const { return static_cast<QDockWidget*>(Widget()); }

    bool IsFloating() const;
    void SetFloating(bool floating);
    bool HasBeenShown() const { return m_shown; }
    bool CanAutoHide() const { return m_autoHideAllowed; }
    void SetAutoHideAllowed(bool allowed) { m_autoHideAllowed = allowed; }
    // Pins a docked pane off (a tab on its side's strip) or back; FALSE when
    // the pane may not auto-hide, floats, or is already so.
    BOOL SetAutoHide(bool on);
    bool IsAutoHide() const;
    void SetCentredCaption(bool centred);
    bool CentredCaption() const { return m_centredCaption; }
    // Gives the caption the buttons 19 (HTOBJECT), 9 (HTMAXBUTTON) and 8
    // (HTMINBUTTON), in that order, replacing the ones it had.
    virtual void SetCaptionButtons();
    PaneCaption* Caption() const { return m_caption; }
    // What a click on the caption button with that hit code does.
    void OnCaptionButton(int hitCode);
    SIZE GetMinSize() const { return {100, 100}; }
    // Switches fading of the floating pane on or off; TRUE.
    BOOL SetFading(bool on);
    bool IsFading() const { return m_fading; }
    int CurrentAlpha() const { return m_fade.Current(); }
    // The dock-widget name a pane with this id is saved under.
    static QString NameOf(UINT id);

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    // Runs once, before the pane shows for the first time.
    virtual void OnFirstShow() {}

private:
    friend class DockingPaneFilter;
    void OnShowing();
    void OnVisibilityChanged(bool visible);
    void OnFloatingChanged(bool floating);
    void OnFadeTimer();
    void ApplyAlpha();
    void StartFadeTimer(int periodMs);
    bool PointerInside() const;
    void ClipToClient(bool clip);

    bool m_shown = false;
    bool m_autoHideAllowed = true;
    bool m_centredCaption = false;
    PaneCaption* m_caption = nullptr;
    QObject* m_filter = nullptr;
    bool m_fading = false;
    PaneFade m_fade;
    std::unique_ptr<QTimer> m_fadeTimer;
};

} // namespace ui
