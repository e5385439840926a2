#pragma once
// A column of captioned groups of task links, each link carrying a command
// id: a click posts WM_COMMAND with that id to the command target, as the
// menu item of the same command would. Captions of collapsible groups fold
// their group. Everything is painted through the installed VisualManager's
// tasks-pane roles. The pane is as tall as its content; hosts that need to
// scroll put it into a scroll area.

#include "platform/types/WinTypes.h"
#include "platform/ui/visual/VisualManager.h"
#include "platform/ui/wnd/Hwnd.h"

#include <QWidget>

#include <string_view>
#include <vector>

namespace ui {

class TasksPane : public QWidget {
public:
    explicit TasksPane(QWidget* parent = nullptr);

    // Where task commands go (usually the frame).
    void SetCommandTarget(Hwnd target) { m_target = target; }

    // Return the new group's or task's index; -1 for a group that does not exist.
    int AddGroup(std::u16string_view caption, bool special = false, bool collapsible = true);
    // Command 0 makes a plain label that runs nothing.
    int AddTask(int group, UINT command, std::u16string_view text);
    int AddSeparator(int group);
    void RemoveAllGroups();

    int GetGroupCount() const { return static_cast<int>(m_groups.size()); }
    void SetGroupCollapsed(int group, bool collapsed);
    bool IsGroupCollapsed(int group) const;
    void EnableTask(int group, int task, bool enable);

    // Where the pane puts a caption or a task now; empty when it is not shown.
    QRect GroupCaptionRect(int group) const;
    QRect GroupBodyRect(int group) const;
    QRect TaskRect(int group, int task) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Group {
        TasksGroupCaption caption;
        std::vector<TasksPaneItem> tasks;
        std::vector<UINT> commands;
    };
    struct Hit {
        int group = -1;
        int task = -1; // -1: the caption
        bool operator==(const Hit&) const = default;
    };
    // Positions of every caption, body and task for the current width.
    struct Layout {
        std::vector<QRect> captions;
        std::vector<QRect> bodies;
        std::vector<std::vector<QRect>> tasks;
        int height = 0;
    };
    Layout Arrange() const;
    Hit HitTest(const QPoint& pt) const;
    void SetHot(Hit hot);
    bool ValidTask(int group, int task) const;

    std::vector<Group> m_groups;
    Hit m_hot;
    Hit m_pressed;
    Hwnd m_target;
};

} // namespace ui
