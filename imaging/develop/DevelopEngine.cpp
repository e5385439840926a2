#include "imaging/develop/DevelopEngine.h"

#include <atomic>

namespace {
std::atomic<const CDevelopProcessor*> g_processor{nullptr};
}

const CDevelopProcessor* GetDevelopProcessor() noexcept
{
    return g_processor.load(std::memory_order_acquire);
}

void SetDevelopProcessor(const CDevelopProcessor* processor) noexcept
{
    g_processor.store(processor, std::memory_order_release);
}
