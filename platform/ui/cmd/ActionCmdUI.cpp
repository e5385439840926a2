#include "platform/ui/cmd/ActionCmdUI.h"

#include "platform/text/Utf.h"

#include <QMenu>

namespace ui {

void ActionCmdUI::ApplyText(const std::u16string& text) { m_action.setText(text::ToQString(text)); }

UINT ActionId(const QAction& action) { return action.data().toUInt(); }
void SetActionId(QAction& action, UINT id) { action.setData(QVariant::fromValue(id)); }

void UpdateActions(const QList<QAction*>& actions, CmdTarget& target, bool disableIfNoHandler)
{
    for (QAction* action : actions) {
        if (const UINT id = ActionId(*action); id != 0 && !action->menu()) {
            ActionCmdUI ui(id, *action);
            ui.DoUpdate(target, disableIfNoHandler);
        }
    }
}

} // namespace ui
