#pragma once
// The notification-area icon. Clicks reach the owner window as the callback
// message it chose, with wParam = the icon's id and lParam = the mouse message
// (WM_LBUTTONDOWN for a click, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN for the context
// request, WM_MBUTTONDOWN), so the owner's tray handler reads as it was written.
// The desktop re-announcing its tray is handled underneath.

#include "platform/types/WinTypes.h"
#include "platform/ui/wnd/Hwnd.h"

#include <QIcon>
#include <QSystemTrayIcon>

#include <memory>
#include <string_view>

namespace ui {

class Wnd;

// The mouse message a tray activation stands for; 0 for none.
LPARAM TrayMouseMessage(QSystemTrayIcon::ActivationReason reason);

class TrayIcon {
public:
    TrayIcon(Wnd& owner, UINT iconId, UINT callbackMessage);
    ~TrayIcon();
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    void SetIcon(const QIcon& icon);
    void SetTip(std::u16string_view tip);
    void Show();
    void Hide();
    // False where the desktop has no notification area (then nothing is shown).
    static bool Available();

    QSystemTrayIcon& Icon() { return *m_icon; }

private:
    std::unique_ptr<QSystemTrayIcon> m_icon;
};

} // namespace ui
