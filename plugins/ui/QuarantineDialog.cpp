#include "plugins/ui/QuarantineDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace plugins::ui {

namespace {

constexpr int kPathRole = Qt::UserRole;

} // namespace

QuarantineDialog::QuarantineDialog(PlugInQuarantine& quarantine, QWidget* parent)
    : QDialog(parent), m_quarantine(quarantine), m_list(new QTreeWidget(this)),
      m_remove(new QPushButton(QStringLiteral("Remove"), this)),
      m_enabled(new QCheckBox(QStringLiteral("Keep quarantined files away from the plug-ins"), this))
{
    setWindowTitle(QStringLiteral("Quarantine"));
    m_quarantine.Reload();
    m_list->setHeaderLabels({QStringLiteral("File"), QStringLiteral("Folder")});
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (const std::string& path : m_quarantine.Files()) {
        const std::size_t slash = path.rfind('/');
        auto* item = new QTreeWidgetItem(m_list, {QString::fromStdString(path.substr(slash + 1)),
                                                  QString::fromStdString(path.substr(0, slash))});
        item->setData(0, kPathRole, QString::fromStdString(path));
    }
    m_enabled->setChecked(m_quarantine.IsEnabled());
    m_remove->setEnabled(false);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this,
            [this] { m_remove->setEnabled(!m_list->selectedItems().isEmpty()); });
    connect(m_remove, &QPushButton::clicked, this, [this] { RemoveSelected(); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_remove);
    layout->addWidget(m_enabled);
    layout->addWidget(buttons);
}

void QuarantineDialog::RemoveSelected()
{
    qDeleteAll(m_list->selectedItems());
}

void QuarantineDialog::accept()
{
    std::vector<std::string> files;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row)
        files.push_back(m_list->topLevelItem(row)->data(0, kPathRole).toString().toStdString());
    m_quarantine.Store(files, m_enabled->isChecked());
    QDialog::accept();
}

} // namespace plugins::ui
