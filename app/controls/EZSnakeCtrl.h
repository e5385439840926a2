#pragma once
// The "snake" busy indicator: a block in a colour gradient that runs along a
// bar, pauses and turns at each end and runs back, one step per StepIt its
// owner calls while an operation of open-ended length runs. The head is
// always painted in the end colour and the tail in the start colour.

#include "platform/types/WinTypes.h"
#include "platform/ui/wnd/Wnd.h"

namespace controls {

class EZSnakeCtrl : public ui::Wnd {
public:
    EZSnakeCtrl();

    void SetMax(int maximum) { m_max = maximum; }
    void SetStep(int step) { m_step = step; }
    // The block's length in positions.
    void SetSize(int length) { m_size = length; }
    void SetBkColor(COLORREF colour) { m_back = colour; }
    // Owners set these before the first step.
    void SetGradientColors(COLORREF start, COLORREF end);
    // Head and tail at 0, running forward; a pause stays as it was.
    void Reset();
    // Repaints and moves one tick; returns the head position.
    int StepIt();

    int Head() const { return m_head; }
    int Tail() const { return m_tail; }
    bool IsReversed() const { return m_reversed; }
    bool IsPaused() const { return m_pause; }

protected:
    void OnPaint(ui::DC& dc);
    BOOL OnEraseBkgnd(ui::DC&) { return TRUE; }
    UI_DECLARE_MESSAGE_MAP()

private:
    int StepForward();
    int StepBack();
    void AdvanceTail();
    void PaintGradient(ui::DC& dc, const RECT& body) const;

    bool m_pause = false;
    bool m_reversed = false;
    int m_step = 1;
    int m_head = 0;
    int m_tail = 0;
    int m_size = 40;
    int m_max = 100;
    COLORREF m_back = RGB(255, 255, 255);
    COLORREF m_end = RGB(0, 255, 255);
    COLORREF m_start = RGB(255, 0, 0);
    COLORREF m_right = 0;
    COLORREF m_left = 0;
};

} // namespace controls
