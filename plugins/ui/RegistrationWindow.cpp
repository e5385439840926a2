#include "plugins/ui/RegistrationWindow.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace plugins::ui {

RegistrationWindow::RegistrationWindow(const std::string& productName, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_folder(new QLabel(this)), m_file(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Plug-ins"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("%1 is registering its plug-ins.")
                                     .arg(QString::fromStdString(productName)),
                                 this));
    m_folder->setTextFormat(Qt::PlainText);
    layout->addWidget(m_folder);
    layout->addWidget(m_file);
}

void RegistrationWindow::ShowFile(const PlugIn& plugIn)
{
    const std::string& path = plugIn.Path();
    m_folder->setText(QString::fromStdString(path.substr(0, path.rfind('/'))));
    m_file->setText(QString::fromStdString(plugIn.FileName()));
    show();
    // Registration runs on this thread: paint now, not when the scan is over.
    repaint();
}

QString RegistrationWindow::FileName() const
{
    return m_file->text();
}

void InstallRegistrationWindow(CPlugInManager& manager, QWidget* parent)
{
    auto window = std::make_shared<QPointer<RegistrationWindow>>();
    const QPointer<QWidget> owner(parent);
    const std::string product = manager.HostRecord().productName;
    manager.SetRegistrationWindow(
        [window, owner, product](const PlugIn& plugIn) {
            if (!*window)
                *window = new RegistrationWindow(product, owner);
            (*window)->ShowFile(plugIn);
        },
        [window] { delete window->data(); });
}

} // namespace plugins::ui
