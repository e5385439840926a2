#include "plugins/modules/codecs/jpeg/JpegDecoder.h"

#include "plugins/modules/codecs/TiffDirectory.h"
#include "plugins/modules/codecs/jpeg/JpegErrors.h"
#include "plugins/modules/codecs/jpeg/JpegMarkers.h"

#include <algorithm>
#include <memory>

namespace codecs {

namespace {

// A decompressor reading the whole file from memory. Every function that
// calls into it sets the jump point first (JPEG_CALL), so that a library
// error becomes a CodecError thrown from our own frame.
struct Decompressor {
    jpeg_decompress_struct info{};
    JpegErrors errors;

    explicit Decompressor(std::span<const std::uint8_t> data)
    {
        errors.Attach(reinterpret_cast<j_common_ptr>(&info));
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    }
    ~Decompressor() { jpeg_destroy_decompress(&info); }
};

void ReadHeader(Decompressor& jpeg)
{
    JPEG_CALL(jpeg);
    Require(jpeg_read_header(&jpeg.info, TRUE) == JPEG_HEADER_OK, CodecStatus::Truncated);
}

bool IsCmyk(const jpeg_decompress_struct& info)
{
    return info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
}

void ChooseOutput(jpeg_decompress_struct& info, int denominator)
{
    info.scale_num = 1;
    info.scale_denom = unsigned(denominator);
    if (info.num_components == 1)
        info.out_color_space = JCS_GRAYSCALE;
    else if (IsCmyk(info))
        info.out_color_space = JCS_CMYK;
    else
        info.out_color_space = JCS_EXT_BGR;
    // The defaults of djpeg: the accurate integer transform and fancy upsampling.
    info.dct_method = JDCT_ISLOW;
}

// Turns CMYK samples (inverted as Adobe writes them when the marker says so)
// into BGR in place; the row holds 4 bytes per pixel before and 3 after.
void CmykRowToBgr(std::uint8_t* row, std::int32_t width, bool inverted)
{
    for (std::int32_t x = 0; x < width; ++x) {
        const std::uint8_t* cmyk = row + 4 * x;
        int c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        if (!inverted) {
            c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
        }
        std::uint8_t* bgr = row + 3 * x;
        const std::uint8_t r = std::uint8_t(c * k / 255), g = std::uint8_t(m * k / 255), b = std::uint8_t(y * k / 255);
        bgr[0] = b, bgr[1] = g, bgr[2] = r;
    }
}

void ReadRows(Decompressor& jpeg, PackedDib& dib, std::uint8_t* cmykRow, const DecodeRequest& request)
{
    JPEG_CALL(jpeg);
    jpeg_decompress_struct& info = jpeg.info;
    const bool cmyk = info.out_color_space == JCS_CMYK;
    const std::int32_t height = std::int32_t(info.output_height);
    while (info.output_scanline < info.output_height) {
        const std::int32_t y = std::int32_t(info.output_scanline);
        JSAMPROW rows[4];
        const int count = std::min<int>(cmyk ? 1 : 4, height - y);
        for (int i = 0; i < count; ++i)
            rows[i] = cmyk ? cmykRow : dib.TopRow(y + i);
        jpeg_read_scanlines(&info, rows, JDIMENSION(count));
        if (cmyk) {
            CmykRowToBgr(cmykRow, dib.Width(), info.saw_Adobe_marker);
            std::copy_n(cmykRow, 3 * std::size_t(dib.Width()), dib.TopRow(y));
        }
        if (request.progress && (y & 63) == 0)
            ReportProgress(request, y, std::uint32_t(height));
    }
    jpeg_finish_decompress(&info);
}

void StartDecompress(Decompressor& jpeg)
{
    JPEG_CALL(jpeg);
    jpeg_start_decompress(&jpeg.info);
}

PackedDib DecodeScaled(std::span<const std::uint8_t> data, const DecodeRequest& request)
{
    Decompressor jpeg(data);
    ReadHeader(jpeg);
    jpeg_decompress_struct& info = jpeg.info;
    CheckPictureSize(info.image_width, info.image_height);
    ChooseOutput(info, ReductionDenominator(info.image_width, info.image_height, request, 8));
    jpeg_calc_output_dimensions(&info);
    PackedDib dib(std::int32_t(info.output_width), std::int32_t(info.output_height),
                  info.out_color_space == JCS_GRAYSCALE ? 8 : 24);
    std::unique_ptr<std::uint8_t[]> cmykRow;
    if (info.out_color_space == JCS_CMYK)
        cmykRow.reset(new std::uint8_t[4 * std::size_t(info.output_width)]);
    StartDecompress(jpeg);
    ReadRows(jpeg, dib, cmykRow.get(), request);
    return dib;
}

} // namespace

JpegDecoder::JpegDecoder(std::span<const std::uint8_t> data) : data_(data)
{
    Require(IsJpeg(data), CodecStatus::NotThisFormat);
    Decompressor jpeg(data);
    ReadHeader(jpeg);
    Require(jpeg.info.image_width > 0 && jpeg.info.image_height > 0, CodecStatus::Corrupt);
    facts_.width = std::int32_t(jpeg.info.image_width);
    facts_.height = std::int32_t(jpeg.info.image_height);
    facts_.grey = jpeg.info.num_components == 1;
    facts_.samplesPerPixel = facts_.grey ? 1 : 3;
    metadata_ = ReadJpegMetadata(data);
}

PageFacts JpegDecoder::Page(std::int32_t page) const
{
    CheckPage(page, 1);
    return facts_;
}

bool JpegDecoder::ThumbnailServes(const DecodeRequest& request) const
{
    if (!request.embeddedPreviewAllowed || request.page != 0)
        return false;
    const auto thumbnail = ExifThumbnail(metadata_.exif);
    if (!IsJpeg(thumbnail))
        return false;
    try {
        const PageFacts facts = JpegDecoder(thumbnail).Page(0);
        return facts.width >= request.wantedWidth && facts.height >= request.wantedHeight;
    } catch (const CodecError&) {
        return false; // a broken thumbnail: decode the picture itself
    }
}

DecodedPage JpegDecoder::Decode(const DecodeRequest& request)
{
    CheckPage(request.page, 1);
    if (ThumbnailServes(request)) {
        try {
            DecodeRequest thumbnailRequest = request;
            thumbnailRequest.wantedWidth = thumbnailRequest.wantedHeight = 0;
            return {DecodeScaled(ExifThumbnail(metadata_.exif), thumbnailRequest), true};
        } catch (const CodecError& error) {
            if (error.Status() == CodecStatus::Cancelled)
                throw;
        }
    }
    return {DecodeScaled(data_, request), false};
}

} // namespace codecs
