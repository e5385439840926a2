#pragma once
// A top-level frame: menu bar from a menu resource, an accelerator table that
// callers may copy and replace, and the command route own map → application
// (frames insert more targets by overriding OnCmdMsg). Its toolbars (ToolBar
// objects made for it) take their command states from this route at idle.

#include "platform/ui/cmd/AccelTable.h"
#include "platform/ui/cmd/CommandSet.h"
#include "platform/ui/cmd/Menu.h"
#include "platform/ui/wnd/Wnd.h"

#include <memory>

namespace ui {

class FrameWnd : public Wnd {
public:
    FrameWnd();
    ~FrameWnd() override;

    // Creates the frame with the menu and accelerators of the resource id (either may be missing).
    BOOL LoadFrame(UINT resourceId, DWORD style, const RECT& rc, std::u16string_view title);

    void SetMenu(std::unique_ptr<Menu> menu);
    Menu* GetMenu() { return m_menu.get(); }

    const AccelTable& GetAccelTable() const { return m_accel; }
    void SetAccelTable(AccelTable table) { m_accel = std::move(table); }

    CommandSet& Commands() { return m_commands; }

    BOOL RouteCommand(UINT id) { return OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
    BOOL OnCmdMsg(UINT id, int code, void* extra, HandlerInfo* info) override;
    BOOL PreTranslateMessage(Msg& msg) override;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);
    UI_DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<Menu> m_menu;
    AccelTable m_accel;
    CommandSet m_commands;
};

} // namespace ui
