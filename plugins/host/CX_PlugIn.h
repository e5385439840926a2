#pragma once
// The command kind: commands of the plug-in menus, carried out on the selected
// entries with the host services of the command glue.

#include "plugins/host/PlugIn.h"

namespace plugins {

class CX_PlugIn : public PlugIn {
public:
    explicit CX_PlugIn(PlugInHost& host);

    // The record is zero-filled by the caller; the offered services are set here.
    std::int32_t InvokeCommand(CXP_Invoke& invoke, std::uint32_t* value);

    enum Entries { kInvokeCommand = 4 };
};

} // namespace plugins
