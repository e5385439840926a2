#include "platform/ui/cmd/CmdTarget.h"

namespace ui {

const MessageMap* CmdTarget::GetThisMessageMap()
{
    static const MessageMapEntry entries[] = {MessageMapEntry{}};
    static const MessageMap map{nullptr, entries};
    return &map;
}

const MessageMap* CmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CmdTarget::OnCmdMsg(UINT id, int code, void* extra, HandlerInfo* info)
{
    const bool update = code == CN_UPDATE_COMMAND_UI;
    const bool notify = !update && HIWORD(static_cast<DWORD>(code)) == WM_NOTIFY;
    const WORD subCode = LOWORD(static_cast<DWORD>(code));
    const MessageMapEntry* entry = FindEntry([&](const MessageMapEntry& e) {
        if (id < e.idFirst || id > e.idLast)
            return false;
        if (update)
            return e.kind == EntryKind::UpdateCommand;
        if (notify)
            return e.kind == EntryKind::Notify && LOWORD(e.code) == subCode;
        return e.kind == EntryKind::Command && e.code == static_cast<UINT>(code);
    });
    if (entry == nullptr)
        return FALSE;
    if (info != nullptr) {
        info->target = this;
        info->entry = entry;
        return TRUE;
    }
    DispatchContext ctx;
    ctx.id = id;
    ctx.extra = extra;
    return Invoke(*entry, ctx) ? TRUE : FALSE;
}

} // namespace ui
