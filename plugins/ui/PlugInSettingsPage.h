#pragma once
// One page of the plug-in settings sheet: the plug-ins of one kind in their
// order, each switched on or off by its check box, moved up or down, configured
// through its own dialog or asked for help; the home folder; on the decoder
// page, whether decoders may try files of extensions no decoder claims.

#include "plugins/host/PlugInManager.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace plugins::ui {

class PlugInSettingsPage final : public QWidget {
public:
    PlugInSettingsPage(CPlugInManager& manager, const PlugInKind& kind, QWidget* parent = nullptr);

    const PlugInKind& Kind() const { return m_kind; }
    QTreeWidget* List() const { return m_list; }
    QCheckBox* IgnoreFileExtension() const { return m_ignoreExtension; }

    void MoveUp();
    void MoveDown();
    void Configure();
    void ShowHelp();
    // Takes the check boxes into the plug-ins and writes the kind's cached information.
    void Apply();

private:
    PlugIn* PlugInOf(const QTreeWidgetItem* item) const;
    void Fill();
    void Resort();
    void UpdateButtons();
    void Swap(int from, int to);
    void BrowseHomeFolder();

    CPlugInManager& m_manager;
    const PlugInKind& m_kind;
    QTreeWidget* m_list;
    QPushButton* m_configure;
    QPushButton* m_help;
    QPushButton* m_up;
    QPushButton* m_down;
    QLabel* m_homeFolder;
    QCheckBox* m_ignoreExtension = nullptr;
};

} // namespace plugins::ui
