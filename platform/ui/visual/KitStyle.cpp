#include "platform/ui/visual/KitStyle.h"

#include "platform/text/Utf.h"
#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/visual/VisualManager.h"

#include <QApplication>
#include <QDockWidget>
#include <QPainter>
#include <QStyleOption>


namespace ui {
namespace {

constexpr int MenuImageMargin = 4;

// The roles paint through a device context; the painter's state is the base style's again afterwards.
// The state is saved before the context applies its own (an opaque text background among it).
class RoleDC {
public:
    explicit RoleDC(QPainter* painter) : m_saved(painter), m_dc(*painter) {}
    RoleDC(const RoleDC&) = delete;
    RoleDC& operator=(const RoleDC&) = delete;
    DC& operator*() { return m_dc; }

private:
    struct SavedState {
        explicit SavedState(QPainter* p) : painter(p) { painter->save(); }
        ~SavedState() { painter->restore(); }
        QPainter* painter;
    };
    SavedState m_saved;
    DC m_dc;
};

HighlightState HighlightOf(const QStyle::State state)
{
    if (!(state & QStyle::State_Enabled))
        return HighlightState::Disabled;
    if (state & QStyle::State_Sunken)
        return HighlightState::Pressed;
    if (state & QStyle::State_On)
        return HighlightState::Checked;
    if (state & QStyle::State_MouseOver)
        return HighlightState::Hot;
    return HighlightState::None;
}

ScrollPartState PartState(const QStyleOptionComplex* option, QStyle::SubControl part)
{
    if (!(option->activeSubControls & part))
        return ScrollPartState::Normal;
    return option->state & QStyle::State_Sunken ? ScrollPartState::Pressed : ScrollPartState::Hot;
}

} // namespace

int KitStyle::MenuGutterWidth() const { return pixelMetric(PM_SmallIconSize) + 2 * MenuImageMargin; }

void KitStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    VisualManager& vm = VisualManager::Instance();
    switch (element) {
    case PE_PanelMenuBar:
    case PE_PanelStatusBar:
    case PE_PanelToolBar: {
        RoleDC dc(painter);
        vm.OnFillBarBackground(*dc, const_cast<QWidget*>(widget), Rect(option->rect), CLR_NONE);
        return;
    }
    case PE_PanelMenu: {
        RoleDC dc(painter);
        vm.OnFillPopupMenuBackground(*dc, Rect(option->rect), MenuGutterWidth());
        return;
    }
    case PE_PanelButtonTool: {
        const HighlightState state = HighlightOf(option->state);
        RoleDC dc(painter);
        vm.OnFillHighlightedArea(*dc, Rect(option->rect), state);
        vm.OnDrawButtonBorder(*dc, Rect(option->rect), state);
        return;
    }
    case PE_FrameTabBarBase: {
        RoleDC dc(painter);
        vm.OnEraseTabArea(*dc, Rect(option->rect));
        return;
    }
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void KitStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const
{
    VisualManager& vm = VisualManager::Instance();
    switch (element) {
    case CE_MenuBarEmptyArea:
    case CE_ToolBar: {
        RoleDC dc(painter);
        vm.OnFillBarBackground(*dc, const_cast<QWidget*>(widget), Rect(option->rect), CLR_NONE);
        return;
    }
    case CE_MenuEmptyArea: {
        RoleDC dc(painter);
        vm.OnFillPopupMenuBackground(*dc, Rect(option->rect), MenuGutterWidth());
        return;
    }
    case CE_MenuItem: {
        // The item paints over the menu's background, so the gutter is laid under each item too.
        if (!(option->state & State_Selected)) {
            RoleDC dc(painter);
            vm.OnFillPopupMenuBackground(*dc, Rect(option->rect), MenuGutterWidth());
        }
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    case CE_MenuBarItem:
        DrawMenuBarItem(option, painter, widget);
        return;
    case CE_ToolButtonLabel:
        DrawRecolouredLabel(element, *qstyleoption_cast<const QStyleOptionToolButton*>(option), painter, widget);
        return;
    case CE_TabBarTabLabel:
        DrawRecolouredLabel(element, *qstyleoption_cast<const QStyleOptionTab*>(option), painter, widget);
        return;
    case CE_TabBarTabShape: {
        RoleDC dc(painter);
        vm.OnDrawTab(*dc, Rect(option->rect), option->state & State_Selected);
        return;
    }
    case CE_DockWidgetTitle:
        DrawDockTitle(option, painter, widget);
        return;
    default:
        QProxyStyle::drawControl(element, option, painter, widget);
    }
}

template <class Option>
void KitStyle::DrawRecolouredLabel(ControlElement element, const Option& option, QPainter* painter,
                                   const QWidget* widget) const
{
    VisualManager& vm = VisualManager::Instance();
    Option recoloured(option);
    const COLORREF text = element == CE_ToolButtonLabel ? vm.BarTextColor()
                                                         : vm.TabTextColor(option.state & State_Selected);
    if (option.state & State_Enabled) {
        for (auto role : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text})
            recoloured.palette.setColor(role, ToQColor(text));
    }
    QProxyStyle::drawControl(element, &recoloured, painter, widget);
}

void KitStyle::DrawMenuBarItem(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    VisualManager& vm = VisualManager::Instance();
    {
        RoleDC dc(painter);
        vm.OnFillBarBackground(*dc, const_cast<QWidget*>(widget), Rect(option->rect), CLR_NONE);
        if (option->state & State_Selected) {
            const HighlightState state = option->state & State_Sunken ? HighlightState::Pressed : HighlightState::Hot;
            vm.OnFillHighlightedArea(*dc, Rect(option->rect), state);
            vm.OnDrawButtonBorder(*dc, Rect(option->rect), state);
        }
    }
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (item == nullptr)
        return;
    QPalette palette = item->palette;
    palette.setColor(QPalette::ButtonText, ToQColor(vm.BarTextColor()));
    drawItemText(painter, item->rect, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextDontClip | Qt::TextSingleLine,
                 palette, item->state & State_Enabled, item->text, QPalette::ButtonText);
}

void KitStyle::DrawDockTitle(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* title = qstyleoption_cast<const QStyleOptionDockWidget*>(option);
    const auto* dock = qobject_cast<const QDockWidget*>(widget);
    const QWidget* focus = QApplication::focusWidget();
    const bool active = dock != nullptr && focus != nullptr && dock->isAncestorOf(focus);
    RoleDC dc(painter);
    const COLORREF text = VisualManager::Instance().OnFillPaneCaption(*dc, const_cast<QWidget*>(widget),
                                                                      Rect(option->rect), active);
    if (title == nullptr || title->title.isEmpty())
        return;
    RECT box = Rect(option->rect.adjusted(4, 0, -4, 0));
    (*dc).SetBkMode(TRANSPARENT);
    (*dc).SetTextColor(text);
    (*dc).DrawText(text::FromQString(title->title), box, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void KitStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                  const QWidget* widget) const
{
    if (control == CC_ScrollBar && DrawScrollBar(option, painter))
        return;
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    VisualManager& vm = VisualManager::Instance();
    if (control == CC_ToolButton) {
        const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
        if (button != nullptr && (button->features & QStyleOptionToolButton::MenuButtonPopup)) {
            RoleDC dc(painter);
            const QRect arrow = subControlRect(control, option, SC_ToolButtonMenu, widget);
            vm.OnDrawMenuButtonSplitLine(*dc, Rect(arrow), true);
        }
    } else if (control == CC_ComboBox) {
        RoleDC dc(painter);
        const QRect arrow = subControlRect(control, option, SC_ComboBoxArrow, widget);
        const bool pressed = (option->state & State_Sunken) != 0;
        vm.OnDrawComboDropButton(*dc, Rect(arrow), pressed, (option->state & State_MouseOver) != 0);
    }
}

bool KitStyle::DrawScrollBar(const QStyleOptionComplex* option, QPainter* painter) const
{
    VisualManager& vm = VisualManager::Instance();
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (bar == nullptr || !vm.OwnerDrawnScrollBars())
        return false;
    const bool horizontal = bar->orientation == Qt::Horizontal;
    RoleDC dc(painter);
    auto rectOf = [&](SubControl part) { return Rect(subControlRect(CC_ScrollBar, option, part, nullptr)); };
    vm.OnScrollBarTrack(*dc, rectOf(SC_ScrollBarGroove), {horizontal, ScrollPartState::Normal, true});
    vm.OnScrollBarArrow(*dc, rectOf(SC_ScrollBarSubLine), {horizontal, PartState(option, SC_ScrollBarSubLine), true});
    vm.OnScrollBarArrow(*dc, rectOf(SC_ScrollBarAddLine), {horizontal, PartState(option, SC_ScrollBarAddLine), false});
    if (bar->maximum > bar->minimum)
        vm.OnScrollBarThumb(*dc, rectOf(SC_ScrollBarSlider), {horizontal, PartState(option, SC_ScrollBarSlider), true});
    return true;
}

} // namespace ui
