#include "plugins/images/Image.h"

#include <atomic>

namespace {
std::atomic<ImageFileFactory> g_factory{nullptr};
}

std::unique_ptr<Image> Image::ConstructFromFile(const CString& path, DWORD options)
{
    const ImageFileFactory factory = g_factory.load(std::memory_order_acquire);
    return factory != nullptr ? factory(path, options) : nullptr;
}

void SetImageFileFactory(ImageFileFactory factory) noexcept
{
    g_factory.store(factory, std::memory_order_release);
}
