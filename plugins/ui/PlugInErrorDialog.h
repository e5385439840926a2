#pragma once
// Shown after a plug-in crashed and asked to be reported: OK switches the
// plug-in off, for this run or, with the check box, for later runs too.

#include "plugins/host/PlugInManager.h"

#include <QDialog>

class QCheckBox;

namespace plugins::ui {

class PlugInErrorDialog final : public QDialog {
public:
    PlugInErrorDialog(CPlugInManager& manager, PlugIn& plugIn, QWidget* parent = nullptr);
    QCheckBox* KeepOff() const { return m_keepOff; }
    void accept() override;

private:
    CPlugInManager& m_manager;
    PlugIn& m_plugIn;
    QCheckBox* m_keepOff;
};

} // namespace plugins::ui
