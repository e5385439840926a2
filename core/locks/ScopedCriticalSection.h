#pragma once
// Holds a critical section for a scope; a null section holds nothing, so
// callers whose lock is optional need no second code path.

#include "platform/sync/CriticalSection.h"

class ScopedCriticalSection {
public:
    explicit ScopedCriticalSection(CRITICAL_SECTION* section) noexcept : m_section(section)
    {
        if (m_section != nullptr)
            EnterCriticalSection(m_section);
    }
    ~ScopedCriticalSection()
    {
        if (m_section != nullptr)
            LeaveCriticalSection(m_section);
    }
    ScopedCriticalSection(const ScopedCriticalSection&) = delete;
    ScopedCriticalSection& operator=(const ScopedCriticalSection&) = delete;

private:
    CRITICAL_SECTION* m_section;
};
