#pragma once
// A rounded, pill-shaped progress bar. A forward position is reached in steps
// of a fifth of the range every 100 ms, a backward one at once; in marquee
// mode a band runs through the track every 90 ms instead.

#include "platform/types/WinTypes.h"
#include "platform/ui/wnd/Wnd.h"

namespace controls {

class QelProgress : public ui::Wnd {
public:
    static constexpr UINT_PTR MarqueeTimer = 0;
    static constexpr UINT_PTR SmoothingTimer = 1;

    QelProgress();

    // A child window, hidden until shown; starts the smoothing timer.
    BOOL Create(const RECT& rc, ui::Wnd* parent, UINT id);
    void SetBarColor(COLORREF colour);
    void SetTrackColor(COLORREF colour);
    // Ignored in marquee mode and when maximum < minimum.
    void SetRange(int minimum, int maximum);
    // Clamped into the range; ignored in marquee mode.
    void SetPos(int position, bool immediate = false);
    void StartMarquee();
    void StopMarquee();

    int GetPos() const { return m_position; }
    int GetTarget() const { return m_target; }
    int GetMinimum() const { return m_minimum; }
    int GetMaximum() const { return m_maximum; }
    bool IsMarquee() const { return m_marquee; }
    COLORREF BarColor() const { return m_barColour; }
    COLORREF TrackColor() const { return m_trackColour; }

protected:
    // Paints the first `length` pixels of the pill `bar` in `colour`.
    virtual void FillPill(ui::DC& dc, const RECT& bar, int length, COLORREF colour);
    void OnPaint(ui::DC& dc);
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    UI_DECLARE_MESSAGE_MAP()

private:
    LRESULT OnDestroyMessage(WPARAM, LPARAM);
    // Pixels of a bar `width` wide that `position` fills.
    int FillLength(int width) const;

    COLORREF m_barColour = 0x0066FF;
    COLORREF m_trackColour = 0xFFFFFF;
    int m_maximum = 100;
    int m_minimum = 0;
    int m_position = 0;
    bool m_marquee = false;
    int m_target = 0;
};

} // namespace controls
