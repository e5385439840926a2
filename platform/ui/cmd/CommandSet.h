#pragma once
// One action per command id for a frame's toolbars: tooltip and status text
// from the command's string ("status\ntooltip"), a trigger that routes the
// command through the frame.

#include "platform/types/WinTypes.h"

#include <QAction>

#include <map>
#include <memory>

namespace ui {

class Wnd;

class CommandSet {
public:
    explicit CommandSet(Wnd& frame) : m_frame(frame) {}

    // Made on first use.
    QAction& Action(UINT id);
    QList<QAction*> Actions() const;

private:
    Wnd& m_frame;
    std::map<UINT, std::unique_ptr<QAction>> m_actions;
};

} // namespace ui
