#pragma once
// Some plug-ins list formats that depend on a component of the system: a media
// decoder on its media frameworks, a PostScript decoder on Ghostscript. When
// such a component came or went since the last registration of the file, what
// the cache remembers of the file is stale and the module is asked afresh.

#include "plugins/host/PlugInFileSelection.h"

#include <string>

class RegSettings;

namespace plugins {

// The frameworks the media decoder used elsewhere do not exist on this system.
inline bool IsQuickTimeInstalled() { return false; }
inline bool IsDirectX9Installed() { return false; }
bool IsGhostscriptInstalled();

// True when the cached information of `path` must be renewed; remembers the
// current states in `settings` as a side effect.
bool PlugInComponentStateChanged(RegSettings& settings, const std::string& path, const PlugInRoles& roles);

} // namespace plugins
