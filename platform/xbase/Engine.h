#pragma once
// One engine object per catalogue connection: its settings, the last error and
// the named calculations its expressions may call.

#include "platform/xbase/Calculations.h"

#include <string>

namespace xb {

enum class OpenMode { Shared, ReadOnly, Exclusive };

class Engine {
public:
    OpenMode mode = OpenMode::Shared;
    int lockWaitMs = 10'000;
    bool autoRebuild = true;   // rebuild missing, foreign or damaged indexes when the open allows it

    Calculations& calculations() noexcept { return calcs_; }
    const Calculations& calculations() const noexcept { return calcs_; }

    int errorCode() const noexcept { return errorCode_; }
    const std::string& errorText() const noexcept { return errorText_; }
    void setError(int code, std::string text) {
        errorCode_ = code;
        errorText_ = std::move(text);
    }
    void clearError() { setError(0, {}); }

private:
    Calculations calcs_;
    int errorCode_ = 0;
    std::string errorText_;
};

} // namespace xb
