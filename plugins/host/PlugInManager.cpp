#include "plugins/host/PlugInManager.h"

#include <atomic>

namespace {
std::atomic<CPlugInManager*> g_instance{nullptr};
}

CPlugInManager* CPlugInManager::GetInstance() noexcept
{
    return g_instance.load(std::memory_order_acquire);
}

void CPlugInManager::SetInstance(CPlugInManager* manager) noexcept
{
    g_instance.store(manager, std::memory_order_release);
}
