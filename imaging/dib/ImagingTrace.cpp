#include "imaging/dib/ImagingTrace.h"

#include "platform/diag/DebugOutput.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

namespace {

std::mutex& SinkMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::function<void(std::string_view)>& Sink()
{
    static std::function<void(std::string_view)> sink;
    return sink;
}

} // namespace

void ImagingTrace(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0)
        std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);

    std::lock_guard lock(SinkMutex());
    if (Sink())
        Sink()(text);
    else
        OutputDebugStringA(text.c_str());
}

void SetImagingTraceSink(std::function<void(std::string_view)> sink)
{
    std::lock_guard lock(SinkMutex());
    Sink() = std::move(sink);
}
