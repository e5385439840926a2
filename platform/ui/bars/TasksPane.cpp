#include "platform/ui/bars/TasksPane.h"

#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/DisplayScale.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/gfx/SystemColors.h"
#include "platform/ui/msgids.h"
#include "platform/ui/wnd/MessageQueue.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace ui {
namespace {

int Margin() { return DisplayScale::ScaleX(8); }
int BodyIndent() { return DisplayScale::ScaleX(10); }
int BodyPadding() { return DisplayScale::ScaleY(4); }

} // namespace

TasksPane::TasksPane(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int TasksPane::AddGroup(std::u16string_view caption, bool special, bool collapsible)
{
    Group group;
    group.caption.text = caption;
    group.caption.special = special;
    group.caption.collapsible = collapsible;
    m_groups.push_back(std::move(group));
    updateGeometry();
    update();
    return GetGroupCount() - 1;
}

int TasksPane::AddTask(int group, UINT command, std::u16string_view text)
{
    if (group < 0 || group >= GetGroupCount())
        return -1;
    Group& g = m_groups[static_cast<size_t>(group)];
    TasksPaneItem item;
    item.kind = command != 0 ? TasksPaneItem::Kind::Command : TasksPaneItem::Kind::Label;
    item.text = text;
    g.tasks.push_back(std::move(item));
    g.commands.push_back(command);
    updateGeometry();
    update();
    return static_cast<int>(g.tasks.size()) - 1;
}

int TasksPane::AddSeparator(int group)
{
    const int task = AddTask(group, 0, u"");
    if (task >= 0)
        m_groups[static_cast<size_t>(group)].tasks.back().kind = TasksPaneItem::Kind::Separator;
    return task;
}

void TasksPane::RemoveAllGroups()
{
    m_groups.clear();
    m_hot = m_pressed = Hit{};
    updateGeometry();
    update();
}

void TasksPane::SetGroupCollapsed(int group, bool collapsed)
{
    if (group < 0 || group >= GetGroupCount())
        return;
    m_groups[static_cast<size_t>(group)].caption.collapsed = collapsed;
    updateGeometry();
    update();
}

bool TasksPane::IsGroupCollapsed(int group) const
{
    return group >= 0 && group < GetGroupCount() && m_groups[static_cast<size_t>(group)].caption.collapsed;
}

void TasksPane::EnableTask(int group, int task, bool enable)
{
    if (!ValidTask(group, task))
        return;
    m_groups[static_cast<size_t>(group)].tasks[static_cast<size_t>(task)].enabled = enable;
    update();
}

bool TasksPane::ValidTask(int group, int task) const
{
    return group >= 0 && group < GetGroupCount() && task >= 0 &&
           task < static_cast<int>(m_groups[static_cast<size_t>(group)].tasks.size());
}

TasksPane::Layout TasksPane::Arrange() const
{
    const int lineHeight = fontMetrics().height();
    const int captionHeight = lineHeight + DisplayScale::ScaleY(10);
    const int taskHeight = lineHeight + DisplayScale::ScaleY(6);
    const int separatorHeight = DisplayScale::ScaleY(7);
    const int left = Margin();
    const int right = std::max(left + 1, width() - Margin());

    Layout layout;
    int y = Margin();
    for (const Group& g : m_groups) {
        layout.captions.emplace_back(QPoint(left, y), QPoint(right - 1, y + captionHeight - 1));
        y += captionHeight;
        std::vector<QRect> tasks;
        QRect body;
        if (!g.caption.collapsed) {
            const int top = y;
            y += BodyPadding();
            for (const TasksPaneItem& t : g.tasks) {
                const int h = t.kind == TasksPaneItem::Kind::Separator ? separatorHeight : taskHeight;
                tasks.emplace_back(QPoint(left + BodyIndent(), y), QPoint(right - BodyIndent() - 1, y + h - 1));
                y += h;
            }
            y += BodyPadding();
            body = QRect(QPoint(left, top), QPoint(right - 1, y - 1));
        }
        layout.bodies.push_back(body);
        layout.tasks.push_back(std::move(tasks));
        y += Margin();
    }
    layout.height = y;
    return layout;
}

QRect TasksPane::GroupCaptionRect(int group) const
{
    const Layout layout = Arrange();
    return group >= 0 && group < GetGroupCount() ? layout.captions[static_cast<size_t>(group)] : QRect();
}

QRect TasksPane::GroupBodyRect(int group) const
{
    const Layout layout = Arrange();
    return group >= 0 && group < GetGroupCount() ? layout.bodies[static_cast<size_t>(group)] : QRect();
}

QRect TasksPane::TaskRect(int group, int task) const
{
    if (!ValidTask(group, task))
        return {};
    const Layout layout = Arrange();
    const auto& tasks = layout.tasks[static_cast<size_t>(group)];
    return task < static_cast<int>(tasks.size()) ? tasks[static_cast<size_t>(task)] : QRect();
}

QSize TasksPane::sizeHint() const { return {DisplayScale::ScaleX(200), Arrange().height}; }

void TasksPane::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DC dc(painter);
    dc.FillSolidRect(Rect(rect()), GetSysColor(COLOR_WINDOW));
    VisualManager& look = VisualManager::Instance();
    const Layout layout = Arrange();
    for (size_t g = 0; g < m_groups.size(); ++g) {
        const Group& group = m_groups[g];
        TasksGroupCaption caption = group.caption;
        caption.hot = m_hot == Hit{static_cast<int>(g), -1};
        look.OnDrawTasksGroupCaption(dc, Rect(layout.captions[g]), caption);
        if (group.caption.collapsed)
            continue;
        look.OnDrawTasksGroupBorder(dc, Rect(layout.bodies[g]));
        for (size_t t = 0; t < group.tasks.size(); ++t) {
            TasksPaneItem task = group.tasks[t];
            task.hot = m_hot == Hit{static_cast<int>(g), static_cast<int>(t)};
            look.OnDrawTask(dc, Rect(layout.tasks[g][t]), task);
        }
    }
}

TasksPane::Hit TasksPane::HitTest(const QPoint& pt) const
{
    const Layout layout = Arrange();
    for (size_t g = 0; g < m_groups.size(); ++g) {
        if (layout.captions[g].contains(pt))
            return {static_cast<int>(g), -1};
        const auto& tasks = layout.tasks[g];
        for (size_t t = 0; t < tasks.size(); ++t)
            if (tasks[t].contains(pt) && m_groups[g].tasks[t].kind == TasksPaneItem::Kind::Command)
                return {static_cast<int>(g), static_cast<int>(t)};
    }
    return {};
}

void TasksPane::SetHot(Hit hot)
{
    if (hot == m_hot)
        return;
    m_hot = hot;
    setCursor(hot.group >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void TasksPane::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = HitTest(event->position().toPoint());
}

void TasksPane::mouseMoveEvent(QMouseEvent* event) { SetHot(HitTest(event->position().toPoint())); }

void TasksPane::mouseReleaseEvent(QMouseEvent* event)
{
    const Hit hit = HitTest(event->position().toPoint());
    const Hit pressed = std::exchange(m_pressed, Hit{});
    if (event->button() != Qt::LeftButton || hit != pressed || hit.group < 0)
        return;
    Group& group = m_groups[static_cast<size_t>(hit.group)];
    if (hit.task < 0) {
        if (group.caption.collapsible)
            SetGroupCollapsed(hit.group, !group.caption.collapsed);
        return;
    }
    if (group.tasks[static_cast<size_t>(hit.task)].enabled)
        // Posted: the command may well rebuild this pane.
        PostMessage(m_target, WM_COMMAND, MAKEWPARAM(static_cast<int>(group.commands[static_cast<size_t>(hit.task)]), 0), 0);
}

void TasksPane::leaveEvent(QEvent*) { SetHot(Hit{}); }

} // namespace ui
