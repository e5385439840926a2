#include "plugins/host/PX_PlugIn.h"

namespace plugins {

PX_PlugIn::PX_PlugIn(PlugInHost& host) : PlugIn(PaneKind(), host) {}

std::int32_t PX_PlugIn::StartPane(PXP_Start& start)
{
    start.services = APL_SERVICES_OFFERED;
    AcquireUse();
    const std::int32_t answer = Guarded<PXP_StartPane_t>(kStartPane, {}, [&](auto call) { return call(&start); });
    if (answer != 0)
        ReleaseUse();
    return answer;
}

void PX_PlugIn::ClosePane()
{
    ReleaseUse();
}

std::int32_t PX_PlugIn::PreTranslateMessage(void* pane, void* message)
{
    return Guarded<PXP_PreTranslateMessage_t>(kPreTranslateMessage, {},
                                              [&](auto call) { return call(pane, message); });
}

} // namespace plugins
