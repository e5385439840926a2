#pragma once
// The pane kind: panes of the plug-in's own inside the side panes. A started
// pane runs the module's code until it is closed, so it holds the module: an
// unload asked for meanwhile (by the settings or the crash guard) waits until
// the last pane of the module is closed.

#include "plugins/host/PlugIn.h"

namespace plugins {

class PX_PlugIn : public PlugIn {
public:
    explicit PX_PlugIn(PlugInHost& host);

    // On success the pane holds the module until ClosePane.
    std::int32_t StartPane(PXP_Start& start);
    void ClosePane();
    std::int32_t PreTranslateMessage(void* pane, void* message);

    enum Entries { kStartPane = 3, kPreTranslateMessage };
};

} // namespace plugins
