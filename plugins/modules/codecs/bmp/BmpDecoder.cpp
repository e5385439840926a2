#include "plugins/modules/codecs/bmp/BmpDecoder.h"

#include "plugins/modules/codecs/CodecError.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace codecs {

namespace {

constexpr std::size_t FileHeaderSize = 14;
constexpr std::uint32_t AlphaBitFields = 6;

std::uint32_t Read32(std::span<const std::uint8_t> data, std::size_t at)
{
    Require(at + 4 <= data.size(), CodecStatus::Truncated);
    return std::uint32_t(data[at] | data[at + 1] << 8 | data[at + 2] << 16 | std::uint32_t(data[at + 3]) << 24);
}

std::uint16_t Read16(std::span<const std::uint8_t> data, std::size_t at)
{
    Require(at + 2 <= data.size(), CodecStatus::Truncated);
    return std::uint16_t(data[at] | data[at + 1] << 8);
}

// A mask's sample scaled to 8 bits.
std::uint8_t Channel(std::uint32_t pixel, std::uint32_t mask)
{
    if (mask == 0)
        return 0;
    const std::uint32_t value = (pixel & mask) >> std::countr_zero(mask);
    const std::uint32_t top = mask >> std::countr_zero(mask);
    return std::uint8_t(std::uint64_t(value) * 255 / top);
}

} // namespace

bool IsBmp(std::span<const std::uint8_t> data)
{
    return data.size() >= FileHeaderSize + 12 && data[0] == 'B' && data[1] == 'M';
}

BmpDecoder::BmpDecoder(std::span<const std::uint8_t> data) : data_(data)
{
    Require(IsBmp(data), CodecStatus::NotThisFormat);
    pixelOffset_ = Read32(data, 10);
    const std::uint32_t headerSize = Read32(data, FileHeaderSize);
    std::int64_t width = 0, height = 0;
    if (headerSize == 12) {
        width = Read16(data, 18);
        height = Read16(data, 20);
        bits_ = Read16(data, 24);
        colourEntryBytes_ = 3;
    } else {
        Require(headerSize >= 40 && headerSize <= 124, CodecStatus::Unsupported);
        width = std::int32_t(Read32(data, 18));
        height = std::int32_t(Read32(data, 22));
        bits_ = Read16(data, 28);
        compression_ = Read32(data, 30);
        colourCount_ = Read32(data, 46);
    }
    topDown_ = height < 0;
    height = height < 0 ? -height : height;
    CheckPictureSize(width, height);
    facts_.width = std::int32_t(width);
    facts_.height = std::int32_t(height);
    std::size_t afterHeader = FileHeaderSize + headerSize;
    if (compression_ == BI_BITFIELDS || compression_ == AlphaBitFields) {
        // A 40-byte header has its masks after it; larger headers hold them inside.
        const std::size_t masksAt = FileHeaderSize + 40;
        masks_ = {Read32(data, masksAt), Read32(data, masksAt + 4), Read32(data, masksAt + 8), 0};
        if (headerSize >= 56 || compression_ == AlphaBitFields)
            masks_.alpha = Read32(data, masksAt + 12);
        if (headerSize == 40)
            afterHeader += compression_ == AlphaBitFields ? 16 : 12;
    } else if (bits_ == 16) {
        masks_ = {0x7C00, 0x03E0, 0x001F, 0};
    } else if (bits_ == 32) {
        masks_ = {0xFF0000, 0xFF00, 0xFF, 0};
    }
    const bool palette = bits_ == 1 || bits_ == 4 || bits_ == 8;
    const bool supported = (palette && (compression_ == BI_RGB || (compression_ == BI_RLE8 && bits_ == 8) ||
                                        (compression_ == BI_RLE4 && bits_ == 4))) ||
                           (bits_ == 24 && compression_ == BI_RGB) ||
                           ((bits_ == 16 || bits_ == 32) &&
                            (compression_ == BI_RGB || compression_ == BI_BITFIELDS || compression_ == AlphaBitFields));
    Require(supported, CodecStatus::Unsupported);
    if (palette) {
        colourCount_ = colourCount_ == 0 || colourCount_ > (1u << bits_) ? 1u << bits_ : colourCount_;
        colourOffset_ = afterHeader;
        Require(colourOffset_ + std::size_t(colourCount_) * std::size_t(colourEntryBytes_) <= data.size(),
                CodecStatus::Truncated);
    }
    facts_.bitsPerSample = palette ? std::uint32_t(bits_) : 8;
    facts_.samplesPerPixel = palette ? 1 : masks_.alpha != 0 ? 4 : 3;
    Require(pixelOffset_ <= data.size(), CodecStatus::Truncated);
}

PageFacts BmpDecoder::Page(std::int32_t page) const
{
    CheckPage(page, 1);
    return facts_;
}

std::span<const std::uint8_t> BmpDecoder::Row(std::int32_t y) const
{
    const std::size_t stride = std::size_t(DibRowBytes(facts_.width, bits_));
    const std::size_t fileRow = std::size_t(topDown_ ? y : facts_.height - 1 - y);
    const std::size_t at = pixelOffset_ + fileRow * stride;
    Require(at + stride <= data_.size(), CodecStatus::Truncated);
    return data_.subspan(at, stride);
}

DecodedPage BmpDecoder::Decode(const DecodeRequest& request)
{
    CheckPage(request.page, 1);
    const bool palette = bits_ <= 8;
    const bool alpha = masks_.alpha != 0 && request.keepAlpha;
    PackedDib dib(facts_.width, facts_.height, palette ? (compression_ == BI_RGB ? bits_ : 8) : alpha ? 32 : 24);
    if (palette)
        for (std::uint32_t i = 0; i < (1u << dib.Bits()); ++i) {
            const std::size_t at = colourOffset_ + std::size_t(i) * std::size_t(colourEntryBytes_);
            dib.Colors()[i] = i < colourCount_ ? RGBQUAD{data_[at], data_[at + 1], data_[at + 2], 0} : RGBQUAD{};
        }
    if (compression_ == BI_RLE8 || compression_ == BI_RLE4)
        DecodeRle(dib);
    else if (bits_ == 16 || bits_ == 32)
        DecodeMasked(dib, alpha);
    else
        CopyRows(dib);
    return {std::move(dib), false};
}

void BmpDecoder::CopyRows(PackedDib& dib) const
{
    for (std::int32_t y = 0; y < facts_.height; ++y) {
        const auto row = Row(y);
        std::memcpy(dib.TopRow(y), row.data(), std::min(row.size(), std::size_t(dib.Stride())));
    }
}

void BmpDecoder::DecodeMasked(PackedDib& dib, bool alpha) const
{
    const int bytes = bits_ / 8;
    for (std::int32_t y = 0; y < facts_.height; ++y) {
        const auto row = Row(y);
        std::uint8_t* to = dib.TopRow(y);
        for (std::int32_t x = 0; x < facts_.width; ++x, to += alpha ? 4 : 3) {
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, row.data() + std::size_t(x) * std::size_t(bytes), std::size_t(bytes));
            to[0] = Channel(pixel, masks_.blue);
            to[1] = Channel(pixel, masks_.green);
            to[2] = Channel(pixel, masks_.red);
            if (alpha)
                to[3] = Channel(pixel, masks_.alpha);
        }
    }
}

void BmpDecoder::DecodeRle(PackedDib& dib) const
{
    // Runs fill rows from the bottom (or the top for top-down files) into an
    // 8-bit picture; pixels the runs skip keep index 0.
    const bool four = compression_ == BI_RLE4;
    std::int32_t x = 0, row = 0;
    auto put = [&](std::uint8_t index) {
        if (x < facts_.width && row < facts_.height)
            dib.TopRow(topDown_ ? row : facts_.height - 1 - row)[x] = index;
        ++x;
    };
    for (std::int32_t y = 0; y < facts_.height; ++y)
        std::memset(dib.TopRow(y), 0, std::size_t(facts_.width));
    std::size_t at = pixelOffset_;
    while (row < facts_.height) {
        Require(at + 2 <= data_.size(), CodecStatus::Truncated);
        const std::uint8_t count = data_[at], value = data_[at + 1];
        at += 2;
        if (count > 0) {
            for (int i = 0; i < count; ++i)
                put(four ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
        } else if (value == 0) { // end of line
            x = 0, ++row;
        } else if (value == 1) { // end of picture
            break;
        } else if (value == 2) { // move right and up
            Require(at + 2 <= data_.size(), CodecStatus::Truncated);
            x += data_[at], row += data_[at + 1];
            at += 2;
        } else { // a literal run, padded to 16 bits
            const std::size_t bytes = four ? (value + 1u) / 2 : value;
            Require(at + bytes <= data_.size(), CodecStatus::Truncated);
            for (int i = 0; i < value; ++i)
                put(four ? (i % 2 == 0 ? data_[at + std::size_t(i / 2)] >> 4 : data_[at + std::size_t(i / 2)] & 0x0F)
                         : data_[at + std::size_t(i)]);
            at += bytes + (bytes & 1);
        }
    }
}

} // namespace codecs
