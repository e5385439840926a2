#include "platform/ui/shell/TrayIcon.h"

#include "platform/text/Utf.h"
#include "platform/ui/msgids.h"
#include "platform/ui/wnd/MessageQueue.h"
#include "platform/ui/wnd/Wnd.h"

namespace ui {

LPARAM TrayMouseMessage(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger: return WM_LBUTTONDOWN;
    case QSystemTrayIcon::DoubleClick: return WM_LBUTTONDBLCLK;
    case QSystemTrayIcon::Context: return WM_RBUTTONDOWN;
    case QSystemTrayIcon::MiddleClick: return WM_MBUTTONDOWN;
    default: return 0;
    }
}

TrayIcon::TrayIcon(Wnd& owner, UINT iconId, UINT callbackMessage) : m_icon(std::make_unique<QSystemTrayIcon>())
{
    // Posted by handle: the owner may be gone by the time the click is read.
    const Hwnd target = owner.GetSafeHwnd();
    QObject::connect(m_icon.get(), &QSystemTrayIcon::activated, m_icon.get(),
                     [target, iconId, callbackMessage](QSystemTrayIcon::ActivationReason reason) {
                         if (const LPARAM mouse = TrayMouseMessage(reason))
                             PostMessage(target, callbackMessage, iconId, mouse);
                     });
}

TrayIcon::~TrayIcon() = default;

void TrayIcon::SetIcon(const QIcon& icon) { m_icon->setIcon(icon); }
void TrayIcon::SetTip(std::u16string_view tip) { m_icon->setToolTip(text::ToQString(tip)); }
void TrayIcon::Show() { m_icon->show(); }
void TrayIcon::Hide() { m_icon->hide(); }
bool TrayIcon::Available() { return QSystemTrayIcon::isSystemTrayAvailable(); }

} // namespace ui
