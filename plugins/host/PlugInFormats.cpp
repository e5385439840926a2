#include "plugins/host/PlugInFormats.h"

#include <atomic>

namespace {
std::atomic<IPlugInFormats*> g_instance{nullptr};
}

IPlugInFormats* IPlugInFormats::GetInstance() noexcept
{
    return g_instance.load(std::memory_order_acquire);
}

void IPlugInFormats::SetInstance(IPlugInFormats* formats) noexcept
{
    g_instance.store(formats, std::memory_order_release);
}
