#include "plugins/modules/codecs/encode/PngEncoder.h"

#include "plugins/modules/codecs/png/PngReader.h"

#include <algorithm>

namespace codecs {

namespace {

struct Writer {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<std::uint8_t> output;
    CodecStatus status = CodecStatus::WriteFailed;

    Writer()
    {
        png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
        Require(png != nullptr, CodecStatus::OutOfMemory);
        info = png_create_info_struct(png);
        if (info == nullptr) {
            png_destroy_write_struct(&png, nullptr);
            throw CodecError(CodecStatus::OutOfMemory);
        }
        png_set_write_fn(png, this, Write, nullptr);
    }
    ~Writer() { png_destroy_write_struct(&png, &info); }

    static void Write(png_structp png, png_bytep data, png_size_t length)
    {
        auto* writer = static_cast<Writer*>(png_get_io_ptr(png));
        writer->output.insert(writer->output.end(), data, data + length);
    }
    static void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
    static void OnWarning(png_structp, png_const_charp) {}
};

int ColourType(const EncodeSource& source)
{
    if (source.Bits() == 32)
        return PNG_COLOR_TYPE_RGB_ALPHA;
    if (source.Bits() == 24)
        return PNG_COLOR_TYPE_RGB;
    return source.IsGrey() ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_PALETTE;
}

void WriteHeader(Writer& writer, const EncodeSource& source, int level, const MetadataBlocks& metadata)
{
    PNG_CALL(writer);
    png_set_compression_level(writer.png, std::clamp(level, 0, 9));
    const int type = ColourType(source);
    png_set_IHDR(writer.png, writer.info, png_uint_32(source.Width()), png_uint_32(source.Height()),
                 source.Bits() >= 24 ? 8 : source.Bits(), type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (type == PNG_COLOR_TYPE_PALETTE) {
        std::vector<png_color> palette;
        for (std::uint32_t i = 0; i < std::min<std::uint32_t>(source.ColourCount(), 1u << source.Bits()); ++i)
            palette.push_back({source.Colours()[i].rgbRed, source.Colours()[i].rgbGreen, source.Colours()[i].rgbBlue});
        png_set_PLTE(writer.png, writer.info, palette.data(), int(palette.size()));
    }
    if (!metadata.icc.empty())
        png_set_iCCP(writer.png, writer.info, "icc", PNG_COMPRESSION_TYPE_BASE, metadata.icc.data(),
                     png_uint_32(metadata.icc.size()));
    if (!metadata.exif.empty())
        png_set_eXIf_1(writer.png, writer.info, png_uint_32(metadata.exif.size()),
                       const_cast<png_bytep>(metadata.exif.data()));
    std::vector<png_text> texts;
    if (!metadata.xmp.empty()) {
        png_text xmp{};
        xmp.compression = PNG_ITXT_COMPRESSION_NONE;
        xmp.key = const_cast<char*>("XML:com.adobe.xmp");
        xmp.text = const_cast<char*>(metadata.xmp.c_str());
        xmp.itxt_length = metadata.xmp.size();
        texts.push_back(xmp);
    }
    if (!metadata.comment.empty()) {
        png_text comment{};
        comment.compression = PNG_TEXT_COMPRESSION_NONE;
        comment.key = const_cast<char*>("Comment");
        comment.text = const_cast<char*>(metadata.comment.c_str());
        comment.text_length = metadata.comment.size();
        texts.push_back(comment);
    }
    if (!texts.empty())
        png_set_text(writer.png, writer.info, texts.data(), int(texts.size()));
    png_write_info(writer.png, writer.info);
    png_set_bgr(writer.png);
}

void WriteRows(Writer& writer, const EncodeSource& source)
{
    PNG_CALL(writer);
    for (std::int32_t y = 0; y < source.Height(); ++y)
        png_write_row(writer.png, const_cast<png_bytep>(source.TopRow(y)));
    png_write_end(writer.png, writer.info);
}

} // namespace

std::vector<std::uint8_t> EncodePng(const EncodeSource& source, int compressionLevel, const MetadataBlocks& metadata)
{
    const int bits = source.Bits();
    Require(bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32, CodecStatus::Unsupported);
    Writer writer;
    WriteHeader(writer, source, compressionLevel, metadata);
    WriteRows(writer, source);
    return std::move(writer.output);
}

} // namespace codecs
