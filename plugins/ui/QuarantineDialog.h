#pragma once
// The quarantine list as the user manages it: the files no decoder is asked to
// open, removable one by one, and whether the list is used at all. OK writes
// the list; Cancel writes nothing.

#include "plugins/host/PlugInQuarantine.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QTreeWidget;

namespace plugins::ui {

class QuarantineDialog final : public QDialog {
public:
    explicit QuarantineDialog(PlugInQuarantine& quarantine, QWidget* parent = nullptr);
    QTreeWidget* List() const { return m_list; }
    QPushButton* RemoveButton() const { return m_remove; }
    QCheckBox* Enabled() const { return m_enabled; }
    void accept() override;

private:
    void RemoveSelected();

    PlugInQuarantine& m_quarantine;
    QTreeWidget* m_list;
    QPushButton* m_remove;
    QCheckBox* m_enabled;
};

} // namespace plugins::ui
