#pragma once
// One engine object per catalogue connection: its settings, the last error and
// the named calculations its expressions may call.

#include "platform/xbase/Calculations.h"

#include <cstddef>
#include <string>

namespace xb {

// The engine's description of a result code, for messages and logs.
std::string ErrorText(int code);

enum class OpenMode { Shared, ReadOnly, Exclusive };

class Engine {
public:
    OpenMode mode = OpenMode::Shared;
    int lockWaitMs = 10'000;
    bool autoRebuild = true;   // rebuild missing, foreign or damaged indexes when the open allows it
    // Keys a bulk index build holds in memory over all its tags; beyond it
    // sorted runs go to temporary files and are merged.
    std::size_t indexBuildMemoryKeys = 1'000'000;
    // Set when an index was found damaged and could not be rebuilt at once; the
    // owner keeps it so that the next connect rebuilds.
    bool rebuildIndexes = false;
    // When set, every failure is also appended to this file as a line
    // "<code> <text>" (the catalogue's "C4.log"); empty: no log.
    std::string logFile;

    // The process-wide index page cache, in KiB as the catalogue's setting
    // gives it; 0, the setting's default, keeps the default size.
    static void SetCacheSizeKiB(std::size_t kib);

    Calculations& calculations() noexcept { return calcs_; }
    const Calculations& calculations() const noexcept { return calcs_; }

    int errorCode() const noexcept { return errorCode_; }
    const std::string& errorText() const noexcept { return errorText_; }
    void setError(int code, std::string text);
    void clearError() {
        errorCode_ = 0;
        errorText_.clear();
    }

private:
    Calculations calcs_;
    int errorCode_ = 0;
    std::string errorText_;
};

} // namespace xb
