#include "platform/ui/shell/Beep.h"

#include <QApplication>

namespace ui {

BOOL MessageBeep(UINT)
{
    QApplication::beep();
    return TRUE;
}

} // namespace ui
