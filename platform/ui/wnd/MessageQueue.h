#pragma once
// Sending and posting messages by handle, from any thread, and the hooks that
// tests use to watch the traffic.

#include "platform/types/WinTypes.h"
#include "platform/ui/wnd/Hwnd.h"
#include "platform/ui/wnd/Msg.h"
#include "platform/ui/wnd/RegisteredMessages.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string_view>

namespace ui {

// On the UI thread the handler runs at once. From another thread the call is
// queued to the UI thread and waits at most `limit` for delivery to begin,
// then for the handler to end; 0 when the window is gone or the time ran out.
// A message whose time ran out is withdrawn, never delivered: what wParam or
// lParam point to is read only while the sender waits.
LRESULT SendMessage(Hwnd h, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
LRESULT SendMessageWithin(Hwnd h, UINT message, WPARAM wParam, LPARAM lParam, std::chrono::milliseconds limit);

// Thread-safe. Messages from one thread arrive in the order they were posted.
// FALSE, with the payload freed, when the handle names no window; a window
// that dies before delivery frees the payload unread.
BOOL PostMessage(Hwnd h, UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                 std::unique_ptr<Payload> payload = nullptr);

// Runs fn on the UI thread, in order with posted messages.
void PostToUi(std::function<void()> fn);

bool IsUiThread();

struct MessageRecord {
    enum class Kind { Post, Send } kind = Kind::Post;
    Hwnd hwnd;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    bool accepted = false; // the target existed when the call was made
};
// Watches every SendMessage/PostMessage by handle; may be called on any thread.
// An empty function removes the hook.
void SetMessageHook(std::function<void(const MessageRecord&)> hook);

// Called on the UI thread when a posted message or input arrives, for the
// idle emulation; set by the application object.
void SetActivityHook(std::function<void()> hook);
void NotifyActivity();

} // namespace ui
