#include "imaging/dib/PixelMemory.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Each block starts with its size, so Free can return exactly what was charged.
constexpr std::uint64_t kPrefix = 16;
constexpr std::uint64_t kUnset = std::numeric_limits<std::uint64_t>::max();

std::atomic<std::uint64_t> g_budget{kUnset};
std::atomic<std::uint64_t> g_inUse{0};
std::atomic<std::uint64_t> g_largestBlock{0};

// Pictures of many megabytes are backed by huge pages where the system
// offers them on request: a fresh block then costs one fault per 2 MiB
// instead of one per 4 KiB when its rows are first written.
constexpr std::uint64_t kHugePage = 2u << 20;

void PreferHugePages(unsigned char* block, std::uint64_t bytes) noexcept
{
    if (bytes < 4 * kHugePage)
        return;
    const auto start = (reinterpret_cast<std::uintptr_t>(block) + kHugePage - 1) & ~std::uintptr_t(kHugePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(block) + bytes) & ~std::uintptr_t(kHugePage - 1);
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE); // advice only: failure changes nothing
}

std::uint64_t EffectiveBudget() noexcept
{
    std::uint64_t budget = g_budget.load(std::memory_order_relaxed);
    if (budget == kUnset) {
        std::uint64_t expected = kUnset;
        g_budget.compare_exchange_strong(expected, PixelMemory::AvailableSystemMemory());
        budget = g_budget.load(std::memory_order_relaxed);
    }
    return budget;
}

bool Charge(std::uint64_t bytes) noexcept
{
    const std::uint64_t budget = EffectiveBudget();
    std::uint64_t used = g_inUse.load(std::memory_order_relaxed);
    do {
        if (bytes > budget || used > budget - bytes)
            return false;
    } while (!g_inUse.compare_exchange_weak(used, used + bytes, std::memory_order_relaxed));
    return true;
}

} // namespace

void* PixelMemory::Allocate(std::uint64_t bytes) noexcept
{
    const std::uint64_t limit = g_largestBlock.load(std::memory_order_relaxed);
    if (limit != 0 && bytes > limit)
        return nullptr;
    if (bytes > std::numeric_limits<std::uint64_t>::max() / 2 || !Charge(bytes))
        return nullptr;
    const std::uint64_t total = (bytes + kPrefix + 15) & ~std::uint64_t{15};
    auto* raw = static_cast<unsigned char*>(std::aligned_alloc(16, total));
    if (!raw) {
        g_inUse.fetch_sub(bytes, std::memory_order_relaxed);
        return nullptr;
    }
    std::memcpy(raw, &bytes, sizeof bytes);
    PreferHugePages(raw, total);
    return raw + kPrefix;
}

void PixelMemory::Free(void* block) noexcept
{
    if (!block)
        return;
    auto* raw = static_cast<unsigned char*>(block) - kPrefix;
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, raw, sizeof bytes);
    g_inUse.fetch_sub(bytes, std::memory_order_relaxed);
    std::free(raw);
}

void PixelMemory::SetBudget(std::uint64_t bytes) noexcept { g_budget.store(bytes); }
std::uint64_t PixelMemory::GetBudget() noexcept { return EffectiveBudget(); }
std::uint64_t PixelMemory::GetInUse() noexcept { return g_inUse.load(); }
void PixelMemory::SetLargestBlock(std::uint64_t bytes) noexcept { g_largestBlock.store(bytes); }

std::uint64_t PixelMemory::AvailableSystemMemory() noexcept
{
    if (FILE* file = std::fopen("/proc/meminfo", "r")) {
        char line[256];
        unsigned long long kib = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, file))
            found = std::sscanf(line, "MemAvailable: %llu kB", &kib) == 1;
        std::fclose(file);
        if (found)
            return static_cast<std::uint64_t>(kib) * 1024;
    }
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    return pages > 0 && pageSize > 0 ? std::uint64_t(pages) * std::uint64_t(pageSize) : 0;
}
