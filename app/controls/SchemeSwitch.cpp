#include "app/controls/SchemeSwitch.h"

#include "app/controls/ColorSchemes.h"
#include "platform/ui/visual/VisualManager.h"

#include <QApplication>
#include <QWidget>

namespace controls {

void ApplyColorScheme(int scheme)
{
    SetColorScheme(scheme);
    ui::VisualManager::Instance().OnUpdateSystemColors();
    if (qApp == nullptr)
        return;
    for (QWidget* widget : QApplication::allWidgets())
        widget->update();
}

} // namespace controls
