#include "plugins/ui/PlugInSettingsPage.h"

#include "platform/text/Utf.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <strings.h>

namespace plugins::ui {

namespace {

constexpr int kPlugInRole = Qt::UserRole;

QString Wide(const std::u16string& text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

bool HasFormats(const PlugInKind& kind)
{
    return kind.style == RecordStyle::Format88 || kind.style == RecordStyle::Encoder68;
}

} // namespace

PlugInSettingsPage::PlugInSettingsPage(CPlugInManager& manager, const PlugInKind& kind, QWidget* parent)
    : QWidget(parent), m_manager(manager), m_kind(kind), m_list(new QTreeWidget(this)),
      m_configure(new QPushButton(QStringLiteral("Configure..."), this)),
      m_help(new QPushButton(QStringLiteral("Help"), this)),
      m_up(new QPushButton(QStringLiteral("Move Up"), this)),
      m_down(new QPushButton(QStringLiteral("Move Down"), this)),
      m_homeFolder(new QLabel(QString::fromStdString(manager.HomeFolder()), this))
{
    QStringList headers{QStringLiteral("File"), QStringLiteral("Company"), QStringLiteral("Name")};
    if (HasFormats(kind))
        headers << QStringLiteral("Formats");
    m_list->setHeaderLabels(headers);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_configure, m_help, m_up, m_down})
        buttons->addWidget(button);
    auto* folder = new QHBoxLayout;
    auto* browse = new QPushButton(QStringLiteral("Browse..."), this);
    folder->addWidget(new QLabel(QStringLiteral("Plug-in folder:"), this));
    folder->addWidget(m_homeFolder, 1);
    folder->addWidget(browse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    layout->addLayout(folder);
    if (kind.bit == APL_KIND_DECODER) {
        m_ignoreExtension = new QCheckBox(QStringLiteral("Let decoders try files of unknown extensions"), this);
        m_ignoreExtension->setChecked(manager.GetIgnoreFileExtension());
        layout->addWidget(m_ignoreExtension);
    }

    connect(m_list, &QTreeWidget::currentItemChanged, this, [this] { UpdateButtons(); });
    connect(m_list, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
        if (PlugIn* plugIn = PlugInOf(item); plugIn && item == m_list->currentItem()) {
            plugIn->SetUsable(item->checkState(0) == Qt::Checked);
            UpdateButtons();
        }
    });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { Configure(); });
    connect(m_configure, &QPushButton::clicked, this, [this] { Configure(); });
    connect(m_help, &QPushButton::clicked, this, [this] { ShowHelp(); });
    connect(m_up, &QPushButton::clicked, this, [this] { MoveUp(); });
    connect(m_down, &QPushButton::clicked, this, [this] { MoveDown(); });
    connect(browse, &QPushButton::clicked, this, [this] { BrowseHomeFolder(); });
    Fill();
}

PlugIn* PlugInSettingsPage::PlugInOf(const QTreeWidgetItem* item) const
{
    return item ? static_cast<PlugIn*>(item->data(0, kPlugInRole).value<void*>()) : nullptr;
}

void PlugInSettingsPage::Fill()
{
    const QIcon certified = style()->standardIcon(QStyle::SP_DialogApplyButton);
    const QIcon uncertified = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (PlugIn* plugIn : m_manager.PlugInsOfKind(m_kind.bit)) {
        auto* item = new QTreeWidgetItem(m_list);
        item->setData(0, kPlugInRole, QVariant::fromValue(static_cast<void*>(plugIn)));
        // Columns 0, 2 and 3 show the plug-in's texts of the same codes.
        for (int column : {0, 2, 3})
            if (column < m_list->columnCount())
                item->setText(column, Wide(plugIn->GetInfoText(column, 260)));
        const bool isCertified = strcasecmp(plugIn->CertificationText().c_str(), "Certified") == 0;
        item->setText(1, QString::fromStdString(plugIn->CompanyText()));
        item->setIcon(1, isCertified ? certified : uncertified);
        item->setCheckState(0, plugIn->IsUsable() ? Qt::Checked : Qt::Unchecked);
    }
    for (int column = 0; column < m_list->columnCount(); ++column)
        m_list->resizeColumnToContents(column);
    m_list->setCurrentItem(m_list->topLevelItem(0));
    UpdateButtons();
}

void PlugInSettingsPage::UpdateButtons()
{
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    const PlugIn* plugIn = PlugInOf(m_list->currentItem());
    const std::uint16_t state = plugIn ? plugIn->State() : 0;
    m_configure->setEnabled((state & kStateUsable) && (state & kStateHasDialog));
    m_help->setEnabled((state & kStateUsable) && (state & kStateHasHelp));
    m_up->setEnabled(plugIn && row > 0);
    m_down->setEnabled(plugIn && row + 1 < m_list->topLevelItemCount());
}

void PlugInSettingsPage::Resort()
{
    QTreeWidgetItem* current = m_list->currentItem();
    std::vector<QTreeWidgetItem*> items;
    while (m_list->topLevelItemCount())
        items.push_back(m_list->takeTopLevelItem(0));
    std::stable_sort(items.begin(), items.end(), [this](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return PlugInOf(a)->SortsBefore(*PlugInOf(b));
    });
    for (QTreeWidgetItem* item : items)
        m_list->addTopLevelItem(item);
    m_list->setCurrentItem(current);
    m_list->scrollToItem(current);
    UpdateButtons();
}

void PlugInSettingsPage::Swap(int from, int to)
{
    PlugIn* moved = PlugInOf(m_list->topLevelItem(from));
    PlugIn* other = PlugInOf(m_list->topLevelItem(to));
    const int step = to < from ? -1 : 1;
    moved->SetOrder(static_cast<std::uint16_t>(moved->Order() + step));
    other->SetOrder(static_cast<std::uint16_t>(other->Order() - step));
    Resort();
}

void PlugInSettingsPage::MoveUp()
{
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    if (row > 0)
        Swap(row, row - 1);
}

void PlugInSettingsPage::MoveDown()
{
    const int row = m_list->indexOfTopLevelItem(m_list->currentItem());
    if (row >= 0 && row + 1 < m_list->topLevelItemCount())
        Swap(row, row + 1);
}

void PlugInSettingsPage::Configure()
{
    PlugIn* plugIn = PlugInOf(m_list->currentItem());
    if (!plugIn || !plugIn->IsUsable() || !(plugIn->State() & kStateHasDialog))
        return;
    plugIn->ShowPlugInDialog(this);
    plugIn->ReloadInfo();
    m_list->currentItem()->setText(2, Wide(plugIn->GetInfoText(2, 260)));
}

void PlugInSettingsPage::ShowHelp()
{
    PlugIn* plugIn = PlugInOf(m_list->currentItem());
    if (plugIn && plugIn->IsUsable() && (plugIn->State() & kStateHasHelp))
        plugIn->Help(this, 1, 0);
}

void PlugInSettingsPage::BrowseHomeFolder()
{
    const QString folder =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Plug-in folder"), m_homeFolder->text());
    if (folder.isEmpty())
        return;
    m_manager.SetHomeFolder(folder.toStdString());
    m_homeFolder->setText(QString::fromStdString(m_manager.HomeFolder()));
    QMessageBox::information(this, QStringLiteral("Plug-ins"),
                             QStringLiteral("The plug-in folder is shown in the plug-in dialogs. The program keeps "
                                            "loading plug-ins only from its own plug-in folder."));
}

void PlugInSettingsPage::Apply()
{
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = m_list->topLevelItem(row);
        PlugInOf(item)->SetUsable(item->checkState(0) == Qt::Checked);
    }
    m_manager.SaveCachedInfoOfKinds(m_kind.bit);
}

} // namespace plugins::ui
