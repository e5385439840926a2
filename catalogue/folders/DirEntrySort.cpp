#include "catalogue/folders/DirEntrySort.h"

#include <atomic>

namespace {
std::atomic<DirEntryComparison> g_comparison{nullptr};
}

void SetDirEntryComparison(DirEntryComparison comparison) noexcept
{
    g_comparison.store(comparison, std::memory_order_release);
}

DirEntryComparison GetDirEntryComparison() noexcept
{
    return g_comparison.load(std::memory_order_acquire);
}
