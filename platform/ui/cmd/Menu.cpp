#include "platform/ui/cmd/Menu.h"

#include "platform/text/Utf.h"
#include "platform/ui/cmd/ActionCmdUI.h"
#include "platform/ui/msgids.h"
#include "platform/ui/res/Res.h"
#include "platform/ui/wnd/Wnd.h"

namespace ui {
namespace {

std::function<UINT(Menu&)>& TrackSink()
{
    static std::function<UINT(Menu&)> sink;
    return sink;
}

void MarkDefault(QAction& action, bool on)
{
    QFont f = action.font();
    f.setBold(on); // the default item shows in bold, as the desktop does
    action.setFont(f);
    action.setProperty("korvane.default", on);
}

} // namespace

Menu::Menu() : m_menu(std::make_unique<QMenu>()) {}

Menu::Menu(const MenuTemplate& tmpl) : Menu() { Build(tmpl.items); }

std::unique_ptr<Menu> Menu::Load(UINT resourceId)
{
    const auto tmpl = Res::Menu(resourceId);
    return tmpl ? std::make_unique<Menu>(*tmpl) : nullptr;
}

void Menu::Build(const std::vector<MenuItemTemplate>& items)
{
    for (const MenuItemTemplate& item : items) {
        if (!item.popup.empty()) {
            auto sub = std::make_unique<Menu>();
            sub->Build(item.popup);
            sub->m_menu->setTitle(text::ToQString(item.text));
            m_menu->addMenu(sub->m_menu.get());
            m_subMenus.push_back(std::move(sub));
            continue;
        }
        QAction* action = MakeItem(item.separator ? MF_SEPARATOR : MF_STRING, item.id, item.text);
        action->setEnabled(!item.grayed);
        if (item.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        if (item.isDefault)
            MarkDefault(*action, true);
    }
}

QAction* Menu::MakeItem(UINT flags, UINT id, std::u16string_view text)
{
    auto* action = new QAction(m_menu.get());
    if (flags & MF_SEPARATOR) {
        action->setSeparator(true);
    } else {
        action->setText(text::ToQString(text));
        SetActionId(*action, id);
        action->setEnabled(!(flags & (MF_GRAYED | MF_DISABLED)));
    }
    m_menu->addAction(action);
    return action;
}

int Menu::GetMenuItemCount() const { return static_cast<int>(m_menu->actions().size()); }

UINT Menu::GetMenuItemID(int pos) const
{
    const auto actions = m_menu->actions();
    if (pos < 0 || pos >= actions.size() || actions[pos]->menu())
        return static_cast<UINT>(-1);
    return ActionId(*actions[pos]);
}

Menu* Menu::GetSubMenu(int pos)
{
    const auto actions = m_menu->actions();
    if (pos < 0 || pos >= actions.size() || !actions[pos]->menu())
        return nullptr;
    for (auto& sub : m_subMenus)
        if (sub->m_menu.get() == actions[pos]->menu())
            return sub.get();
    return nullptr;
}

QAction* Menu::Find(UINT item, UINT flags) const
{
    const auto actions = m_menu->actions();
    if (flags & MF_BYPOSITION)
        return item < static_cast<UINT>(actions.size()) ? actions[static_cast<qsizetype>(item)] : nullptr;
    for (QAction* a : actions)
        if (!a->menu() && !a->isSeparator() && ActionId(*a) == item)
            return a;
    for (const auto& sub : m_subMenus)
        if (QAction* a = sub->Find(item, flags))
            return a;
    return nullptr;
}

std::u16string Menu::GetMenuString(UINT item, UINT flags) const
{
    const QAction* a = Find(item, flags);
    return a ? text::FromQString(a->text()) : std::u16string();
}

BOOL Menu::EnableMenuItem(UINT item, UINT flags)
{
    QAction* a = Find(item, flags);
    if (a == nullptr)
        return -1;
    const BOOL previous = a->isEnabled() ? MF_ENABLED : MF_GRAYED;
    a->setEnabled(!(flags & (MF_GRAYED | MF_DISABLED)));
    return previous;
}

BOOL Menu::CheckMenuItem(UINT item, UINT flags)
{
    QAction* a = Find(item, flags);
    if (a == nullptr)
        return -1;
    const BOOL previous = a->isChecked() ? MF_CHECKED : 0;
    a->setCheckable(true);
    a->setChecked(flags & MF_CHECKED);
    return previous;
}

BOOL Menu::SetDefaultItem(UINT item, BOOL byPosition)
{
    QAction* target = Find(item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    if (target == nullptr)
        return FALSE;
    for (QAction* a : m_menu->actions())
        MarkDefault(*a, a == target);
    return TRUE;
}

UINT Menu::GetDefaultItem() const
{
    for (QAction* a : m_menu->actions())
        if (a->property("korvane.default").toBool())
            return ActionId(*a);
    return static_cast<UINT>(-1);
}

BOOL Menu::AppendMenu(UINT flags, UINT id, std::u16string_view text)
{
    MakeItem(flags, id, text);
    return TRUE;
}

BOOL Menu::InsertMenu(UINT position, UINT flags, UINT id, std::u16string_view text)
{
    QAction* before = Find(position, flags);
    QAction* action = MakeItem(flags & ~MF_BYPOSITION, id, text);
    if (before != nullptr && before->parent() == m_menu.get()) {
        m_menu->removeAction(action);
        m_menu->insertAction(before, action);
    }
    return TRUE;
}

BOOL Menu::RemoveMenu(UINT item, UINT flags)
{
    QAction* a = Find(item, flags);
    if (a == nullptr)
        return FALSE;
    if (QMenu* popup = a->menu()) {
        m_menu->removeAction(a);
        std::erase_if(m_subMenus, [&](const auto& sub) { return sub->m_menu.get() == popup; });
        return TRUE;
    }
    delete a; // leaves every menu that shows it
    return TRUE;
}

bool Menu::IsEnabled(UINT id) const
{
    const QAction* a = Find(id, MF_BYCOMMAND);
    return a != nullptr && a->isEnabled();
}

UINT Menu::TrackPopupMenu(UINT flags, int x, int y, Wnd* owner)
{
    UINT chosen = 0;
    if (TrackSink()) {
        chosen = TrackSink()(*this);
    } else {
        const QAction* a = m_menu->exec(QPoint(x, y));
        chosen = a ? ActionId(*a) : 0;
    }
    if (flags & TPM_RETURNCMD)
        return chosen;
    if (chosen != 0 && owner != nullptr && !(flags & TPM_NONOTIFY))
        owner->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<int>(chosen), 0), 0);
    return TRUE;
}

void Menu::UpdateOnShow(CmdTarget* target)
{
    QObject::disconnect(m_menu.get(), &QMenu::aboutToShow, nullptr, nullptr);
    if (target != nullptr)
        QObject::connect(m_menu.get(), &QMenu::aboutToShow, m_menu.get(),
                         [this, target] { UpdateActions(m_menu->actions(), *target, true); });
    for (auto& sub : m_subMenus)
        sub->UpdateOnShow(target);
}

void Menu::SetTrackSink(std::function<UINT(Menu&)> sink) { TrackSink() = std::move(sink); }

} // namespace ui
