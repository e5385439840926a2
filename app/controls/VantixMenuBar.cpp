#include "app/controls/VantixMenuBar.h"

#include "app/controls/ColorSchemes.h"
#include "platform/ui/cmd/FrameWnd.h"
#include "platform/ui/gfx/GdiConstants.h"
#include "platform/ui/msgids.h"

#include <QMenuBar>
#include <QVariant>

namespace controls {
namespace {

constexpr char OwnerProperty[] = "vantixMenuBar";
constexpr WPARAM LayoutAgain = 5;

} // namespace

VantixMenuBar::VantixMenuBar(ui::FrameWnd& frame, int menuKind) : MenuBar(frame), m_menuKind(menuKind)
{
    if (QMenuBar* bar = Bar())
        bar->setProperty(OwnerProperty, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
}

VantixMenuBar::~VantixMenuBar()
{
    if (QMenuBar* bar = Bar())
        bar->setProperty(OwnerProperty, QVariant());
}

VantixMenuBar* VantixMenuBar::FromBar(const QWidget* bar)
{
    if (bar == nullptr)
        return nullptr;
    const QVariant owner = bar->property(OwnerProperty);
    return owner.isValid() ? reinterpret_cast<VantixMenuBar*>(owner.value<quintptr>()) : nullptr;
}

COLORREF VantixMenuBar::GetBackgroundColor() const
{
    switch (m_backgroundKind) {
    case 0:
        return GetBarBack0();
    case 1:
        return GetBarBack1();
    case 2:
        return GetBarBack2();
    default:
        return ui::CLR_INVALID;
    }
}

void VantixMenuBar::SetBackgroundKind(int kind)
{
    m_backgroundKind = kind;
    if (QMenuBar* bar = Bar())
        bar->update();
}

void VantixMenuBar::SetSchemeBackground(bool on)
{
    m_schemeBackground = on;
    if (QMenuBar* bar = Bar())
        bar->update();
}

void VantixMenuBar::ShowControlBar(bool show) { ShowBar(show); }

VantixMenuAndModeBar::VantixMenuAndModeBar(ui::FrameWnd& frame, int menuKind, QWidget* modeBar)
    : VantixMenuBar(frame, menuKind), m_frame(frame)
{
    SetCornerWidget(modeBar);
}

void VantixMenuAndModeBar::EnableModeBar(bool enable)
{
    QWidget* modeBar = ModeBar();
    if (enable == m_modeBarEnabled || modeBar == nullptr)
        return;
    modeBar->setEnabled(enable);
    m_modeBarEnabled = enable;
    RECT client;
    m_frame.GetClientRect(&client);
    m_frame.PostMessage(ui::WM_SIZE, LayoutAgain,
                        ui::MAKELPARAM(static_cast<WORD>(client.right - client.left),
                                       static_cast<WORD>(client.bottom - client.top)));
}

void VantixMenuAndModeBar::ShowControlBar(bool show)
{
    VantixMenuBar::ShowControlBar(show);
    if (QWidget* modeBar = ModeBar())
        modeBar->setVisible(show);
}

} // namespace controls
