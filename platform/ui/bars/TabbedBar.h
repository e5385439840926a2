#pragma once
// Panes docked onto each other share one place with a tab per pane. Choosing a
// tab gives the keyboard to the chosen pane's window, so typing goes where the
// user looks.

#include "platform/types/WinTypes.h"

#include <QObject>

#include <vector>

class QMainWindow;

namespace ui {

class DockingPane;

class TabbedBar : public QObject {
public:
    // Watches the frame's tab activations for as long as the frame lives.
    explicit TabbedBar(QMainWindow& frame);

    // Puts `pane` as a tab beside `onto` and makes it the current tab.
    static void AddTab(DockingPane& onto, DockingPane& pane);
    // Panes sharing a place with `pane`, itself excluded.
    static std::vector<UINT> TabbedWith(const DockingPane& pane);
};

} // namespace ui
