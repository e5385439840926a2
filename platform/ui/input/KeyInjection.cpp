#include "platform/ui/input/KeyInjection.h"

#include "platform/ui/wnd/VirtualKeys.h"
#include "platform/ui/wnd/Wnd.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace ui {
namespace {

// The character a plain press of the key types: digits and upper-case letters
// name their characters, letters type lower case without Shift.
QString TypedText(UINT vk)
{
    if (vk >= '0' && vk <= '9')
        return QString(QChar(static_cast<char16_t>(vk)));
    if (vk >= 'A' && vk <= 'Z')
        return QString(QChar(static_cast<char16_t>(vk - 'A' + 'a')));
    if (vk == 0x20)
        return QStringLiteral(" ");
    return {};
}

} // namespace

BOOL PostKeyPress(Wnd& target, UINT vk)
{
    QWidget* widget = target.Widget();
    const int key = QtKeyFromVirtualKey(vk);
    if (widget == nullptr || key == 0)
        return FALSE;
    const QString text = TypedText(vk);
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
    return TRUE;
}

} // namespace ui
