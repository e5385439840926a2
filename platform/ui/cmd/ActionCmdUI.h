#pragma once
// Command state applied to a QAction: menu items and toolbar buttons alike.

#include "platform/ui/cmd/CmdUI.h"

#include <QAction>

namespace ui {

class CmdTarget;

class ActionCmdUI : public CmdUI {
public:
    ActionCmdUI(UINT id, QAction& action) : CmdUI(id), m_action(action) {}

protected:
    void ApplyEnable(bool on) override { m_action.setEnabled(on); }
    void ApplyCheck(int check) override
    {
        m_action.setCheckable(true);
        m_action.setChecked(check != 0);
    }
    void ApplyText(const std::u16string& text) override;

private:
    QAction& m_action;
};

// The command id an action stands for; 0 for separators and sub-menus.
UINT ActionId(const QAction& action);
void SetActionId(QAction& action, UINT id);
// Runs the update of every action with an id against target.
void UpdateActions(const QList<QAction*>& actions, CmdTarget& target, bool disableIfNoHandler);

} // namespace ui
