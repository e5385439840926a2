#pragma once
// Base of everything that takes commands: windows, frames, the application and
// plain objects that a frame puts into its command route.

#include "platform/ui/cmd/MessageMap.h"
#include "platform/ui/msgids.h"

namespace ui {

// Filled instead of calling the handler when a caller only asks whether one exists.
struct HandlerInfo {
    CmdTarget* target = nullptr;
    const MessageMapEntry* entry = nullptr;
};

// The code of a WM_NOTIFY on the command route carries the message in its high word.
inline constexpr int NotifyCode(UINT notifyCode) { return static_cast<int>(MAKELONG(LOWORD(notifyCode), WM_NOTIFY)); }

class CmdTarget {
public:
    CmdTarget() = default;
    CmdTarget(const CmdTarget&) = delete;
    CmdTarget& operator=(const CmdTarget&) = delete;
    virtual ~CmdTarget() = default;

    // code: CN_COMMAND or a control notification code, CN_UPDATE_COMMAND_UI with
    // extra = CmdUI*, or NotifyCode(n) with extra = NotifyInfo*. Frames override
    // this to insert further targets before or after their own map.
    virtual BOOL OnCmdMsg(UINT id, int code, void* extra, HandlerInfo* info);

protected:
    static const MessageMap* GetThisMessageMap();
    virtual const MessageMap* GetMessageMap() const;

    // First entry, derived class first, for which match(entry) holds.
    template <class Match>
    const MessageMapEntry* FindEntry(Match match) const
    {
        for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->base ? map->base() : nullptr)
            for (const MessageMapEntry* e = map->entries; e->kind != EntryKind::End; ++e)
                if (match(*e))
                    return e;
        return nullptr;
    }

    // Runs the entry as a handler of this object; false when it declined.
    bool Invoke(const MessageMapEntry& entry, DispatchContext& ctx) { return entry.thunk(this, ctx); }
};

} // namespace ui
