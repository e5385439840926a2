#pragma once
// Base of every notification object. The sender owns it (usually on its own
// stack) and it lives only for the notification call; subclasses, named ...UT,
// carry the payload of their kind.

#include "platform/types/WinTypes.h"

class UpdateType {
public:
    explicit UpdateType(DWORD kind = 0) noexcept : m_kind(kind) {}
    virtual ~UpdateType() = default;

    DWORD GetKind() const noexcept { return m_kind; }

private:
    DWORD m_kind;
};
