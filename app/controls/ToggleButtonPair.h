#pragma once
// Two buttons in a small window, one for each of two choices; the button of
// the current choice is disabled. A click posts the choice (message 7569) to
// the notify window, or to the parent when none is set.

#include "platform/types/WinTypes.h"
#include "platform/ui/wnd/Wnd.h"

#include <memory>

namespace controls {

class ToggleButtonPair : public ui::Wnd {
public:
    static constexpr UINT WM_TOGGLE_CHOICE = 7569;
    static constexpr UINT FirstChoice = 2;
    static constexpr UINT SecondChoice = 4;

    ToggleButtonPair();

    // Takes the button into the pair; for choice 2 or 4 it also becomes that
    // choice's button with that control id.
    void SetButton(UINT choice, std::shared_ptr<ui::Wnd> button);
    std::shared_ptr<ui::Wnd> GetButton(UINT choice) const;
    void SetNotifyWindow(ui::Wnd* wnd) { m_notify = wnd; }
    void SetBackgroundColor(COLORREF colour) { m_back = colour; }
    // First button at the left gap, second at the right one, both centred vertically.
    void Relayout();
    void PostChoice(UINT choice);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPaint(ui::DC& dc);
    LRESULT OnSize(WPARAM, LPARAM);
    UI_DECLARE_MESSAGE_MAP()

private:
    std::shared_ptr<ui::Wnd> m_first;
    std::shared_ptr<ui::Wnd> m_second;
    int m_gap = 2;
    COLORREF m_back = RGB(255, 255, 255);
    ui::Wnd* m_notify = nullptr;
};

} // namespace controls
