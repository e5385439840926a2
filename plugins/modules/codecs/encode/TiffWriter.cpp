#include "plugins/modules/codecs/encode/TiffWriter.h"

#include "plugins/modules/codecs/CodecError.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace codecs {

namespace {

int Silent(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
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

// The file in memory; libtiff seeks back to patch directories, so writes may land anywhere.
struct TiffWriter::Memory {
    std::vector<std::uint8_t> bytes;
    std::uint64_t position = 0;
    TIFF* tiff = nullptr;

    static tmsize_t Read(thandle_t self, void* into, tmsize_t size)
    {
        auto* memory = static_cast<Memory*>(self);
        const std::uint64_t left = memory->position < memory->bytes.size() ? memory->bytes.size() - memory->position : 0;
        const std::uint64_t count = std::min<std::uint64_t>(left, std::uint64_t(size));
        std::memcpy(into, memory->bytes.data() + memory->position, count);
        memory->position += count;
        return tmsize_t(count);
    }
    static tmsize_t Write(thandle_t self, void* from, tmsize_t size)
    {
        auto* memory = static_cast<Memory*>(self);
        if (memory->position + std::uint64_t(size) > memory->bytes.size())
            memory->bytes.resize(memory->position + std::uint64_t(size));
        std::memcpy(memory->bytes.data() + memory->position, from, std::size_t(size));
        memory->position += std::uint64_t(size);
        return size;
    }
    static toff_t Seek(thandle_t self, toff_t offset, int whence)
    {
        auto* memory = static_cast<Memory*>(self);
        const std::uint64_t base = whence == SEEK_CUR ? memory->position : whence == SEEK_END ? memory->bytes.size() : 0;
        memory->position = base + offset;
        return memory->position;
    }
    static toff_t Size(thandle_t self) { return static_cast<Memory*>(self)->bytes.size(); }
};

TiffWriter::TiffWriter() : memory_(std::make_unique<Memory>())
{
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    Require(options != nullptr, CodecStatus::OutOfMemory);
    TIFFOpenOptionsSetErrorHandlerExtR(options, Silent, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, Silent, nullptr);
    memory_->tiff = TIFFClientOpenExt("memory", "w", memory_.get(), Memory::Read, Memory::Write, Memory::Seek, NoClose,
                                      Memory::Size, NoMap, NoUnmap, options);
    TIFFOpenOptionsFree(options);
    Require(memory_->tiff != nullptr, CodecStatus::OutOfMemory);
}

TiffWriter::~TiffWriter()
{
    if (memory_->tiff != nullptr)
        TIFFClose(memory_->tiff);
}

namespace {

void SetLayout(TIFF* tiff, const EncodeSource& source)
{
    const int bits = source.Bits();
    const bool colour = bits >= 24;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, std::uint32_t(source.Width()));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, std::uint32_t(source.Height()));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, std::uint16_t(colour ? 8 : bits));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, std::uint16_t(colour ? bits / 8 : 1));
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    if (bits == 32) {
        const std::uint16_t extra = EXTRASAMPLE_UNASSALPHA;
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    if (colour) {
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    } else if (source.IsGrey()) {
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    } else {
        std::vector<std::uint16_t> red(1u << bits), green(1u << bits), blue(1u << bits);
        for (std::uint32_t i = 0; i < std::min<std::uint32_t>(source.ColourCount(), 1u << bits); ++i) {
            red[i] = std::uint16_t(source.Colours()[i].rgbRed * 257);
            green[i] = std::uint16_t(source.Colours()[i].rgbGreen * 257);
            blue[i] = std::uint16_t(source.Colours()[i].rgbBlue * 257);
        }
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
        TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
    }
}

void SetCompression(TIFF* tiff, TiffCompression compression, int bits)
{
    const std::uint16_t scheme = compression == TiffCompression::Lzw       ? COMPRESSION_LZW
                                 : compression == TiffCompression::Deflate ? COMPRESSION_ADOBE_DEFLATE
                                                                           : COMPRESSION_NONE;
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, scheme);
    if (scheme != COMPRESSION_NONE && bits >= 8)
        TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
}

void SetMetadata(TIFF* tiff, const MetadataBlocks& metadata)
{
    if (!metadata.icc.empty())
        TIFFSetField(tiff, TIFFTAG_ICCPROFILE, std::uint32_t(metadata.icc.size()), metadata.icc.data());
    if (!metadata.xmp.empty())
        TIFFSetField(tiff, TIFFTAG_XMLPACKET, std::uint32_t(metadata.xmp.size()), metadata.xmp.data());
    if (!metadata.iptc.empty()) {
        const std::vector<std::uint8_t> resources = PhotoshopResourcesFromIptc(metadata.iptc);
        TIFFSetField(tiff, TIFFTAG_PHOTOSHOP, std::uint32_t(resources.size()), resources.data());
    }
}

// One row as the file stores it: RGB(A) order for colour, as it is otherwise.
void FileRow(const EncodeSource& source, std::int32_t y, std::vector<std::uint8_t>& row)
{
    const std::uint8_t* from = source.TopRow(y);
    const int bytes = source.Bits() / 8;
    if (bytes < 3) {
        std::copy_n(from, row.size(), row.begin());
        return;
    }
    for (std::int32_t x = 0; x < source.Width(); ++x) {
        const std::uint8_t* pixel = from + x * bytes;
        std::uint8_t* to = row.data() + x * bytes;
        to[0] = pixel[2], to[1] = pixel[1], to[2] = pixel[0];
        if (bytes == 4)
            to[3] = pixel[3];
    }
}

} // namespace

void TiffWriter::AddPage(const EncodeSource& source, TiffCompression compression, const MetadataBlocks& metadata)
{
    const int bits = source.Bits();
    Require(bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32, CodecStatus::Unsupported);
    Require(memory_->tiff != nullptr, CodecStatus::BadRequest);
    TIFF* tiff = memory_->tiff;
    SetLayout(tiff, source);
    SetCompression(tiff, compression, bits);
    if (pages_ == 0)
        SetMetadata(tiff, metadata);
    std::vector<std::uint8_t> row((std::size_t(source.Width()) * std::size_t(bits) + 7) / 8);
    for (std::int32_t y = 0; y < source.Height(); ++y) {
        FileRow(source, y, row);
        Require(TIFFWriteScanline(tiff, row.data(), std::uint32_t(y), 0) == 1, CodecStatus::WriteFailed);
    }
    Require(TIFFWriteDirectory(tiff) == 1, CodecStatus::WriteFailed);
    ++pages_;
}

std::vector<std::uint8_t> TiffWriter::Finish()
{
    Require(memory_->tiff != nullptr && pages_ > 0, CodecStatus::BadRequest);
    TIFFClose(memory_->tiff);
    memory_->tiff = nullptr;
    return std::move(memory_->bytes);
}

} // namespace codecs
