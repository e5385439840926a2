#include "plugins/ui/PlugInErrorDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace plugins::ui {

PlugInErrorDialog::PlugInErrorDialog(CPlugInManager& manager, PlugIn& plugIn, QWidget* parent)
    : QDialog(parent), m_manager(manager), m_plugIn(plugIn),
      m_keepOff(new QCheckBox(QStringLiteral("Keep it switched off when the program starts again"), this))
{
    setWindowTitle(QStringLiteral("Plug-in error"));
    auto* path = new QLabel(QString::fromStdString(plugIn.Path()), this);
    path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* text = new QLabel(QStringLiteral("This plug-in failed inside %1. Switch it off?")
                                .arg(QString::fromLatin1(manager.HostRecord().productName)),
                            this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(path);
    layout->addWidget(text);
    layout->addWidget(m_keepOff);
    layout->addWidget(buttons);
}

void PlugInErrorDialog::accept()
{
    m_plugIn.SetUsable(false);
    m_plugIn.Unload();
    if (m_keepOff->isChecked())
        m_manager.SaveCachedInfoOfKinds(0xFFFFFFFFu);
    QDialog::accept();
}

} // namespace plugins::ui
