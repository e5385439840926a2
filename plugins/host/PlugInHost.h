#pragma once
// What a plug-in object needs of the manager that owns it: the host record, the
// unattended flag, the quarantine list, persisting state and reporting crashes.

#include "plugins/host/contract/AplHostRecord.h"

#include <cstdint>

namespace plugins {

class PlugIn;
class PlugInQuarantine;

class PlugInHost {
public:
    virtual ~PlugInHost() = default;
    virtual const APL_HostRecord& HostRecord() const = 0;
    virtual bool IsUnattended() const = 0;
    virtual PlugInQuarantine& Quarantine() = 0;
    // Lets every plug-in of the kinds in `mask` write its cached information.
    virtual void SaveCachedInfoOfKinds(std::uint32_t mask) = 0;
    // A crash that the plug-in asked to report: a dialog, or a trace when quiet.
    virtual void ReportCrash(PlugIn& plugIn) = 0;
};

} // namespace plugins
