#pragma once
// The program's hidden main window: never shown, it outlives every frame, so
// the program runs while no frame is open and ends when this window goes. It
// takes the command lines that later starts of the program forward.

#include "platform/ui/wnd/Wnd.h"

#include <functional>
#include <string>

namespace app {

class TrayWnd : public ui::Wnd {
public:
    using CommandSink = std::function<void(const std::u16string& text)>;

    explicit TrayWnd(CommandSink sink) : m_sink(std::move(sink)) {}

    // The window titled "Vantix-Tray", hidden.
    bool CreateHidden();

protected:
    LRESULT WindowProc(ui::Msg& msg) override;

private:
    CommandSink m_sink;
};

} // namespace app
