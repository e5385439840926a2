#pragma once
// Pixel memory of every bitmap. Linux seldom refuses an allocation, so the
// imaging core keeps its own budget: a request that would pass it fails like a
// real shortage, which keeps the out-of-memory paths (band fallback,
// allocation-failed flag, failure report) reachable. Blocks are 16-byte
// aligned so that vector code can process whole rows.

#include <cstdint>

class PixelMemory {
public:
    // A 16-byte aligned block charged to the budget, or null when the budget,
    // the largest-block limit or the system refuses it.
    static void* Allocate(std::uint64_t bytes) noexcept;
    // Returns a block from Allocate (null is ignored).
    static void Free(void* block) noexcept;

    // Total bytes that live blocks may take; until set, the memory the system
    // reports as available when the first block is asked for.
    static void SetBudget(std::uint64_t bytes) noexcept;
    static std::uint64_t GetBudget() noexcept;
    static std::uint64_t GetInUse() noexcept;
    // Largest single block that can be had (0: no limit). Stands in for a
    // fragmented address space, where a big picture only fits in bands.
    static void SetLargestBlock(std::uint64_t bytes) noexcept;
    // MemAvailable of /proc/meminfo, or the physical memory when that is missing.
    static std::uint64_t AvailableSystemMemory() noexcept;
};
