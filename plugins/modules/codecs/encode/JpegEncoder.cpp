#include "plugins/modules/codecs/encode/JpegEncoder.h"

#include "plugins/modules/codecs/jpeg/JpegErrors.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace codecs {

namespace {

constexpr std::string_view ExifSignature{"Exif\0\0", 6};
constexpr std::string_view XmpSignature{"http://ns.adobe.com/xap/1.0/\0", 29};
constexpr std::string_view PhotoshopSignature{"Photoshop 3.0\0", 14};
constexpr std::size_t MaxMarkerPayload = 65533;

struct Compressor {
    jpeg_compress_struct info{};
    JpegErrors errors;
    unsigned char* output = nullptr;
    unsigned long size = 0;

    Compressor()
    {
        errors.Attach(reinterpret_cast<j_common_ptr>(&info));
        jpeg_create_compress(&info);
        jpeg_mem_dest(&info, &output, &size);
    }
    ~Compressor()
    {
        jpeg_destroy_compress(&info);
        std::free(output);
    }
};

void Configure(Compressor& jpeg, const EncodeSource& source, const JpegSettings& settings)
{
    JPEG_CALL(jpeg);
    jpeg_compress_struct& info = jpeg.info;
    const bool grey = source.Bits() == 8;
    info.image_width = JDIMENSION(source.Width());
    info.image_height = JDIMENSION(source.Height());
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGR;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, std::clamp(settings.quality, 1, 100), TRUE);
    info.optimize_coding = settings.optimiseCoding ? TRUE : FALSE;
    info.dct_method = settings.dctMethod == 1 ? JDCT_IFAST : settings.dctMethod == 2 ? JDCT_FLOAT : JDCT_ISLOW;
    if (!grey) {
        info.comp_info[0].h_samp_factor = settings.subsampling == 0 ? 1 : 2;
        info.comp_info[0].v_samp_factor = settings.subsampling == 2 ? 2 : 1;
    }
    jpeg_start_compress(&info, TRUE);
}

void WriteMarker(jpeg_compress_struct& info, int marker, std::string_view signature, const std::uint8_t* data,
                 std::size_t size)
{
    if (signature.size() + size > MaxMarkerPayload)
        return; // too large for one segment: dropped rather than cut
    jpeg_write_m_header(&info, marker, unsigned(signature.size() + size));
    for (const char c : signature)
        jpeg_write_m_byte(&info, std::uint8_t(c));
    for (std::size_t i = 0; i < size; ++i)
        jpeg_write_m_byte(&info, data[i]);
}

void WriteMetadata(Compressor& jpeg, const MetadataBlocks& metadata)
{
    JPEG_CALL(jpeg);
    jpeg_compress_struct& info = jpeg.info;
    if (!metadata.exif.empty())
        WriteMarker(info, JPEG_APP0 + 1, ExifSignature, metadata.exif.data(), metadata.exif.size());
    if (!metadata.xmp.empty())
        WriteMarker(info, JPEG_APP0 + 1, XmpSignature, reinterpret_cast<const std::uint8_t*>(metadata.xmp.data()),
                    metadata.xmp.size());
    if (!metadata.icc.empty())
        jpeg_write_icc_profile(&info, metadata.icc.data(), unsigned(metadata.icc.size()));
    if (!metadata.iptc.empty()) {
        const std::vector<std::uint8_t> resources = PhotoshopResourcesFromIptc(metadata.iptc);
        WriteMarker(info, JPEG_APP0 + 13, PhotoshopSignature, resources.data(), resources.size());
    }
    if (!metadata.comment.empty())
        WriteMarker(info, JPEG_COM, {}, reinterpret_cast<const std::uint8_t*>(metadata.comment.data()),
                    metadata.comment.size());
}

void WriteRows(Compressor& jpeg, const EncodeSource& source)
{
    JPEG_CALL(jpeg);
    jpeg_compress_struct& info = jpeg.info;
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(source.TopRow(std::int32_t(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
}

} // namespace

std::vector<std::uint8_t> EncodeJpeg(const EncodeSource& source, const JpegSettings& settings,
                                     const MetadataBlocks& metadata)
{
    Require(source.Bits() == 24 || source.IsGrey(), CodecStatus::Unsupported);
    Compressor jpeg;
    Configure(jpeg, source, settings);
    WriteMetadata(jpeg, metadata);
    WriteRows(jpeg, source);
    return {jpeg.output, jpeg.output + jpeg.size};
}

} // namespace codecs
