#pragma once
// Controls that dialog templates name by class: the standard classes and the
// program's own ones registered by name ("CurveControl", "AngleControl", ...).

#include "platform/ui/res/Templates.h"

#include <functional>
#include <string>

class QRect;
class QWidget;

namespace ui {

using WidgetFactory = std::function<QWidget*(QWidget* parent, const DialogItemTemplate& item)>;

// Later registrations of a name replace earlier ones.
void RegisterWindowClass(const std::u16string& className, WidgetFactory factory);

// The widget for a template item; null for a class nobody registered.
QWidget* MakeControl(const DialogItemTemplate& item, QWidget* parent);

// Puts a template control on its form's rectangle (pixels), read as its class
// reads it: a combo box's rectangle reaches down to the bottom of its dropped
// list, while the box itself keeps the height of a closed box.
void PlaceControl(QWidget& control, const QRect& formRect);

} // namespace ui
