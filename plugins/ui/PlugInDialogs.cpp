#include "plugins/ui/PlugInDialogs.h"

#include "plugins/ui/PlugInErrorDialog.h"

#include <QMessageBox>
#include <QPointer>

namespace plugins::ui {

void InstallPlugInDialogs(CPlugInManager& manager, QWidget* parent)
{
    const QPointer<QWidget> owner(parent);
    manager.SetCrashReporter([&manager, owner](PlugIn& plugIn) {
        PlugInErrorDialog dialog(manager, plugIn, owner);
        dialog.exec();
    });
    manager.Quarantine().SetConfirm([](const std::string& fileName) {
        return QMessageBox::critical(nullptr, QStringLiteral("Unrecoverable Plug-in Error"),
                                     QStringLiteral("The file %1 is corrupt and causing plug-in errors. Should this "
                                                    "file be added to the quarantine?")
                                         .arg(QString::fromStdString(fileName)),
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    });
}

} // namespace plugins::ui
