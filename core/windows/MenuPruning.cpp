#include "core/windows/MenuPruning.h"

namespace {

constexpr UINT kPopup = static_cast<UINT>(-1);

bool IsSeparator(const ui::Menu& menu, int pos) { return menu.GetMenuItemID(pos) == 0; }

bool HoldsDirectly(const ui::Menu& menu, UINT command)
{
    for (int pos = 0; pos < menu.GetMenuItemCount(); ++pos)
        if (menu.GetMenuItemID(pos) == command)
            return true;
    return false;
}

} // namespace

bool RemoveSubmenuOfCommand(ui::Menu& menu, UINT command)
{
    for (int pos = 0; pos < menu.GetMenuItemCount(); ++pos) {
        if (ui::Menu* sub = menu.GetSubMenu(pos)) {
            if (RemoveSubmenuOfCommand(*sub, command)) {
                menu.RemoveMenu(static_cast<UINT>(pos), ui::MF_BYPOSITION);
                return false;
            }
        } else if (menu.GetMenuItemID(pos) == command)
            return true;
    }
    return false;
}

ui::Menu* FindMenuOfCommand(ui::Menu& menu, UINT command, int* position)
{
    if (position != nullptr)
        *position = -1;
    if (HoldsDirectly(menu, command))
        return &menu;
    for (int pos = 0; pos < menu.GetMenuItemCount(); ++pos) {
        if (menu.GetMenuItemID(pos) != kPopup)
            continue;
        if (ui::Menu* found = FindMenuOfCommand(*menu.GetSubMenu(pos), command)) {
            if (position != nullptr)
                *position = pos;
            return found;
        }
    }
    return nullptr;
}

void RemoveRedundantSeparators(ui::Menu& menu)
{
    for (int pos = menu.GetMenuItemCount() - 1; pos >= 0; --pos) {
        const bool last = pos == menu.GetMenuItemCount() - 1;
        if (IsSeparator(menu, pos) && (last || IsSeparator(menu, pos + 1)))
            menu.RemoveMenu(static_cast<UINT>(pos), ui::MF_BYPOSITION);
    }
    if (menu.GetMenuItemCount() > 0 && IsSeparator(menu, 0))
        menu.RemoveMenu(0, ui::MF_BYPOSITION);
}
