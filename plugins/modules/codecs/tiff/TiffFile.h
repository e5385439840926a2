#pragma once
// A libtiff handle over bytes in memory, with error and warning handlers of
// its own (the process-wide handlers stay untouched) and a cap on the memory
// any one allocation of the library may take.

#include <cstdint>
#include <span>
#include <tiffio.h>

namespace codecs {

class TiffFile {
public:
    // Throws CodecError(Corrupt) when libtiff cannot open the bytes.
    explicit TiffFile(std::span<const std::uint8_t> data);
    ~TiffFile();
    TiffFile(const TiffFile&) = delete;
    TiffFile& operator=(const TiffFile&) = delete;

    TIFF* Handle() const { return tiff_; }

private:
    static tmsize_t Read(thandle_t self, void* into, tmsize_t size);
    static toff_t Seek(thandle_t self, toff_t offset, int whence);
    static toff_t Size(thandle_t self);

    std::span<const std::uint8_t> data_;
    std::uint64_t position_ = 0;
    TIFF* tiff_ = nullptr;
};

} // namespace codecs
