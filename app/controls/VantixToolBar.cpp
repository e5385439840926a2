#include "app/controls/VantixToolBar.h"

#include "app/controls/BarBackground.h"
#include "app/controls/ColorSchemes.h"
#include "platform/ui/cmd/Menu.h"
#include "platform/ui/res/Res.h"

#include <QToolBar>

#include <algorithm>

namespace controls {
namespace {

constexpr char OwnerProperty[] = "vantixToolBar";
constexpr std::size_t CommandTextLimit = 260;

// Commands whose drop-down buttons still run the command; the others only open their menu.
bool KeepsCommand(UINT id)
{
    constexpr UINT keep[] = {2333, 2138, 2264, 2088, 22295, 25007};
    return std::find(std::begin(keep), std::end(keep), id) != std::end(keep);
}

// "status\ntooltip\nflags" in three parts; missing parts are empty.
std::vector<std::u16string> SplitLines(const std::u16string& text)
{
    std::vector<std::u16string> parts;
    std::size_t start = 0;
    while (parts.size() < 2) {
        const std::size_t end = text.find(u'\n', start);
        if (end == std::u16string::npos)
            break;
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    parts.push_back(text.substr(std::min(start, text.size())));
    parts.resize(3);
    return parts;
}

} // namespace

VantixToolBar::VantixToolBar(ui::FrameWnd& frame) : ToolBar(frame) {}

VantixToolBar::~VantixToolBar() { SetBarOwner(Bar(), OwnerProperty, nullptr); }

VantixToolBar* VantixToolBar::FromBar(const QWidget* bar)
{
    return static_cast<VantixToolBar*>(BarOwner(bar, OwnerProperty));
}

BOOL VantixToolBar::LoadToolBar(UINT resourceId, Qt::ToolBarArea area)
{
    const BOOL loaded = ToolBar::LoadToolBar(resourceId, area) ? TRUE : FALSE;
    SetBarOwner(Bar(), OwnerProperty, this);
    if (loaded)
        AdjustButtons();
    return loaded;
}

COLORREF VantixToolBar::GetBackgroundColor() const { return BarBackOfKind(m_backgroundKind, GetBarBack3()); }

void VantixToolBar::SetBackgroundKind(int kind)
{
    m_backgroundKind = kind;
    if (QToolBar* bar = Bar())
        bar->update();
}

void VantixToolBar::ClearSchemeBackground()
{
    m_schemeBackground = false;
    if (QToolBar* bar = Bar())
        bar->update();
}

void VantixToolBar::AdjustButtons()
{
    for (UINT id : GetButtons()) {
        if (id == 0 || m_extensions.contains(id))
            continue;
        std::u16string text = ui::Res::String(id);
        if (text.empty())
            continue;
        text.resize(std::min(text.size(), CommandTextLimit));
        const std::vector<std::u16string> parts = SplitLines(text);
        SetButtonText(id, parts[1]);
        if (!parts[1].empty() && !parts[2].empty())
            ApplyFlags(id, parts[2]);
    }
}

void VantixToolBar::ApplyFlags(UINT id, const std::u16string& flags)
{
    if (const std::size_t d = flags.find(u'D'); d != std::u16string::npos) {
        std::size_t end = d + 1;
        int submenu = 0;
        while (end < flags.size() && flags[end] >= u'0' && flags[end] <= u'9')
            submenu = submenu * 10 + (flags[end++] - u'0');
        std::unique_ptr<ui::Menu> menu = ui::Menu::Load(ToolbarMenus);
        if (ui::Menu* popup = menu ? menu->GetSubMenu(submenu) : nullptr) {
            SetDropDown(id, &popup->Native(), KeepsCommand(id) ? DropDown::SplitButton : DropDown::Instant);
            m_menus.push_back(std::move(menu));
        }
    }
    const bool noImage = flags.find(u'N') != std::u16string::npos;
    const bool showText = flags.find(u'T') != std::u16string::npos;
    if (noImage || showText)
        SetButtonLook(id, !noImage, showText);
}

} // namespace controls
