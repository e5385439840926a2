#include "app/controls/VantixMenuBar.h"

#include "app/controls/BarBackground.h"
#include "platform/ui/cmd/FrameWnd.h"
#include "platform/ui/gfx/GdiConstants.h"
#include "platform/ui/msgids.h"

#include <QMenuBar>

namespace controls {
namespace {

constexpr char OwnerProperty[] = "vantixMenuBar";
constexpr WPARAM LayoutAgain = 5;

} // namespace

VantixMenuBar::VantixMenuBar(ui::FrameWnd& frame, int menuKind) : MenuBar(frame), m_menuKind(menuKind)
{
    SetBarOwner(Bar(), OwnerProperty, this);
}

VantixMenuBar::~VantixMenuBar() { SetBarOwner(Bar(), OwnerProperty, nullptr); }

VantixMenuBar* VantixMenuBar::FromBar(const QWidget* bar)
{
    return static_cast<VantixMenuBar*>(BarOwner(bar, OwnerProperty));
}

COLORREF VantixMenuBar::GetBackgroundColor() const { return BarBackOfKind(m_backgroundKind, ui::CLR_INVALID); }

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
