#include "plugins/modules/codecs/tiff/TiffDecoder.h"

#include "plugins/modules/codecs/CodecError.h"
#include "plugins/modules/codecs/PixelRows.h"
#include "plugins/modules/codecs/tiff/TiffFile.h"

#include <cstring>
#include <memory>

namespace codecs {

namespace {

constexpr int MaxPages = 10000; // a directory chain that loops ends here

PageFacts FactsOf(TIFF* tiff)
{
    std::uint32_t width = 0, height = 0;
    std::uint16_t bits = 8, samples = 1, photometric = PHOTOMETRIC_RGB;
    Require(TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) == 1 && TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height) == 1,
            CodecStatus::Corrupt);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    PageFacts facts;
    facts.width = std::int32_t(std::min<std::uint32_t>(width, INT32_MAX));
    facts.height = std::int32_t(std::min<std::uint32_t>(height, INT32_MAX));
    facts.bitsPerSample = bits;
    facts.samplesPerPixel = samples;
    facts.grey = photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE;
    return facts;
}

bool HasAlpha(TIFF* tiff)
{
    std::uint16_t count = 0;
    std::uint16_t* kinds = nullptr;
    return TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &count, &kinds) == 1 && count > 0;
}

void ReadMetadata(TIFF* tiff, MetadataBlocks& metadata)
{
    std::uint32_t length = 0;
    void* bytes = nullptr;
    if (TIFFGetField(tiff, TIFFTAG_ICCPROFILE, &length, &bytes) == 1 && bytes != nullptr)
        metadata.icc.assign(static_cast<std::uint8_t*>(bytes), static_cast<std::uint8_t*>(bytes) + length);
    if (TIFFGetField(tiff, TIFFTAG_XMLPACKET, &length, &bytes) == 1 && bytes != nullptr)
        metadata.xmp.assign(static_cast<char*>(bytes), length);
    if (TIFFGetField(tiff, TIFFTAG_PHOTOSHOP, &length, &bytes) == 1 && bytes != nullptr)
        metadata.iptc = IptcFromPhotoshopResources(static_cast<std::uint8_t*>(bytes), length);
}

} // namespace

bool IsTiff(std::span<const std::uint8_t> data)
{
    return data.size() >= 8 && ((data[0] == 'I' && data[1] == 'I' && (data[2] == 42 || data[2] == 43) && data[3] == 0) ||
                                (data[0] == 'M' && data[1] == 'M' && data[2] == 0 && (data[3] == 42 || data[3] == 43)));
}

TiffDecoder::TiffDecoder(std::span<const std::uint8_t> data) : data_(data)
{
    Require(IsTiff(data), CodecStatus::NotThisFormat);
    TiffFile file(data);
    ReadMetadata(file.Handle(), metadata_);
    do
        pages_.push_back(FactsOf(file.Handle()));
    while (pages_.size() < MaxPages && TIFFReadDirectory(file.Handle()) == 1);
}

PageFacts TiffDecoder::Page(std::int32_t page) const
{
    CheckPage(page, PageCount());
    return pages_[std::size_t(page)];
}

DecodedPage TiffDecoder::Decode(const DecodeRequest& request)
{
    CheckPage(request.page, PageCount());
    const PageFacts& facts = pages_[std::size_t(request.page)];
    CheckPictureSize(facts.width, facts.height);
    TiffFile file(data_);
    Require(TIFFSetDirectory(file.Handle(), tdir_t(request.page)) == 1, CodecStatus::Corrupt);
    const bool alpha = request.keepAlpha && HasAlpha(file.Handle());
    PackedDib dib(facts.width, facts.height, alpha ? 32 : 24);
    const std::size_t pixels = std::size_t(facts.width) * std::size_t(facts.height);
    std::unique_ptr<std::uint32_t[]> raster(new (std::nothrow) std::uint32_t[pixels]);
    Require(raster != nullptr, CodecStatus::OutOfMemory);
    Require(TIFFReadRGBAImageOriented(file.Handle(), std::uint32_t(facts.width), std::uint32_t(facts.height),
                                      raster.get(), ORIENTATION_TOPLEFT, 0) == 1,
            CodecStatus::Corrupt);
    // libtiff's RGBA reader multiplies unassociated alpha into the colours.
    for (std::int32_t y = 0; y < facts.height; ++y)
        RgbaRowToDib(reinterpret_cast<const std::uint8_t*>(raster.get() + std::size_t(y) * std::size_t(facts.width)),
                     dib.TopRow(y), facts.width, alpha, true);
    return {std::move(dib), false, alpha};
}

} // namespace codecs
