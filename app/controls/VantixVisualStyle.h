#pragma once
// The program's visual manager: bars, pane and floating captions, toolbar
// highlights, tabs, tasks-pane groups, auto-hide buttons and scroll bars in
// the colours of the current scheme. Colours it copies at a colour update
// (the highlight pair, the separator pen) change only at the next update;
// everything else reads the scheme as it paints.

#include "platform/ui/gfx/GdiObjects.h"
#include "platform/ui/visual/VisualManager.h"

namespace controls {

class VantixVisualStyle : public ui::VisualManager {
public:
    VantixVisualStyle();

    void OnUpdateSystemColors() override;

    void OnFillBarBackground(ui::DC& dc, QWidget* bar, const RECT& rc, COLORREF colour) override;
    void OnFillPopupMenuBackground(ui::DC& dc, const RECT& rc, int gutterWidth) override;
    bool HasMenuGutter() const override;
    COLORREF OnFillPaneCaption(ui::DC& dc, QWidget* pane, const RECT& rc, bool active) override;
    COLORREF OnFillMiniFrameCaption(ui::DC& dc, const RECT& rc, bool active) override;

    void OnFillHighlightedArea(ui::DC& dc, const RECT& rc, ui::HighlightState state) override;
    void OnDrawButtonBorder(ui::DC& dc, const RECT& rc, ui::HighlightState state) override;
    void OnDrawMenuButtonSplitLine(ui::DC& dc, const RECT& rc, bool vertical) override;
    int MenuArrowStyle() const override;
    void OnDrawComboDropButton(ui::DC& dc, const RECT& rc, bool pressed, bool hot) override;

    void OnEraseTabArea(ui::DC& dc, const RECT& rc) override;
    void OnDrawTab(ui::DC& dc, const RECT& rc, bool active) override;
    int NewTabStyle() const override { return 0; }

    void OnDrawTasksGroupCaption(ui::DC& dc, const RECT& rc, const ui::TasksGroupCaption& group) override;
    void OnDrawTasksGroupBorder(ui::DC& dc, const RECT& rc) override;
    void OnDrawTask(ui::DC& dc, const RECT& rc, const ui::TasksPaneItem& task) override;

    void OnFillAutoHideButton(ui::DC& dc, const RECT& rc, bool vertical) override;
    void OnDrawAutoHideButtonBorder(ui::DC& dc, const RECT& rc) override;
    COLORREF InactiveTextColor() const override;
    COLORREF BarTextColor() const override;
    COLORREF TabTextColor(bool active) const override;
    COLORREF TransparencyKey() const override { return RGB(255, 0, 255); }
    int CustomizeButtonMargin() const override { return 2; }

    bool OwnerDrawnScrollBars() const override { return true; }
    void OnScrollBarTrack(ui::DC& dc, const RECT& rc, const ui::ScrollBarPart& part) override;
    void OnScrollBarThumb(ui::DC& dc, const RECT& rc, const ui::ScrollBarPart& part) override;
    void OnScrollBarArrow(ui::DC& dc, const RECT& rc, const ui::ScrollBarPart& part) override;

    // The toolbar highlight pair as of the last colour update.
    COLORREF HotFill() const { return m_hotFill; }
    COLORREF HotFill2() const { return m_hotFill2; }

private:
    void DrawLongEdges(ui::DC& dc, const RECT& rc, bool horizontal) const;

    COLORREF m_hotFill = 0;
    COLORREF m_hotFill2 = 0;
    ui::Pen m_separatorPen;
};

} // namespace controls
