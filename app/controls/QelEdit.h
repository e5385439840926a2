#pragma once
// The program's edit control: a flat one-pixel frame in a colour derived from
// the edit's own text and background colours instead of the sunken client
// edge, one text line centred vertically in a taller control, Ctrl+A selecting
// everything, and (multi-line edits) a notice to the parent when the text was set.
//
// Colours come from the parent as for any edit: WM_CTLCOLORSTATIC for a
// read-only or disabled edit, else WM_CTLCOLOREDIT.

#include "platform/types/WinTypes.h"
#include "platform/ui/wnd/Wnd.h"

#include <memory>

namespace controls {

class QelEdit : public ui::Wnd {
public:
    QelEdit();
    ~QelEdit() override;

    // Each stores its value only; set them before the control shows.
    void SetDrawOwnBorder(BOOL own) { m_ownBorder = own; }
    // CLR_INVALID (−1): mix of 0.75 text and 0.25 background.
    void SetBorderColor(COLORREF colour) { m_borderColour = colour; }
    void SetNotifyOnSetText(BOOL notify) { m_notifyOnSetText = notify; }
    void SetEraseBackground(BOOL erase) { m_eraseBackground = erase; }
    void SetCenterVertically(BOOL centre) { m_centre = centre; }
    // The bands above and below the text are worked out again at the next frame change.
    void ResetCenteringBands() { m_upperBand = m_lowerBand = RECT{}; }

    RECT UpperBand() const { return m_upperBand; }
    RECT LowerBand() const { return m_lowerBand; }
    // The colour the flat frame has now (asks the parent for the edit's colours).
    COLORREF FrameColour();

    BOOL PreTranslateMessage(ui::Msg& msg) override;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void PreSubclassWindow() override;
    LRESULT DefWindowProc(ui::Msg& msg) override;
    void OnNcCalcSize(RECT& proposed) override;
    void OnNcPaint(ui::DC& dc) override;

private:
    bool HasFlatFrame() const;
    UINT ColourKind() const;
    // Forces the frame calculation while centring waits for its bands.
    void EnsureBands();
    int TextLineHeight() const;
    void FollowColours();

    BOOL m_ownBorder = TRUE;
    BOOL m_notifyOnSetText = FALSE;
    BOOL m_eraseBackground = TRUE;
    COLORREF m_borderColour;
    RECT m_lowerBand{};
    RECT m_upperBand{};
    BOOL m_centre = FALSE;
    class PaintWatcher;
    std::unique_ptr<PaintWatcher> m_watcher;
};

} // namespace controls
