#include "plugins/modules/codecs/raw/RawDecoder.h"

#include "plugins/modules/codecs/CodecError.h"
#include "plugins/modules/codecs/TiffDirectory.h"
#include "plugins/modules/codecs/jpeg/JpegDecoder.h"
#include "plugins/modules/codecs/jpeg/JpegMarkers.h"

#include <cstring>
#include <string_view>

namespace codecs {

namespace {

using namespace std::string_view_literals;

constexpr std::uint16_t TagDngVersion = 0xC612;
constexpr std::uint16_t TagMake = 0x010F;

bool StartsWith(std::span<const std::uint8_t> data, std::size_t at, std::string_view text)
{
    return data.size() >= at + text.size() && std::memcmp(data.data() + at, text.data(), text.size()) == 0;
}

PackedDib FromBitmap(const RawPixels& pixels)
{
    PackedDib dib(pixels.width, pixels.height, 24);
    const std::size_t row = std::size_t(pixels.width) * std::size_t(pixels.colours);
    Require(pixels.bytes.size() >= row * std::size_t(pixels.height), CodecStatus::Corrupt);
    for (int y = 0; y < pixels.height; ++y) {
        const std::uint8_t* from = pixels.bytes.data() + std::size_t(y) * row;
        std::uint8_t* to = dib.TopRow(y);
        for (int x = 0; x < pixels.width; ++x, to += 3, from += pixels.colours) {
            const bool colour = pixels.colours == 3;
            to[0] = from[colour ? 2 : 0], to[1] = from[colour ? 1 : 0], to[2] = from[0];
        }
    }
    return dib;
}

} // namespace

bool MayBeRaw(std::span<const std::uint8_t> data)
{
    return (data.size() >= 8 && (StartsWith(data, 0, "II*\0"sv) || StartsWith(data, 0, "MM\0*"sv))) ||
           StartsWith(data, 0, "IIRO"sv) || StartsWith(data, 0, "IIRS"sv) || StartsWith(data, 0, "MMOR"sv) ||
           StartsWith(data, 0, "IIU\0"sv) || StartsWith(data, 0, "FUJIFILM"sv) || StartsWith(data, 0, "\0MRM"sv) ||
           StartsWith(data, 6, "HEAPCCDR"sv) || StartsWith(data, 4, "ftypcrx "sv) || StartsWith(data, 0, "FOVb"sv) ||
           StartsWith(data, 0, "IIII"sv);
}

RawMaker RawMakerOf(std::span<const std::uint8_t> data)
{
    if (StartsWith(data, 4, "ftypcrx "sv) || StartsWith(data, 6, "HEAPCCDR"sv))
        return RawMaker::Canon;
    if (StartsWith(data, 0, "IIRO"sv) || StartsWith(data, 0, "IIRS"sv) || StartsWith(data, 0, "MMOR"sv))
        return RawMaker::Olympus;
    if (StartsWith(data, 0, "IIU\0"sv))
        return RawMaker::Panasonic;
    if (StartsWith(data, 0, "FUJIFILM"sv))
        return RawMaker::Fujifilm;
    const TiffDirectory tiff(data);
    const auto first = tiff.DirectoryOffset(0);
    const std::string make = first ? tiff.Text(*first, TagMake).value_or("") : "";
    const struct {
        std::string_view prefix;
        RawMaker maker;
    } makers[] = {{"Canon", RawMaker::Canon},     {"NIKON", RawMaker::Nikon},     {"SONY", RawMaker::Sony},
                  {"OLYMPUS", RawMaker::Olympus}, {"OM Digital", RawMaker::Olympus}, {"Panasonic", RawMaker::Panasonic},
                  {"PENTAX", RawMaker::Pentax},   {"RICOH", RawMaker::Pentax},   {"SAMSUNG", RawMaker::Samsung}};
    for (const auto& [prefix, maker] : makers)
        if (make.rfind(prefix, 0) == 0)
            return maker;
    return RawMaker::Other;
}

bool IsDng(std::span<const std::uint8_t> data)
{
    const TiffDirectory tiff(data);
    const auto first = tiff.DirectoryOffset(0);
    return first && tiff.HasTag(*first, TagDngVersion);
}

RawDecoder::RawDecoder(std::span<const std::uint8_t> data) : data_(data)
{
    Require(MayBeRaw(data), CodecStatus::NotThisFormat);
    session_.Open(data);
    CheckPictureSize(session_.Width(), session_.Height());
    facts_.width = session_.Width();
    facts_.height = session_.Height();
    facts_.bitsPerSample = 16;
    turn_ = session_.TurnDegrees();
}

PageFacts RawDecoder::Page(std::int32_t page) const
{
    CheckPage(page, 1);
    return facts_;
}

PackedDib RawDecoder::DecodePreview(const DecodeRequest& request)
{
    const RawPixels preview = session_.Preview();
    if (!preview.jpeg)
        return FromBitmap(preview);
    Require(IsJpeg(preview.bytes), CodecStatus::Unsupported);
    DecodeRequest scaled = request;
    scaled.embeddedPreviewAllowed = false;
    return JpegDecoder(preview.bytes).Decode(scaled).dib;
}

DecodedPage RawDecoder::Decode(const DecodeRequest& request)
{
    CheckPage(request.page, 1);
    const bool half = request.wantedWidth > 0 && request.wantedHeight > 0 &&
                      ReductionDenominator(facts_.width, facts_.height, request, 2) == 2;
    session_.Open(data_, half);
    if (request.embeddedPreviewAllowed && session_.HasPreview(request.wantedWidth, request.wantedHeight)) {
        try {
            return {DecodePreview(request), true};
        } catch (const CodecError& error) {
            if (error.Status() == CodecStatus::Cancelled)
                throw;
            session_.Open(data_, half); // a broken preview: develop the sensor data instead
        }
    }
    ReportProgress(request, 0, 1);
    return {FromBitmap(session_.Develop()), false};
}

} // namespace codecs
