#include "app/startup/TrayWnd.h"

#include "app/startup/SingleInstance.h"
#include "platform/ui/wnd/Msg.h"
#include "platform/ui/wnd/Styles.h"

namespace app {

bool TrayWnd::CreateHidden()
{
    return CreateEx(0, u"Vantix-Tray", ui::WS_OVERLAPPEDWINDOW, RECT{0, 0, 0, 0}, nullptr, 0) != FALSE;
}

LRESULT TrayWnd::WindowProc(ui::Msg& msg)
{
    if (msg.message == kForwardedCommandMessage) {
        if (const auto text = msg.Take<ui::ValuePayload<std::u16string>>())
            m_sink(text->value);
        return 0;
    }
    if (msg.message == ui::WM_USER)
        return 0;
    return Wnd::WindowProc(msg);
}

} // namespace app
