#pragma once
// The program's menu bar: its background comes from the colour scheme (one of
// the bar background kinds 0 to 2), and the bar that also carries the mode
// switcher at its right end, which can be switched off as a whole.

#include "platform/types/WinTypes.h"
#include "platform/ui/bars/MenuBar.h"

class QWidget;

namespace controls {

class VantixMenuBar : public ui::MenuBar {
public:
    // menuKind 1: the Manage, Photos and online frames; 2: the View-mode frame.
    VantixMenuBar(ui::FrameWnd& frame, int menuKind);
    virtual ~VantixMenuBar();
    VantixMenuBar(const VantixMenuBar&) = delete;
    VantixMenuBar& operator=(const VantixMenuBar&) = delete;

    int MenuKind() const { return m_menuKind; }
    // Scheme entries BarBack0 to BarBack2 for kinds 0 to 2; CLR_INVALID for any other.
    COLORREF GetBackgroundColor() const;
    void SetBackgroundKind(int kind);
    int BackgroundKind() const { return m_backgroundKind; }
    // The visual style fills the bar with GetBackgroundColor while this is set.
    bool HasSchemeBackground() const { return m_schemeBackground; }
    void SetSchemeBackground(bool on);
    virtual void ShowControlBar(bool show);

    // The program's menu bar behind a menu-bar widget; null for any other widget.
    static VantixMenuBar* FromBar(const QWidget* bar);

private:
    int m_menuKind;
    bool m_schemeBackground = true;
    int m_backgroundKind = 2;
};

class VantixMenuAndModeBar : public VantixMenuBar {
public:
    // The control id of the mode bar's window.
    static constexpr UINT ModeBarId = 21755;

    // The bar takes the mode bar and shows it at its right end.
    VantixMenuAndModeBar(ui::FrameWnd& frame, int menuKind, QWidget* modeBar);

    QWidget* ModeBar() const { return CornerWidget(); }
    // Enables or disables every mode button and has the frame lay itself out
    // again; the current value changes nothing.
    void EnableModeBar(bool enable);
    bool IsModeBarEnabled() const { return m_modeBarEnabled; }
    void ShowControlBar(bool show) override;

private:
    ui::FrameWnd& m_frame;
    bool m_modeBarEnabled = true;
};

} // namespace controls
