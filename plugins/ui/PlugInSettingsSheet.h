#pragma once
// The plug-in settings sheet: one page per kind asked for. The pages change the
// plug-ins at once; OK writes the changes, Cancel puts every plug-in's usable
// state and order back as they were when the sheet opened.

#include "plugins/host/PlugInManager.h"

#include <QDialog>

#include <vector>

class QTabWidget;

namespace plugins::ui {

class PlugInSettingsPage;

class PlugInSettingsSheet final : public QDialog {
public:
    // Pages in the order decoder, encoder, archive, camera, command, pane, for the kinds in `kindMask`.
    PlugInSettingsSheet(CPlugInManager& manager, std::uint32_t kindMask, QWidget* parent = nullptr);

    int PageCount() const;
    PlugInSettingsPage* Page(int index) const;

    void accept() override;
    void reject() override;

private:
    struct Snapshot {
        PlugIn* plugIn;
        bool usable;
        std::uint16_t order;
    };

    CPlugInManager& m_manager;
    QTabWidget* m_pages;
    std::vector<Snapshot> m_snapshot;
};

// Shows the sheet modally; -1 when the mask names no kind, else the sheet's result.
int ShowPlugInSettings(CPlugInManager& manager, QWidget* parent, std::uint32_t kindMask);

} // namespace plugins::ui
