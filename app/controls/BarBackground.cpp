#include "app/controls/BarBackground.h"

#include "app/controls/ColorSchemes.h"

#include <QVariant>
#include <QWidget>

namespace controls {

COLORREF BarBackOfKind(int kind, COLORREF otherwise)
{
    switch (kind) {
    case 0:
        return GetBarBack0();
    case 1:
        return GetBarBack1();
    case 2:
        return GetBarBack2();
    default:
        return otherwise;
    }
}

void SetBarOwner(QWidget* bar, const char* name, void* owner)
{
    if (bar == nullptr)
        return;
    bar->setProperty(name, owner ? QVariant::fromValue(reinterpret_cast<quintptr>(owner)) : QVariant());
}

void* BarOwner(const QWidget* bar, const char* name)
{
    if (bar == nullptr)
        return nullptr;
    const QVariant owner = bar->property(name);
    return owner.isValid() ? reinterpret_cast<void*>(owner.value<quintptr>()) : nullptr;
}

} // namespace controls
