#include "platform/ui/cmd/CommandSet.h"

#include "platform/text/Utf.h"
#include "platform/ui/cmd/ActionCmdUI.h"
#include "platform/ui/msgids.h"
#include "platform/ui/res/Res.h"
#include "platform/ui/wnd/Wnd.h"

namespace ui {

QAction& CommandSet::Action(UINT id)
{
    auto& slot = m_actions[id];
    if (slot)
        return *slot;
    slot = std::make_unique<QAction>();
    SetActionId(*slot, id);
    const QStringList parts = text::ToQString(Res::String(id)).split(u'\n');
    slot->setStatusTip(parts.value(0));
    slot->setToolTip(parts.value(1, parts.value(0)));
    slot->setText(parts.value(1, parts.value(0)));
    const Hwnd frame = m_frame.GetSafeHwnd();
    QObject::connect(slot.get(), &QAction::triggered, slot.get(),
                     [frame, id] { SendMessage(frame, WM_COMMAND, MAKEWPARAM(static_cast<int>(id), 0), 0); });
    return *slot;
}

QList<QAction*> CommandSet::Actions() const
{
    QList<QAction*> list;
    for (const auto& [id, action] : m_actions)
        list.push_back(action.get());
    return list;
}

} // namespace ui
