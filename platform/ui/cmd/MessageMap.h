#pragma once
// Static message maps. A class lists its handlers between UI_BEGIN_MESSAGE_MAP
// and UI_END_MESSAGE_MAP in the order its description gives them; lookups try
// the class's own table first, then its base's, so a derived class overrides an
// entry by listing the same message or command again.

#include "platform/types/WinTypes.h"
#include "platform/ui/wnd/Msg.h"

#include <type_traits>

namespace ui {

class CmdTarget;
class CmdUI;
class DC;

// What a handler entry receives; only the fields of its kind are set.
struct DispatchContext {
    Msg* msg = nullptr;
    UINT id = 0;
    void* extra = nullptr; // CmdUI* for updates, NotifyInfo* for notifications
    LRESULT result = 0;
};

struct NotifyInfo {
    NMHDR* header = nullptr;
    LRESULT* result = nullptr;
};

using MapThunk = bool (*)(CmdTarget*, DispatchContext&);

enum class EntryKind : std::uint8_t {
    End,
    Message,
    RegisteredMessage,
    Command,       // WM_COMMAND, matched on notification code and id range
    UpdateCommand, // command UI update, matched on id range
    Notify,        // WM_NOTIFY, matched on notification code and id range
    ReflectCommand,
    ReflectNotify,
};

struct MessageMapEntry {
    EntryKind kind = EntryKind::End;
    UINT message = 0;
    const UINT* registered = nullptr; // number filled in at start-up by RegisterWindowMessage
    UINT code = 0;
    UINT idFirst = 0;
    UINT idLast = 0;
    MapThunk thunk = nullptr;
};

struct MessageMap {
    const MessageMap* (*base)() = nullptr;
    const MessageMapEntry* entries = nullptr;
};

namespace detail {

template <class>
struct MemberOf;
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A...)> {
    using Class = C;
};

template <auto F>
using ClassOf = typename MemberOf<decltype(F)>::Class;

template <auto F>
bool MessageThunk(CmdTarget* t, DispatchContext& c)
{
    auto* self = static_cast<ClassOf<F>*>(t);
    if constexpr (std::is_invocable_v<decltype(F), ClassOf<F>*, Msg&>)
        c.result = (self->*F)(*c.msg);
    else
        c.result = (self->*F)(c.msg->wParam, c.msg->lParam);
    return true;
}

template <auto F>
bool TimerThunk(CmdTarget* t, DispatchContext& c)
{
    (static_cast<ClassOf<F>*>(t)->*F)(static_cast<UINT_PTR>(c.msg->wParam));
    return true;
}

// Paint and erase handlers draw through the DC the paint event made (wParam);
// an erase handler answers whether it erased. A paint sent without a DC has
// nothing to draw on and is dropped.
template <auto F>
bool PaintThunk(CmdTarget* t, DispatchContext& c)
{
    auto* dc = reinterpret_cast<DC*>(c.msg->wParam);
    if (dc == nullptr)
        return true;
    auto* self = static_cast<ClassOf<F>*>(t);
    if constexpr (std::is_void_v<decltype((self->*F)(*dc))>)
        (self->*F)(*dc);
    else
        c.result = (self->*F)(*dc);
    return true;
}

// Command handlers take nothing, or the id when they serve a range.
template <auto F>
bool CommandThunk(CmdTarget* t, DispatchContext& c)
{
    auto* self = static_cast<ClassOf<F>*>(t);
    if constexpr (std::is_invocable_v<decltype(F), ClassOf<F>*, UINT>)
        (self->*F)(c.id);
    else
        (self->*F)();
    return true;
}

template <auto F>
bool UpdateThunk(CmdTarget* t, DispatchContext& c)
{
    (static_cast<ClassOf<F>*>(t)->*F)(static_cast<CmdUI*>(c.extra));
    return true;
}

template <auto F>
bool NotifyThunk(CmdTarget* t, DispatchContext& c)
{
    auto* info = static_cast<NotifyInfo*>(c.extra);
    (static_cast<ClassOf<F>*>(t)->*F)(info->header, info->result);
    return true;
}

// The _EX form lets a child decline: FALSE passes the notification on to the parent.
template <auto F>
bool ReflectExThunk(CmdTarget* t, DispatchContext&)
{
    return (static_cast<ClassOf<F>*>(t)->*F)() != FALSE;
}

} // namespace detail
} // namespace ui

#define UI_DECLARE_MESSAGE_MAP()                               \
protected:                                                     \
    static const ::ui::MessageMap* GetThisMessageMap();        \
    const ::ui::MessageMap* GetMessageMap() const override;

#define UI_BEGIN_MESSAGE_MAP(theClass, baseClass)                                                 \
    const ::ui::MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); }       \
    const ::ui::MessageMap* theClass::GetThisMessageMap()                                         \
    {                                                                                             \
        using ThisClass = theClass;                                                               \
        using TheBaseClass = baseClass;                                                           \
        static_assert(std::is_base_of_v<TheBaseClass, ThisClass>);                                \
        static const ::ui::MessageMapEntry entries[] = {

#define UI_END_MESSAGE_MAP()                                                                      \
            ::ui::MessageMapEntry{}};                                                             \
        static const ::ui::MessageMap map{&TheBaseClass::GetThisMessageMap, entries};             \
        return &map;                                                                              \
    }

#define UI_ON_MESSAGE(msg, fn) \
    ::ui::MessageMapEntry{::ui::EntryKind::Message, (msg), nullptr, 0, 0, 0, &::ui::detail::MessageThunk<&ThisClass::fn>},
#define UI_ON_REGISTERED_MESSAGE(var, fn) \
    ::ui::MessageMapEntry{::ui::EntryKind::RegisteredMessage, 0, &(var), 0, 0, 0, &::ui::detail::MessageThunk<&ThisClass::fn>},
#define UI_ON_TIMER(fn) \
    ::ui::MessageMapEntry{::ui::EntryKind::Message, ::ui::WM_TIMER, nullptr, 0, 0, 0, &::ui::detail::TimerThunk<&ThisClass::fn>},
// void OnPaint(DC&): the DC covers the client area, clipped to the update region.
#define UI_ON_WM_PAINT() \
    ::ui::MessageMapEntry{::ui::EntryKind::Message, ::ui::WM_PAINT, nullptr, 0, 0, 0, &::ui::detail::PaintThunk<&ThisClass::OnPaint>},
// BOOL OnEraseBkgnd(DC&): TRUE when the handler erased (or wants no erasing).
#define UI_ON_WM_ERASEBKGND() \
    ::ui::MessageMapEntry{::ui::EntryKind::Message, ::ui::WM_ERASEBKGND, nullptr, 0, 0, 0, &::ui::detail::PaintThunk<&ThisClass::OnEraseBkgnd>},
#define UI_ON_COMMAND(id, fn) \
    ::ui::MessageMapEntry{::ui::EntryKind::Command, ::ui::WM_COMMAND, nullptr, 0, UINT(id), UINT(id), &::ui::detail::CommandThunk<&ThisClass::fn>},
#define UI_ON_COMMAND_RANGE(first, last, fn) \
    ::ui::MessageMapEntry{::ui::EntryKind::Command, ::ui::WM_COMMAND, nullptr, 0, UINT(first), UINT(last), &::ui::detail::CommandThunk<&ThisClass::fn>},
#define UI_ON_CONTROL(code, id, fn) \
    ::ui::MessageMapEntry{::ui::EntryKind::Command, ::ui::WM_COMMAND, nullptr, UINT(code), UINT(id), UINT(id), &::ui::detail::CommandThunk<&ThisClass::fn>},
#define UI_ON_UPDATE_COMMAND_UI(id, fn) \
    ::ui::MessageMapEntry{::ui::EntryKind::UpdateCommand, 0, nullptr, 0, UINT(id), UINT(id), &::ui::detail::UpdateThunk<&ThisClass::fn>},
#define UI_ON_UPDATE_COMMAND_UI_RANGE(first, last, fn) \
    ::ui::MessageMapEntry{::ui::EntryKind::UpdateCommand, 0, nullptr, 0, UINT(first), UINT(last), &::ui::detail::UpdateThunk<&ThisClass::fn>},
#define UI_ON_NOTIFY(code, id, fn) \
    ::ui::MessageMapEntry{::ui::EntryKind::Notify, ::ui::WM_NOTIFY, nullptr, UINT(code), UINT(id), UINT(id), &::ui::detail::NotifyThunk<&ThisClass::fn>},
#define UI_ON_CONTROL_REFLECT(code, fn) \
    ::ui::MessageMapEntry{::ui::EntryKind::ReflectCommand, 0, nullptr, UINT(code), 0, 0, &::ui::detail::CommandThunk<&ThisClass::fn>},
#define UI_ON_CONTROL_REFLECT_EX(code, fn) \
    ::ui::MessageMapEntry{::ui::EntryKind::ReflectCommand, 0, nullptr, UINT(code), 0, 0, &::ui::detail::ReflectExThunk<&ThisClass::fn>},
#define UI_ON_NOTIFY_REFLECT(code, fn) \
    ::ui::MessageMapEntry{::ui::EntryKind::ReflectNotify, 0, nullptr, UINT(code), 0, 0, &::ui::detail::NotifyThunk<&ThisClass::fn>},
