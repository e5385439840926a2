#pragma once
// The frame's status bar as indexed panes: each has a command id, a width, a
// style (no borders, disabled, stretching) and text or an icon; subclasses
// draw panes themselves through OnDrawPane, and find panes under the mouse.

#include "platform/types/WinTypes.h"
#include "platform/ui/gfx/GdiConstants.h"

#include <QImage>
#include <QPointer>
#include <QStatusBar>

#include <string>
#include <vector>

namespace ui {

class DC;
class FrameWnd;

inline constexpr UINT SBPS_NORMAL = 0x0000;
inline constexpr UINT SBPS_NOBORDERS = 0x0100;
inline constexpr UINT SBPS_POPOUT = 0x0200;
inline constexpr UINT SBPS_DISABLED = 0x04000000;
inline constexpr UINT SBPS_STRETCH = 0x08000000;

class StatusBar {
public:
    explicit StatusBar(FrameWnd& frame);
    virtual ~StatusBar();
    StatusBar(const StatusBar&) = delete;
    StatusBar& operator=(const StatusBar&) = delete;

    QStatusBar* Bar() const { return m_bar; }
    // One pane per id, 100 pixels wide; the first one stretches.
    BOOL SetIndicators(const UINT* ids, int count);
    int GetCount() const { return static_cast<int>(m_panes.size()); }
    int CommandToIndex(UINT id) const;
    UINT GetItemID(int index) const;
    BOOL SetPaneInfo(int index, UINT id, UINT style, int width);
    BOOL GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
    BOOL SetPaneText(int index, std::u16string_view text);
    std::u16string GetPaneText(int index) const;
    BOOL SetPaneIcon(int index, const QImage& icon);
    // The pane shows a progress indicator from 0 to total instead of its text;
    // a total of 0 or less shows the text again. CLR_NONE paints in the highlight colour.
    BOOL EnablePaneProgressBar(int index, long total = 100, COLORREF barColour = CLR_NONE);
    // Clamped to 0..total; FALSE for a pane without a progress indicator.
    BOOL SetPaneProgress(int index, long position);
    long GetPaneProgress(int index) const;
    // In the status bar's client coordinates; empty for a bad index.
    void GetItemRect(int index, RECT* rc) const;
    // The pane under a point of the status bar's client area, -1 for none.
    int HitTest(POINT pt) const;
    void EnableSizeGrip(bool enable) { m_bar->setSizeGripEnabled(enable); }

protected:
    // Paints one pane; the default draws the border, icon and text.
    virtual void OnDrawPane(DC& dc, int index, const RECT& rc);

private:
    friend class StatusPaneWidget;
    struct Pane {
        UINT id = 0;
        UINT style = SBPS_NORMAL;
        int width = 100;
        std::u16string text;
        QImage icon;
        long progressTotal = 0;
        long progress = 0;
        COLORREF progressColour = CLR_NONE;
        QPointer<QWidget> widget; // the frame may destroy the bar first
    };
    void Rebuild();
    void Apply(Pane& pane);
    bool Valid(int index) const { return index >= 0 && index < GetCount(); }

    QPointer<QStatusBar> m_bar;
    std::vector<Pane> m_panes;
};

} // namespace ui
