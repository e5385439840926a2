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

std::optional<DecoderFormat> FindDecoderFormat(const IPlugInFormats* formats, const CString& path)
{
    if (formats == nullptr)
        return std::nullopt;
    int index = 0;
    const std::optional<DecoderPlugIn> decoder =
        formats->FindDecoderByFormatId(formats->FormatIdFromExtension(path), &index);
    if (!decoder || index < 0 || index >= static_cast<int>(decoder->formats.size()))
        return std::nullopt;
    return DecoderFormat{decoder->flags, decoder->formats[index]};
}
