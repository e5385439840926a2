#pragma once
// The cached yes/no answers of entries and assets: not yet known, yes or no.
// Threads may compute one answer at the same time; each stores the same
// value, so the cache needs no lock, only atomic reads and writes.

#include "platform/types/WinTypes.h"

#include <atomic>

class TriState {
public:
    static constexpr BYTE kUnknown = 0;
    static constexpr BYTE kYes = 1;
    static constexpr BYTE kNo = 0xFF;

    TriState() noexcept = default;
    explicit TriState(bool value) noexcept : m_value(value ? kYes : kNo) {}

    bool IsKnown() const noexcept { return Load() != kUnknown; }
    bool IsYes() const noexcept { return Load() == kYes; }
    void Set(bool value) noexcept { m_value.store(value ? kYes : kNo, std::memory_order_relaxed); }
    void Forget() noexcept { m_value.store(kUnknown, std::memory_order_relaxed); }
    BYTE Load() const noexcept { return m_value.load(std::memory_order_relaxed); }

private:
    std::atomic<BYTE> m_value{kUnknown};
};
