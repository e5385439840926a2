#include "platform/ui/ctl/ToolTipCtrl.h"

#include "platform/text/Utf.h"
#include "platform/ui/gfx/TextLayout.h"
#include "platform/ui/wnd/Wnd.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QStringList>
#include <QToolTip>
#include <QWidget>

#include <algorithm>

namespace ui {
namespace {

// Greedy wrapping at spaces; a word longer than the width gets a line of its own.
QString Wrapped(const QString& text, const QFontMetrics& fm, int width)
{
    if (width < 0)
        return text;
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) {
        QString line;
        for (const QString& word : paragraph.split(u' ')) {
            const QString candidate = line.isEmpty() ? word : line + u' ' + word;
            if (!line.isEmpty() && fm.horizontalAdvance(candidate) > width) {
                lines << line;
                line = word;
            } else {
                line = candidate;
            }
        }
        lines << line;
    }
    return lines.join(u'\n');
}

} // namespace

BOOL ToolTipCtrl::Create(Wnd*, DWORD style)
{
    // Not parented to the owner's widget: the window code keeps the control as a member.
    m_style = style;
    return TRUE;
}

ToolTipCtrl::Tool* ToolTipCtrl::Find(const Wnd* wnd, UINT_PTR id)
{
    const QWidget* widget = wnd ? wnd->Widget() : nullptr;
    const auto it = std::find_if(m_tools.begin(), m_tools.end(),
                                 [&](const Tool& t) { return t.widget == widget && t.id == id; });
    return it == m_tools.end() ? nullptr : &*it;
}

BOOL ToolTipCtrl::AddTool(Wnd* wnd, std::u16string_view text, const RECT* rect, UINT_PTR id)
{
    if (wnd == nullptr || wnd->Widget() == nullptr || Find(wnd, id) != nullptr)
        return FALSE;
    Tool tool{wnd->Widget(), id, rect == nullptr, rect ? *rect : RECT{}, std::u16string(text)};
    m_tools.push_back(std::move(tool));
    wnd->Widget()->installEventFilter(this);
    return TRUE;
}

void ToolTipCtrl::DelTool(Wnd* wnd, UINT_PTR id)
{
    const Tool* tool = Find(wnd, id);
    if (tool == nullptr)
        return;
    m_tools.erase(m_tools.begin() + (tool - m_tools.data()));
}

void ToolTipCtrl::UpdateTipText(std::u16string_view text, Wnd* wnd, UINT_PTR id)
{
    if (Tool* tool = Find(wnd, id))
        tool->text = std::u16string(text);
}

int ToolTipCtrl::SetMaxTipWidth(int width) { return std::exchange(m_maxWidth, width); }

const ToolTipCtrl::Tool* ToolTipCtrl::ToolAt(const QWidget* widget, POINT pt) const
{
    for (const Tool& tool : m_tools) {
        if (tool.widget != widget)
            continue;
        const RECT& r = tool.rect;
        const bool inside = tool.wholeClient ? widget->rect().contains(pt.x, pt.y)
                                             : pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom;
        if (inside)
            return &tool;
    }
    return nullptr;
}

QString ToolTipCtrl::Shown(const std::u16string& text, const QWidget& widget) const
{
    QString s = text::ToQString(text);
    if (!(m_style & TTS_NOPREFIX))
        s = WithoutPrefixes(s);
    return Wrapped(s, QFontMetrics(widget.font()), m_maxWidth);
}

std::u16string ToolTipCtrl::TipAt(const Wnd& wnd, POINT pt) const
{
    const Tool* tool = m_active && wnd.Widget() ? ToolAt(wnd.Widget(), pt) : nullptr;
    return tool ? text::FromQString(Shown(tool->text, *wnd.Widget())) : std::u16string();
}

bool ToolTipCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* help = static_cast<QHelpEvent*>(event);
    const Tool* tool = m_active && widget ? ToolAt(widget, {help->pos().x(), help->pos().y()}) : nullptr;
    if (tool == nullptr || tool->text.empty())
        return false;
    QToolTip::showText(help->globalPos(), Shown(tool->text, *widget), widget);
    return true;
}

} // namespace ui
