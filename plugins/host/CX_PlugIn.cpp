#include "plugins/host/CX_PlugIn.h"

namespace plugins {

CX_PlugIn::CX_PlugIn(PlugInHost& host) : PlugIn(CommandKind(), host) {}

std::int32_t CX_PlugIn::InvokeCommand(CXP_Invoke& invoke, std::uint32_t* value)
{
    invoke.services = APL_SERVICES_OFFERED;
    return Guarded<CXP_InvokeCommand_t>(kInvokeCommand, {}, [&](auto call) { return call(&invoke, value); });
}

} // namespace plugins
