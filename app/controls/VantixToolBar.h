#pragma once
// The program's toolbar: its background comes from the colour scheme (one of
// the bar background kinds), and the texts of its buttons' commands decide
// their looks: after the status text and the tooltip, flags D<n> (a drop-down
// of submenu n of menu 400), N (no image) and T (text shown).

#include "platform/types/WinTypes.h"
#include "platform/ui/bars/ToolBar.h"

#include <memory>
#include <set>
#include <vector>

class QWidget;

namespace ui {
class Menu;
}

namespace controls {

class VantixToolBar : public ui::ToolBar {
public:
    // The menu resource whose submenus drop down from toolbar buttons.
    static constexpr UINT ToolbarMenus = 400;

    explicit VantixToolBar(ui::FrameWnd& frame);
    ~VantixToolBar();

    // Loads the buttons, then gives them the looks their command texts ask for.
    BOOL LoadToolBar(UINT resourceId, Qt::ToolBarArea area = Qt::TopToolBarArea);
    // Buttons of these commands (those the plug-ins offer) keep their looks.
    void SetCommandExtensions(std::set<UINT> commands) { m_extensions = std::move(commands); }

    // Scheme entries BarBack0 to BarBack3 for kinds 0, 1, 2 and any other.
    COLORREF GetBackgroundColor() const;
    void SetBackgroundKind(int kind);
    bool HasSchemeBackground() const { return m_schemeBackground; }
    void ClearSchemeBackground();

    static VantixToolBar* FromBar(const QWidget* bar);

private:
    void AdjustButtons();
    void ApplyFlags(UINT id, const std::u16string& flags);

    bool m_schemeBackground = true;
    int m_backgroundKind = 2;
    std::set<UINT> m_extensions;
    std::vector<std::unique_ptr<ui::Menu>> m_menus;
};

} // namespace controls
