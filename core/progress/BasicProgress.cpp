#include "core/progress/BasicProgress.h"

CBasicProgress::CBasicProgress(const ResourceStrings& module, ui::Wnd* owner)
{
    m_dialog.Create(module, owner, 0, false, false, false);
}

CBasicProgress::~CBasicProgress()
{
    Hide();
    m_dialog.Close();
}

void CBasicProgress::SetRange(std::u16string_view caption, LONG start, LONG end, LONG step,
                              std::u16string_view message, bool cancelAllowed)
{
    m_dialog.SetCaptionText(caption);
    SetText(message);
    m_step = step;
    m_start = start;
    m_end = end;
    m_current = start;
    m_dialog.ShowCancel(cancelAllowed);
    MoveBar();
}

bool CBasicProgress::SetText(std::u16string_view text)
{
    m_dialog.SetTextString(text);
    return !IsCancelled();
}

bool CBasicProgress::SetTextAndStep(std::u16string_view text, LONG count)
{
    SetText(text);
    return Step(count);
}

bool CBasicProgress::Step(LONG count)
{
    m_current += count * m_step;
    MoveBar();
    return !IsCancelled();
}

bool CBasicProgress::SetPos(LONG position)
{
    m_current = position;
    MoveBar();
    return !IsCancelled();
}

double CBasicProgress::GetProgress() { return m_end != 0 ? static_cast<double>(m_current) / m_end : 0.0; }

bool CBasicProgress::IsCancelled()
{
    m_dialog.PumpMessages();
    return m_dialog.IsCancelled();
}

void CBasicProgress::Show()
{
    m_dialog.Show();
    m_dialog.PumpMessages();
}

void CBasicProgress::Hide()
{
    m_dialog.Hide();
    m_dialog.PumpMessages();
}

void CBasicProgress::Finish() { SetPos(m_end); }

// The bar runs over start..end; positions outside are clamped by the dialog.
void CBasicProgress::MoveBar() { m_dialog.SetProgress(m_current - m_start, m_end - m_start); }
