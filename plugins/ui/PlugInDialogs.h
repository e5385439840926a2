#pragma once
// Lets the manager ask the user: the crash report dialog and the quarantine question.

#include "plugins/host/PlugInManager.h"

class QWidget;

namespace plugins::ui {

void InstallPlugInDialogs(CPlugInManager& manager, QWidget* parent);

} // namespace plugins::ui
