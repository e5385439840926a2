#include "platform/ui/bars/DockingPane.h"

#include "platform/text/Utf.h"
#include "platform/ui/bars/AutoHideBars.h"
#include "platform/ui/bars/PaneCaption.h"
#include "platform/ui/cmd/FrameWnd.h"
#include "platform/ui/fx/WindowAlpha.h"
#include "platform/ui/gfx/GdiObjects.h"
#include "platform/ui/wnd/Styles.h"

#include <QCursor>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

namespace ui {

// Catches the first show before it happens, so the hook can still fill the pane.
class DockingPaneFilter : public QObject {
public:
    explicit DockingPaneFilter(DockingPane& pane) : m_pane(pane) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Show) {
            m_pane.OnShowing();
            m_pane.OnVisibilityChanged(true);
        } else if (e->type() == QEvent::Hide) {
            m_pane.OnVisibilityChanged(false);
        }
        return false;
    }

private:
    DockingPane& m_pane;
};

DockingPane::DockingPane() = default;

DockingPane::~DockingPane()
{
    m_fadeTimer.reset();
    if (QWidget* w = Widget())
        w->removeEventFilter(m_filter);
    delete m_filter;
    DestroyWindow();
}

QWidget* DockingPane::CreateWidget(QWidget* parent) { return new QDockWidget(parent); }

QString DockingPane::NameOf(UINT id) { return QStringLiteral("pane-%1").arg(id); }

BOOL DockingPane::Create(std::u16string_view title, FrameWnd& frame, UINT id, Qt::DockWidgetArea area)
{
    auto* main = qobject_cast<QMainWindow*>(frame.Widget());
    if (main == nullptr || !Wnd::Create(title, 0, RECT{0, 0, 200, 200}, &frame, id))
        return FALSE;
    QDockWidget* dock = Dock();
    dock->setObjectName(NameOf(id));
    dock->setWindowTitle(text::ToQString(title));
    dock->setMinimumSize(100, 100);
    m_filter = new DockingPaneFilter(*this);
    dock->installEventFilter(m_filter);
    QObject::connect(dock, &QDockWidget::topLevelChanged, m_filter, [this](bool floating) { OnFloatingChanged(floating); });
    m_caption = new PaneCaption(*dock, [this](int hitCode) { OnCaptionButton(hitCode); });
    dock->setTitleBarWidget(m_caption);
    SetCaptionButtons();
    main->addDockWidget(area, dock);
    return TRUE;
}

void DockingPane::OnShowing()
{
    if (m_shown)
        return;
    m_shown = true;
    OnFirstShow();
}

void DockingPane::SetHostedWindow(QWidget* content)
{
    if (content != nullptr && Dock() != nullptr)
        Dock()->setWidget(content);
}

QWidget* DockingPane::HostedWindow() const { return Dock() ? Dock()->widget() : nullptr; }

bool DockingPane::IsFloating() const { return Dock() != nullptr && Dock()->isFloating(); }

void DockingPane::SetFloating(bool floating)
{
    if (Dock())
        Dock()->setFloating(floating);
}

void DockingPane::SetCentredCaption(bool centred)
{
    m_centredCaption = centred;
    if (m_caption != nullptr)
        m_caption->SetCentred(centred);
}

void DockingPane::SetCaptionButtons()
{
    if (m_caption != nullptr)
        m_caption->SetButtons({HTOBJECT, HTMAXBUTTON, HTMINBUTTON});
}

void DockingPane::OnCaptionButton(int hitCode)
{
    switch (CaptionActionOf(hitCode)) {
    case CaptionAction::Close:
        // A closed pane is hidden where it docks, so showing it again brings it back there.
        SetAutoHide(false);
        ShowWindow(SW_HIDE);
        break;
    case CaptionAction::TogglePin: SetAutoHide(!IsAutoHide()); break;
    case CaptionAction::ToggleFloat:
        if (!IsAutoHide())
            SetFloating(!IsFloating());
        break;
    case CaptionAction::None: break;
    }
}

namespace {
QMainWindow* FrameOf(const DockingPane& pane)
{
    return pane.Dock() != nullptr ? qobject_cast<QMainWindow*>(pane.Dock()->parentWidget()) : nullptr;
}
} // namespace

BOOL DockingPane::SetAutoHide(bool on)
{
    QMainWindow* frame = FrameOf(*this);
    if (frame == nullptr || on == IsAutoHide())
        return FALSE;
    AutoHideBars& bars = AutoHideBars::Of(*frame);
    if (!on) {
        bars.Unpin(*this);
        return TRUE;
    }
    return m_autoHideAllowed && bars.Pin(*this) ? TRUE : FALSE;
}

bool DockingPane::IsAutoHide() const
{
    QMainWindow* frame = FrameOf(*this);
    return frame != nullptr && AutoHideBars::Of(*frame).IsAutoHidden(*this);
}

// ---- fading while floating ----

namespace {
constexpr int SlowPeriodMs = 100;
constexpr int FastPeriodMs = 30;
} // namespace

void DockingPane::StartFadeTimer(int periodMs)
{
    if (!m_fadeTimer) {
        m_fadeTimer = std::make_unique<QTimer>();
        QObject::connect(m_fadeTimer.get(), &QTimer::timeout, [this] { OnFadeTimer(); });
    }
    m_fadeTimer->start(periodMs);
}

void DockingPane::ApplyAlpha() { WindowAlpha::Set(Dock(), static_cast<BYTE>(m_fade.Current())); }

bool DockingPane::PointerInside() const { return Dock()->frameGeometry().contains(QCursor::pos()); }

void DockingPane::ClipToClient(bool clip)
{
    QDockWidget* dock = Dock();
    if (!clip) {
        WindowAlpha::SetRegion(dock, nullptr);
        return;
    }
    // Without its caption the faded pane is just its contents.
    const QRect client = dock->widget() ? dock->widget()->geometry() : dock->rect();
    const Region region(RECT{client.left(), client.top(), client.right() + 1, client.bottom() + 1});
    WindowAlpha::SetRegion(dock, &region);
}

BOOL DockingPane::SetFading(bool on)
{
    const bool wasOn = std::exchange(m_fading, on);
    m_fade.Restart();
    if (Dock() == nullptr)
        return TRUE;
    if (!on) {
        ClipToClient(false);
        if (m_fadeTimer)
            m_fadeTimer->stop();
        WindowAlpha::Set(Dock(), 255);
        return TRUE;
    }
    StartFadeTimer(SlowPeriodMs);
    if (!IsFloating())
        return TRUE;
    const bool visible = Dock()->isVisible();
    m_fade.SetCurrent(visible && !wasOn ? 255 : PointerInside() ? m_fade.Maximum() : m_fade.Minimum());
    ApplyAlpha();
    return TRUE;
}

void DockingPane::OnFloatingChanged(bool floating)
{
    if (!m_fading)
        return;
    if (!floating) {
        // Docked panes never fade: back to a whole, opaque window.
        ClipToClient(false);
        WindowAlpha::Set(Dock(), 255);
        return;
    }
    m_fade.SetCurrent(255);
    ApplyAlpha();
    StartFadeTimer(FastPeriodMs);
}

void DockingPane::OnVisibilityChanged(bool visible)
{
    if (!m_fading || !IsFloating())
        return;
    m_fade.ResetToStart();
    if (!visible) {
        if (m_fadeTimer)
            m_fadeTimer->stop();
        return;
    }
    ApplyAlpha();
    StartFadeTimer(FastPeriodMs);
}

void DockingPane::OnFadeTimer()
{
    QDockWidget* dock = Dock();
    if (dock == nullptr || !IsFloating())
        return;
    const QWidget* owner = GetParent() ? GetParent()->Widget() : nullptr;
    const bool sameMonitor = owner == nullptr || owner->window()->screen() == dock->screen();
    const PaneFade::Step step = m_fade.Tick(dock->isVisible(), PointerInside(), sameMonitor);
    if (step.showFrame)
        ClipToClient(false);
    if (step.clipFrame)
        ClipToClient(true);
    if (step.periodMs != 0 && m_fadeTimer && m_fadeTimer->interval() != step.periodMs)
        m_fadeTimer->start(step.periodMs);
    if (step.apply)
        ApplyAlpha();
}

} // namespace ui
