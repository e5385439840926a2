#include "plugins/modules/codecs/encode/TiffWriter.h"

#include "plugins/modules/codecs/CodecError.h"

#include <algorithm>
#include <cstring>

namespace codecs {

TiffWriter::TiffWriter() : memory_(std::make_unique<TiffMemory>())
{
    tiff_ = memory_->Open("w");
    Require(tiff_ != nullptr, CodecStatus::OutOfMemory);
}

TiffWriter::~TiffWriter()
{
    if (tiff_ != nullptr)
        TIFFClose(tiff_);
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
    Require(tiff_ != nullptr, CodecStatus::BadRequest);
    TIFF* tiff = tiff_;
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
    Require(tiff_ != nullptr && pages_ > 0, CodecStatus::BadRequest);
    TIFFClose(tiff_);
    tiff_ = nullptr;
    return memory_->TakeWritten();
}

} // namespace codecs
