#pragma once
// The program's list control: a flat one-pixel frame that follows the parent
// dialog's colours instead of the client edge, and items and sub-items it
// paints itself, with a selection bar only as wide as the text.

#include "platform/types/WinTypes.h"
#include "platform/ui/ctl/ListCtrl.h"

namespace controls {

class QelListCtrl : public ui::ListCtrl {
public:
    QelListCtrl();

    void SetDrawFrame(BOOL draw) { m_drawFrame = draw; }
    void SetSelectionColors(COLORREF selection, COLORREF selectionText);
    // CLR_INVALID: 0.75 of the parent's text colour and 0.25 of its background.
    void SetFrameColor(COLORREF colour) { m_frameColour = colour; }

protected:
    void PreSubclassWindow() override;
    void OnNcPaint(ui::DC& dc) override;
    void OnCustomDraw(ui::NMHDR* header, LRESULT* result);
    virtual void DrawSubItem(ui::DC& dc, const RECT& bounds, int item, int subItem);
    UI_DECLARE_MESSAGE_MAP()

private:
    BOOL m_drawFrame = TRUE;
    COLORREF m_selectionText;
    COLORREF m_selection;
    COLORREF m_frameColour;
};

} // namespace controls
