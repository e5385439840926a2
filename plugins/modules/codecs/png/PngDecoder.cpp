#include "plugins/modules/codecs/png/PngDecoder.h"

#include "plugins/modules/codecs/png/PngReader.h"

#include <cstring>
#include <string_view>
#include <vector>

namespace codecs {

namespace {

void ReadMetadata(PngReader& reader, MetadataBlocks& metadata)
{
    PNG_CALL(reader);
    png_charp name = nullptr;
    int compression = 0;
    png_bytep profile = nullptr;
    png_uint_32 profileLength = 0;
    if (png_get_iCCP(reader.png, reader.info, &name, &compression, &profile, &profileLength) != 0)
        metadata.icc.assign(profile, profile + profileLength);
    png_bytep exif = nullptr;
    png_uint_32 exifLength = 0;
    if (png_get_eXIf_1(reader.png, reader.info, &exifLength, &exif) != 0)
        metadata.exif.assign(exif, exif + exifLength);
    png_textp texts = nullptr;
    const int count = png_get_text(reader.png, reader.info, &texts, nullptr);
    for (int i = 0; i < count; ++i) {
        const std::string_view key = texts[i].key;
        const std::size_t length = texts[i].compression >= PNG_ITXT_COMPRESSION_NONE ? texts[i].itxt_length
                                                                                      : texts[i].text_length;
        if (key == "XML:com.adobe.xmp")
            metadata.xmp.assign(texts[i].text, length);
        else if (key == "Comment")
            metadata.comment.assign(texts[i].text, length);
    }
}

// Sets libpng's transformations for our delivery and answers the bits per pixel that arrive.
int ChooseTransforms(PngReader& reader, bool keepAlpha)
{
    PNG_CALL(reader);
    png_structp png = reader.png;
    png_infop info = reader.info;
    const int type = png_get_color_type(png, info);
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    const bool alpha = (type & PNG_COLOR_MASK_ALPHA) != 0 || transparency;
    png_set_strip_16(png);
    png_set_packing(png);
    if (type == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (transparency)
        png_set_tRNS_to_alpha(png);
    const bool grey = (type & PNG_COLOR_MASK_COLOR) == 0;
    int bits = grey && !alpha ? 8 : 24;
    if (alpha && keepAlpha) {
        if (grey)
            png_set_gray_to_rgb(png);
        bits = 32;
    } else if (alpha) {
        // Without alpha the picture is shown as on white paper.
        png_color_16 white{0, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
        png_set_background(png, &white, PNG_BACKGROUND_GAMMA_SCREEN, 0, 1.0);
        if (grey)
            png_set_gray_to_rgb(png);
    }
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return bits;
}

void ReadImage(PngReader& reader, std::vector<png_bytep>& rows)
{
    PNG_CALL(reader);
    png_read_image(reader.png, rows.data());
}

} // namespace

PngDecoder::PngDecoder(std::span<const std::uint8_t> data) : data_(data)
{
    PngReader reader(data);
    const int type = png_get_color_type(reader.png, reader.info);
    facts_.width = std::int32_t(png_get_image_width(reader.png, reader.info));
    facts_.height = std::int32_t(png_get_image_height(reader.png, reader.info));
    facts_.bitsPerSample = png_get_bit_depth(reader.png, reader.info);
    facts_.samplesPerPixel = png_get_channels(reader.png, reader.info);
    facts_.grey = (type & PNG_COLOR_MASK_COLOR) == 0;
    ReadMetadata(reader, metadata_);
}

PageFacts PngDecoder::Page(std::int32_t page) const
{
    CheckPage(page, 1);
    return facts_;
}

DecodedPage PngDecoder::Decode(const DecodeRequest& request)
{
    CheckPage(request.page, 1);
    PngReader reader(data_);
    PackedDib dib(facts_.width, facts_.height, ChooseTransforms(reader, request.keepAlpha));
    Require(png_get_rowbytes(reader.png, reader.info) <= std::size_t(dib.Stride()), CodecStatus::Corrupt);
    std::vector<png_bytep> rows(std::size_t(facts_.height));
    for (std::int32_t y = 0; y < facts_.height; ++y)
        rows[std::size_t(y)] = dib.TopRow(y);
    ReadImage(reader, rows);
    return {std::move(dib), false};
}

} // namespace codecs
