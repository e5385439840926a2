#include "plugins/modules/codecs/tiff/TiffMemory.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace codecs {

namespace {

// No single allocation of libtiff may ask for more, whatever a header claims.
constexpr tmsize_t MaxSingleAllocation = tmsize_t(1) << 30;

int Silent(TIFF*, void*, const char*, const char*, va_list)
{
    return 1; // handled: nothing reaches standard error
}

int NoClose(thandle_t)
{
    return 0;
}

int NoMap(thandle_t, void**, toff_t*)
{
    return 0;
}

void NoUnmap(thandle_t, void*, toff_t) {}

} // namespace

TIFF* TiffMemory::Open(const char* mode)
{
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (options == nullptr)
        return nullptr;
    TIFFOpenOptionsSetErrorHandlerExtR(options, Silent, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, Silent, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, MaxSingleAllocation);
    TIFF* tiff = TIFFClientOpenExt("memory", mode, this, Read, Write, Seek, NoClose, Size, NoMap, NoUnmap, options);
    TIFFOpenOptionsFree(options);
    return tiff;
}

tmsize_t TiffMemory::Read(thandle_t self, void* into, tmsize_t size)
{
    auto* memory = static_cast<TiffMemory*>(self);
    const std::span<const std::uint8_t> bytes = memory->written_.empty() ? memory->view_ : memory->written_;
    const std::uint64_t left = memory->position_ < bytes.size() ? bytes.size() - memory->position_ : 0;
    const std::uint64_t count = std::min<std::uint64_t>(left, std::uint64_t(size));
    std::memcpy(into, bytes.data() + memory->position_, count);
    memory->position_ += count;
    return tmsize_t(count);
}

tmsize_t TiffMemory::Write(thandle_t self, void* from, tmsize_t size)
{
    auto* memory = static_cast<TiffMemory*>(self);
    if (!memory->view_.empty())
        return -1; // a file opened for reading stays as it is
    if (memory->position_ + std::uint64_t(size) > memory->written_.size())
        memory->written_.resize(memory->position_ + std::uint64_t(size));
    std::memcpy(memory->written_.data() + memory->position_, from, std::size_t(size));
    memory->position_ += std::uint64_t(size);
    return size;
}

toff_t TiffMemory::Seek(thandle_t self, toff_t offset, int whence)
{
    auto* memory = static_cast<TiffMemory*>(self);
    const std::uint64_t base = whence == SEEK_CUR ? memory->position_ : whence == SEEK_END ? Size(self) : 0;
    memory->position_ = base + offset;
    return memory->position_;
}

toff_t TiffMemory::Size(thandle_t self)
{
    auto* memory = static_cast<TiffMemory*>(self);
    return memory->written_.empty() ? memory->view_.size() : memory->written_.size();
}

} // namespace codecs
