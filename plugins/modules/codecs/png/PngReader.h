#pragma once
// A libpng read context over bytes in memory. libpng reports errors through
// a callback that must not return: ours records why and jumps back to the
// setjmp of the call in progress (PNG_CALL), which throws CodecError from our
// own frame, so that no exception unwinds through the library.

#include "plugins/modules/codecs/CodecError.h"

#include <cstdint>
#include <png.h>
#include <span>

namespace codecs {

class PngReader {
public:
    // Reads up to the first image data, with every chunk before it.
    explicit PngReader(std::span<const std::uint8_t> data);
    ~PngReader();
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    png_structp png = nullptr;
    png_infop info = nullptr;
    CodecStatus status = CodecStatus::Corrupt;

private:
    static void Read(png_structp png, png_bytep into, png_size_t length);
    static void OnError(png_structp png, png_const_charp message);

    std::span<const std::uint8_t> data_;
    std::size_t position_ = 0;
};

inline bool IsPng(std::span<const std::uint8_t> data)
{
    return data.size() >= 8 && png_sig_cmp(data.data(), 0, 8) == 0;
}

// Starts every function that calls into libpng with a context `reader`
// holding `png` and the CodecStatus `status` to throw.
#define PNG_CALL(reader)                         \
    if (setjmp(png_jmpbuf((reader).png)) != 0) \
    throw CodecError((reader).status)

} // namespace codecs
