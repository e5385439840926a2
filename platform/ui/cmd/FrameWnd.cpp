#include "platform/ui/cmd/FrameWnd.h"

#include "platform/ui/app/Application.h"
#include "platform/ui/bars/ToolBar.h"
#include "platform/ui/cmd/ActionCmdUI.h"
#include "platform/ui/res/Res.h"

#include <QMainWindow>
#include <QMenuBar>

namespace ui {

UI_BEGIN_MESSAGE_MAP(FrameWnd, Wnd)
    UI_ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
UI_END_MESSAGE_MAP()

FrameWnd::FrameWnd() : m_commands(*this) {}

FrameWnd::~FrameWnd()
{
    // The menu's pop-ups are shown by the menu bar; take them away before either goes.
    if (QWidget* w = Widget())
        static_cast<QMainWindow*>(w)->menuBar()->clear();
    DestroyWindow();
}

QWidget* FrameWnd::CreateWidget(QWidget* parent) { return new QMainWindow(parent); }

BOOL FrameWnd::LoadFrame(UINT resourceId, DWORD style, const RECT& rc, std::u16string_view title)
{
    if (!Create(title, style, rc, nullptr, 0))
        return FALSE;
    SetMenu(Menu::Load(resourceId));
    if (auto table = AccelTable::Load(resourceId))
        m_accel = std::move(*table);
    return TRUE;
}

void FrameWnd::SetMenu(std::unique_ptr<Menu> menu)
{
    auto* main = static_cast<QMainWindow*>(Widget());
    if (main == nullptr)
        return;
    main->menuBar()->clear();
    m_menu = std::move(menu);
    if (!m_menu)
        return;
    for (int i = 0; i < m_menu->GetMenuItemCount(); ++i)
        if (Menu* sub = m_menu->GetSubMenu(i)) {
            main->menuBar()->addMenu(&sub->Native());
            QObject::connect(&sub->Native(), &QMenu::triggered, &sub->Native(), [h = GetSafeHwnd()](QAction* a) {
                if (const UINT id = ActionId(*a))
                    ui::SendMessage(h, WM_COMMAND, MAKEWPARAM(static_cast<int>(id), 0), 0);
            });
        }
    m_menu->UpdateOnShow(this);
}

BOOL FrameWnd::OnCmdMsg(UINT id, int code, void* extra, HandlerInfo* info)
{
    if (Wnd::OnCmdMsg(id, code, extra, info))
        return TRUE;
    Application* app = Application::Instance();
    return app != nullptr && app->OnCmdMsg(id, code, extra, info);
}

BOOL FrameWnd::PreTranslateMessage(Msg& msg)
{
    const WORD cmd = m_accel.Translate(msg);
    if (cmd == 0)
        return FALSE;
    SendMessage(WM_COMMAND, MAKEWPARAM(cmd, 1), 0); // high word 1: from an accelerator
    return TRUE;
}

LRESULT FrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    for (const ToolBar* bar : ToolBar::All())
        if (&bar->Frame() == this && bar->Bar() != nullptr && bar->Bar()->isVisible())
            UpdateActions(bar->Bar()->actions(), *this, true);
    return 0;
}

} // namespace ui
