#pragma once
// A notification that the other frames of a window set apply too. Each frame
// receives its own copy, made with Clone; the word after the kind marks a
// copy that was forwarded from another frame.

#include "core/observer/UpdateType.h"

#include <memory>

class CrossModeUpdate : public UpdateType {
public:
    explicit CrossModeUpdate(DWORD kind = 0) noexcept : UpdateType(kind) {}

    // A heap copy with the same kind and payload, not marked as forwarded.
    virtual std::unique_ptr<CrossModeUpdate> Clone() const = 0;

    DWORD GetForwarded() const noexcept { return m_forwarded; }
    void SetForwarded(DWORD forwarded) noexcept { m_forwarded = forwarded; }

private:
    DWORD m_forwarded = 0;
};
