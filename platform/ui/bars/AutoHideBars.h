#pragma once
// Auto-hidden panes of a frame. Pinning a docked pane off takes it out of its
// dock area and puts a tab for it on a strip along that side of the frame;
// pointing at or clicking the tab shows the pane over the frame against that
// side (at once, without sliding), and the pane goes again when the pointer
// leaves it or another tab is chosen. Pinning it back docks it on its side,
// as wide (or high) as it was. The strips and tabs paint through the visual
// manager's auto-hide roles.

#include "platform/types/WinTypes.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <map>
#include <vector>

class QAction;
class QDockWidget;
class QMainWindow;
class QToolBar;
class QWidget;

namespace ui {

class DockingPane;

class AutoHideBars : public QObject {
public:
    // The frame's strips, made on first use; they live as long as the frame.
    static AutoHideBars& Of(QMainWindow& frame);
    // The same, or null while the frame never had any.
    static AutoHideBars* Find(const QMainWindow& frame);

    // False when the pane does not dock in this frame or is floating.
    bool Pin(DockingPane& pane);
    void Unpin(DockingPane& pane);
    // Docks every auto-hidden pane again, each on its side.
    void UnpinAll();
    bool IsAutoHidden(const DockingPane& pane) const;
    Qt::DockWidgetArea SideOf(const DockingPane& pane) const;

    void Show(DockingPane& pane);
    void HideShown();
    DockingPane* Shown() const;
    // Where the pane shows: against its side, between the menu and status bars
    // and inside the strips, as deep as it was docked (no deeper than the frame).
    QRect OverlayRect(const DockingPane& pane) const;

    // The strip of a side, null while no pane is hidden there; a pane's tab.
    QToolBar* Strip(Qt::DockWidgetArea side) const;
    QWidget* Tab(const DockingPane& pane) const;

    // Which panes are auto-hidden, on which side and how deep. Loading docks
    // every auto-hidden pane first, then hides those the value names; a value
    // this class did not write is refused with nothing changed.
    QByteArray SaveState() const;
    bool LoadState(const QByteArray& state);
    // Whether LoadState would take the value; nothing is changed.
    static bool IsState(const QByteArray& state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QDockWidget> dock;
        Qt::DockWidgetArea side = Qt::LeftDockWidgetArea;
        int extent = 0;
        QWidget* tab = nullptr;
        QAction* tabAction = nullptr; // owns the tab
        QMetaObject::Connection gone;
    };

    struct Record {
        UINT id;
        Qt::DockWidgetArea side;
        int extent;
    };

    explicit AutoHideBars(QMainWindow& frame);
    static bool Parse(const QByteArray& state, std::vector<Record>& records);
    bool Hide(DockingPane& pane, Qt::DockWidgetArea side, int extent);
    QToolBar& StripFor(Qt::DockWidgetArea side);
    void DropTab(Entry& entry);
    void Forget(UINT id);
    DockingPane* PaneOf(UINT id) const;
    QRect FreeArea() const;

    QMainWindow& m_frame;
    std::map<UINT, Entry> m_entries; // by pane id
    std::map<Qt::DockWidgetArea, QToolBar*> m_strips;
    UINT m_shown = 0;
};

} // namespace ui
