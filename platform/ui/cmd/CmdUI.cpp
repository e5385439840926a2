#include "platform/ui/cmd/CmdUI.h"

#include "platform/ui/cmd/CmdTarget.h"

namespace ui {

void CmdUI::Enable(BOOL on)
{
    m_bEnableChanged = true;
    ApplyEnable(on != FALSE);
}

void CmdUI::SetCheck(int check) { ApplyCheck(check); }
void CmdUI::SetRadio(BOOL on) { ApplyRadio(on != FALSE); }
void CmdUI::SetText(const std::u16string& text) { ApplyText(text); }

void CmdUI::DoUpdate(CmdTarget& target, bool disableIfNoHandler)
{
    m_bEnableChanged = false;
    target.OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (m_bEnableChanged || !disableIfNoHandler)
        return;
    HandlerInfo info;
    Enable(target.OnCmdMsg(m_nID, CN_COMMAND, this, &info));
}

} // namespace ui
