#include "plugins/modules/codecs/png/PngReader.h"

#include <cstring>

namespace codecs {

namespace {

void Quiet(png_structp, png_const_charp) {}

// Reads the header and the chunks before the image data.
void ReadInfo(PngReader& reader)
{
    PNG_CALL(reader);
    png_read_info(reader.png, reader.info);
}

} // namespace

PngReader::PngReader(std::span<const std::uint8_t> data) : data_(data)
{
    Require(IsPng(data), CodecStatus::NotThisFormat);
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, OnError, Quiet);
    Require(png != nullptr, CodecStatus::OutOfMemory);
    info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        throw CodecError(CodecStatus::OutOfMemory);
    }
    png_set_read_fn(png, this, Read);
    // A forged size must not make libpng allocate beyond what a real photograph needs.
    png_set_user_limits(png, 1u << 16, 1u << 16);
    png_set_chunk_malloc_max(png, 64u << 20);
    try {
        ReadInfo(*this);
    } catch (...) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw;
    }
}

PngReader::~PngReader()
{
    png_destroy_read_struct(&png, &info, nullptr);
}

void PngReader::Read(png_structp png, png_bytep into, png_size_t length)
{
    auto* reader = static_cast<PngReader*>(png_get_io_ptr(png));
    if (length > reader->data_.size() - reader->position_) {
        reader->status = CodecStatus::Truncated;
        png_error(png, "truncated");
    }
    std::memcpy(into, reader->data_.data() + reader->position_, length);
    reader->position_ += length;
}

void PngReader::OnError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

} // namespace codecs
