#include "core/progress/BasicProgressDialog.h"

#include "core/windows/WindowCentring.h"
#include "platform/ui/msgids.h"
#include "platform/ui/wnd/Styles.h"
#include "resources/torvane/ResourceIds.h"

#include <QCoreApplication>
#include <QProgressBar>

#include <algorithm>

namespace {

using namespace resources::torvane;

constexpr UINT_PTR kDelayTimer = 1;

UINT TemplateFor(bool twoLines, bool large, bool minimisable)
{
    if (large)
        return minimisable ? IDD_PROGRESS_LARGE_MINIMISABLE : IDD_PROGRESS_LARGE;
    if (twoLines)
        return minimisable ? IDD_PROGRESS_TWO_LINES_MINIMISABLE : IDD_PROGRESS_TWO_LINES;
    return minimisable ? IDD_PROGRESS_MINIMISABLE : IDD_PROGRESS;
}

// p of 0..t as a share of span, rounded to nearest as a 32-bit multiply-divide.
LONG MulDivRounded(LONG span, LONG p, LONG t)
{
    const long long product = static_cast<long long>(span) * p;
    return static_cast<LONG>((product + (product >= 0 ? t / 2 : -t / 2)) / t);
}

} // namespace

// The window: Cancel ends the operation, every other command is ignored (an
// Enter key must not close a progress window), the delay timer shows it.
class ProgressWindow : public ui::Dialog {
public:
    ProgressWindow(UINT templateId, BasicProgressDialog& object) : ui::Dialog(templateId, nullptr), m_object(object)
    {
    }
    QProgressBar* Bar() const
    {
        ui::Wnd* item = GetDlgItem(IDC_PROGRESS_BAR);
        return item != nullptr ? qobject_cast<QProgressBar*>(item->Widget()) : nullptr;
    }

protected:
    void OnOK() override {}
    void OnCancel() override { m_object.OnCancelPressed(); }
    LRESULT WindowProc(ui::Msg& msg) override
    {
        if (msg.message == ui::WM_TIMER && msg.wParam == kDelayTimer) {
            m_object.OnDelayElapsed();
            return 0;
        }
        return Dialog::WindowProc(msg);
    }

private:
    BasicProgressDialog& m_object;
};

BasicProgressDialog::BasicProgressDialog() = default;

BasicProgressDialog::~BasicProgressDialog() { Close(); }

bool BasicProgressDialog::Create(const ResourceStrings& module, ui::Wnd* owner, DWORD showDelayMs, bool twoLines,
                                 bool large, bool minimisable)
{
    Close();
    m_module = &module;
    m_owner = owner;
    m_showDelayMs = showDelayMs;
    m_cancelled = false;
    m_lastPosition = 0;
    m_range = 100;
    m_scaleTotal = 0;
    m_barUpdates = true;
    // Owned but not a child of the owner's widget: disabling the owner would
    // disable a child window too, Cancel included.
    m_window = std::make_unique<ProgressWindow>(TemplateFor(twoLines, large, minimisable), *this);
    if (!m_window->Create(nullptr)) {
        m_window.reset();
        return false;
    }
    m_window->SetOwner(owner);
    CenterWindowOnParent(*m_window, owner);
    if (QProgressBar* bar = m_window->Bar()) {
        bar->setRange(0, m_range);
        bar->setValue(0);
    }
    if (m_showDelayMs == 0)
        Show();
    else {
        Hide();
        m_window->SetTimer(kDelayTimer, m_showDelayMs);
    }
    return true;
}

void BasicProgressDialog::SetCaption(UINT stringId)
{
    if (m_module != nullptr)
        SetCaptionText(m_module->LoadString(stringId).value_or(u""));
}

void BasicProgressDialog::SetCaptionText(std::u16string_view text)
{
    if (m_window)
        m_window->SetWindowText(text);
}

void BasicProgressDialog::SetText(UINT stringId)
{
    if (m_module != nullptr)
        SetTextString(m_module->LoadString(stringId).value_or(u""));
}

void BasicProgressDialog::SetTextString(std::u16string_view text)
{
    if (m_window)
        m_window->SetDlgItemText(IDC_PROGRESS_MESSAGE, text);
}

void BasicProgressDialog::SetDetailText(std::u16string_view text)
{
    if (m_window && m_window->GetDlgItem(IDC_PROGRESS_DETAIL) != nullptr)
        m_window->SetDlgItemText(IDC_PROGRESS_DETAIL, text);
}

void BasicProgressDialog::SetSmooth(bool smooth)
{
    if (!m_window)
        return;
    if (ui::Wnd* bar = m_window->GetDlgItem(IDC_PROGRESS_BAR))
        bar->ModifyStyle(smooth ? 0 : ui::PBS_SMOOTH, smooth ? ui::PBS_SMOOTH : 0);
}

void BasicProgressDialog::ShowCancel(bool show)
{
    if (!m_window)
        return;
    if (ui::Wnd* cancel = m_window->GetDlgItem(ui::IDCANCEL)) {
        cancel->EnableWindow(show ? TRUE : FALSE);
        cancel->ShowWindow(show ? ui::SW_SHOW : ui::SW_HIDE);
    }
}

void BasicProgressDialog::Show()
{
    if (!m_window)
        return;
    m_window->KillTimer(kDelayTimer);
    m_window->ShowWindow(ui::SW_SHOW);
    EnableOwner(false);
}

void BasicProgressDialog::Hide()
{
    if (!m_window)
        return;
    m_window->KillTimer(kDelayTimer);
    EnableOwner(true);
    m_window->ShowWindow(ui::SW_HIDE);
}

void BasicProgressDialog::SetScale(LONG start, LONG end, LONG scaleTotal)
{
    m_scaleStart = start;
    m_scaleEnd = end;
    m_scaleTotal = scaleTotal;
}

void BasicProgressDialog::SetProgress(LONG position, LONG total)
{
    if (!m_window || total <= 0)
        return;
    if (m_scaleTotal != 0) {
        position = MulDivRounded(m_scaleEnd - m_scaleStart, position, total) + m_scaleStart;
        total = m_scaleTotal;
    }
    position = std::clamp<LONG>(position, 0, total);
    QProgressBar* bar = m_window->Bar();
    if (total != m_range) {
        m_range = total;
        if (bar != nullptr)
            bar->setRange(0, total);
    }
    if (position == m_lastPosition)
        return;
    if (bar != nullptr)
        bar->setValue(position);
    m_lastPosition = position;
    m_window->UpdateWindow();
}

bool BasicProgressDialog::StepTo(LONG position, LONG total)
{
    if (m_barUpdates)
        SetProgress(position, total);
    return PumpMessages();
}

bool BasicProgressDialog::PumpMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return !m_cancelled;
}

void BasicProgressDialog::Cancel() { m_cancelled = true; }

void BasicProgressDialog::Close()
{
    if (!m_window)
        return;
    m_window->KillTimer(kDelayTimer);
    EnableOwner(true);
    m_window->DestroyWindow();
    m_window.reset();
}

bool BasicProgressDialog::IsVisible() const { return m_window && m_window->IsWindowVisible(); }

ui::Dialog* BasicProgressDialog::Window() const { return m_window.get(); }

void BasicProgressDialog::OnDelayElapsed()
{
    Show();
    PumpMessages();
}

void BasicProgressDialog::OnCancelPressed()
{
    m_cancelled = true;
    Hide();
}

void BasicProgressDialog::EnableOwner(bool enable)
{
    if (m_owner != nullptr && ui::IsWindow(m_owner->GetSafeHwnd()))
        m_owner->EnableWindow(enable ? TRUE : FALSE);
}
