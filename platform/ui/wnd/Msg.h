#pragma once
// One message as handlers see it. A posted message may carry a heap object
// (`payload`) that belongs to the message: the receiver takes it with Take<T>(),
// and whatever nobody took is freed with the message, also when the target
// window died before delivery.

#include "platform/types/WinTypes.h"
#include "platform/ui/wnd/Hwnd.h"

#include <memory>
#include <utility>

namespace ui {

struct Payload {
    virtual ~Payload() = default;
};

// A payload that is just one value, e.g. the text of a forwarded command line.
template <class T>
struct ValuePayload : Payload {
    explicit ValuePayload(T v) : value(std::move(v)) {}
    T value;
};

template <class T>
std::unique_ptr<Payload> MakePayload(T value)
{
    return std::make_unique<ValuePayload<T>>(std::move(value));
}

struct Msg {
    Hwnd hwnd;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    std::unique_ptr<Payload> payload;
    POINT pt;       // cursor position in screen coordinates when the message was made
    DWORD time = 0; // milliseconds, from the input event when there was one

    // The payload as a T, moved out; null (and the payload kept) when it is something else.
    template <class T>
    std::unique_ptr<T> Take()
    {
        T* typed = dynamic_cast<T*>(payload.get());
        if (typed == nullptr)
            return nullptr;
        payload.release();
        return std::unique_ptr<T>(typed);
    }
};

// Header of a WM_NOTIFY; lParam of the message points to it (sends only).
struct NMHDR {
    Hwnd hwndFrom;
    UINT_PTR idFrom = 0;
    UINT code = 0;
};

} // namespace ui
