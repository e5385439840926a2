#include "app/controls/ToggleButtonPair.h"

#include "platform/ui/cmd/MessageMap.h"
#include "platform/ui/gfx/DC.h"
#include "platform/ui/msgids.h"

#include <QWidget>

namespace controls {

UI_BEGIN_MESSAGE_MAP(ToggleButtonPair, ui::Wnd)
    UI_ON_WM_PAINT()
    UI_ON_MESSAGE(ui::WM_SIZE, OnSize)
UI_END_MESSAGE_MAP()

ToggleButtonPair::ToggleButtonPair() = default;

void ToggleButtonPair::SetButton(UINT choice, std::shared_ptr<ui::Wnd> button)
{
    if (!button || button->Widget() == nullptr)
        return;
    button->Widget()->setParent(Widget());
    button->Widget()->show();
    if (choice != FirstChoice && choice != SecondChoice)
        return;
    button->SetDlgCtrlID(choice);
    (choice == FirstChoice ? m_first : m_second) = std::move(button);
}

std::shared_ptr<ui::Wnd> ToggleButtonPair::GetButton(UINT choice) const
{
    return choice == FirstChoice ? m_first : choice == SecondChoice ? m_second : nullptr;
}

void ToggleButtonPair::PostChoice(UINT choice)
{
    ui::Wnd* target = m_notify != nullptr ? m_notify : GetParent();
    if (target != nullptr)
        target->PostMessage(WM_TOGGLE_CHOICE, choice, 0);
}

BOOL ToggleButtonPair::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if ((id != FirstChoice && id != SecondChoice) || !m_first || !m_second)
        return Wnd::OnCommand(wParam, lParam);
    m_first->EnableWindow(id == FirstChoice ? FALSE : TRUE);
    m_second->EnableWindow(id == SecondChoice ? FALSE : TRUE);
    PostChoice(id);
    return TRUE;
}

void ToggleButtonPair::OnPaint(ui::DC& dc)
{
    RECT client;
    GetClientRect(&client);
    dc.FillSolidRect(client, m_back);
}

LRESULT ToggleButtonPair::OnSize(WPARAM, LPARAM)
{
    Relayout();
    return 0;
}

void ToggleButtonPair::Relayout()
{
    RECT client;
    GetClientRect(&client);
    const auto place = [&](ui::Wnd* button, bool first) {
        if (button == nullptr || button->Widget() == nullptr)
            return;
        QWidget* w = button->Widget();
        const int y = static_cast<int>(client.bottom * 0.5 - w->height() * 0.5);
        // The second button's room is its height: square buttons end exactly one gap from the edge.
        const int x = first ? m_gap : client.right - m_gap - w->height();
        w->move(x, y);
    };
    place(m_first.get(), true);
    place(m_second.get(), false);
}

} // namespace controls
