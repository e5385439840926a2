#pragma once
// Menus built from menu resources: a bar of pop-ups, each a tree of items with
// command ids. Pop-ups are tracked at a point and answer with the chosen id.

#include "platform/types/WinTypes.h"
#include "platform/ui/res/Templates.h"

#include <QMenu>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class CmdTarget;
class Wnd;

inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_RETURNCMD = 0x0100;
inline constexpr UINT TPM_NONOTIFY = 0x0080;

class Menu {
public:
    explicit Menu(const MenuTemplate& tmpl);
    Menu();
    // Null when the resource is missing or malformed.
    static std::unique_ptr<Menu> Load(UINT resourceId);

    QMenu& Native() { return *m_menu; }
    int GetMenuItemCount() const;
    // The id at a position; 0 for a separator, (UINT)-1 for a sub-menu or a bad position.
    UINT GetMenuItemID(int pos) const;
    Menu* GetSubMenu(int pos);
    std::u16string GetMenuString(UINT item, UINT flags) const;

    BOOL EnableMenuItem(UINT item, UINT flags);
    BOOL CheckMenuItem(UINT item, UINT flags);
    BOOL SetDefaultItem(UINT item, BOOL byPosition = FALSE);
    // The default item's id, (UINT)-1 when there is none.
    UINT GetDefaultItem() const;
    BOOL AppendMenu(UINT flags, UINT id = 0, std::u16string_view text = {});
    BOOL InsertMenu(UINT position, UINT flags, UINT id = 0, std::u16string_view text = {});
    // Removes the item (a sub-menu with it).
    BOOL RemoveMenu(UINT item, UINT flags);
    bool IsEnabled(UINT id) const;

    // Shows the pop-up at a screen point and returns the chosen id (0 when
    // dismissed) with TPM_RETURNCMD; otherwise sends WM_COMMAND to owner and returns TRUE.
    UINT TrackPopupMenu(UINT flags, int x, int y, Wnd* owner);

    // Update the items' state from target each time the pop-up opens; items without
    // an update or command handler show disabled.
    void UpdateOnShow(CmdTarget* target);

    // Tests answer pop-ups without showing them: the function gets the menu and returns an id.
    static void SetTrackSink(std::function<UINT(Menu&)> sink);

private:
    QAction* Find(UINT item, UINT flags) const;
    void Build(const std::vector<MenuItemTemplate>& items);
    QAction* MakeItem(UINT flags, UINT id, std::u16string_view text);

    std::unique_ptr<QMenu> m_menu;
    std::vector<std::unique_ptr<Menu>> m_subMenus;
};

} // namespace ui
