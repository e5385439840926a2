#pragma once
// A small window that names each plug-in file while registration has to load
// it, so that a slow start shows what it is doing. Quiet programs never show it.

#include "plugins/host/PlugInManager.h"

#include <QWidget>

class QLabel;

namespace plugins::ui {

class RegistrationWindow final : public QWidget {
public:
    RegistrationWindow(const std::string& productName, QWidget* parent = nullptr);
    void ShowFile(const PlugIn& plugIn);
    QString FileName() const;

private:
    QLabel* m_folder;
    QLabel* m_file;
};

// Lets the manager show the window; it is made on first use and goes when the
// manager closes it.
void InstallRegistrationWindow(CPlugInManager& manager, QWidget* parent);

} // namespace plugins::ui
