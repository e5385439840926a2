#pragma once
// A file in memory for libtiff: read from the caller's bytes, or written into
// bytes of its own (libtiff seeks back to patch directories, so writes may
// land anywhere). Handles opened on it send errors and warnings to handlers
// of their own, never to the process-wide ones the host may use.

#include <cstdint>
#include <span>
#include <tiffio.h>
#include <vector>

namespace codecs {

class TiffMemory {
public:
    // A file to read; the bytes must outlive every handle.
    explicit TiffMemory(std::span<const std::uint8_t> data) : view_(data) {}
    // An empty file to write.
    TiffMemory() = default;
    TiffMemory(const TiffMemory&) = delete;
    TiffMemory& operator=(const TiffMemory&) = delete;

    // A libtiff handle on this memory, or null; `mode` as TIFFOpen takes it.
    TIFF* Open(const char* mode);
    std::vector<std::uint8_t> TakeWritten() { return std::move(written_); }

private:
    static tmsize_t Read(thandle_t self, void* into, tmsize_t size);
    static tmsize_t Write(thandle_t self, void* from, tmsize_t size);
    static toff_t Seek(thandle_t self, toff_t offset, int whence);
    static toff_t Size(thandle_t self);

    std::span<const std::uint8_t> view_;
    std::vector<std::uint8_t> written_;
    std::uint64_t position_ = 0;
};

} // namespace codecs
