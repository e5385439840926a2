#include "plugins/modules/codecs/tiff/TiffFile.h"

#include "plugins/modules/codecs/CodecError.h"

#include <cstdio>
#include <cstring>

namespace codecs {

namespace {

constexpr tmsize_t MaxSingleAllocation = tmsize_t(1) << 30;

int Silent(TIFF*, void*, const char*, const char*, va_list)
{
    return 1; // handled: nothing reaches standard error
}

tmsize_t NoWrite(thandle_t, void*, tmsize_t)
{
    return -1;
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

TiffFile::TiffFile(std::span<const std::uint8_t> data) : data_(data)
{
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    Require(options != nullptr, CodecStatus::OutOfMemory);
    TIFFOpenOptionsSetErrorHandlerExtR(options, Silent, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, Silent, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, MaxSingleAllocation);
    tiff_ = TIFFClientOpenExt("memory", "rm", this, Read, NoWrite, Seek, NoClose, Size, NoMap, NoUnmap, options);
    TIFFOpenOptionsFree(options);
    Require(tiff_ != nullptr, CodecStatus::Corrupt);
}

TiffFile::~TiffFile()
{
    TIFFClose(tiff_);
}

tmsize_t TiffFile::Read(thandle_t self, void* into, tmsize_t size)
{
    auto* file = static_cast<TiffFile*>(self);
    const std::uint64_t left = file->position_ < file->data_.size() ? file->data_.size() - file->position_ : 0;
    const std::uint64_t count = std::min<std::uint64_t>(left, std::uint64_t(size));
    std::memcpy(into, file->data_.data() + file->position_, count);
    file->position_ += count;
    return tmsize_t(count);
}

toff_t TiffFile::Seek(thandle_t self, toff_t offset, int whence)
{
    auto* file = static_cast<TiffFile*>(self);
    const std::uint64_t base = whence == SEEK_CUR ? file->position_ : whence == SEEK_END ? file->data_.size() : 0;
    file->position_ = base + offset;
    return file->position_;
}

toff_t TiffFile::Size(thandle_t self)
{
    return static_cast<TiffFile*>(self)->data_.size();
}

} // namespace codecs
