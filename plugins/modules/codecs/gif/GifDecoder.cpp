#include "plugins/modules/codecs/gif/GifDecoder.h"

#include "plugins/modules/codecs/CodecError.h"
#include "plugins/modules/codecs/PixelRows.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace codecs {

namespace {

constexpr int MaxFrames = 100000;

struct Reader {
    std::span<const std::uint8_t> data;
    std::size_t position = 0;
};

int ReadBytes(GifFileType* gif, GifByteType* into, int length)
{
    auto* reader = static_cast<Reader*>(gif->UserData);
    const std::size_t count = std::min<std::size_t>(std::size_t(std::max(length, 0)), reader->data.size() - reader->position);
    std::memcpy(into, reader->data.data() + reader->position, count);
    reader->position += count;
    return int(count);
}

std::uint32_t DelayOf(const GifFileType* gif, int frame)
{
    GraphicsControlBlock control;
    if (DGifSavedExtensionToGCB(const_cast<GifFileType*>(gif), frame, &control) != GIF_OK)
        return 0;
    return std::uint32_t(control.DelayTime) * 10;
}

// BGRA canvas of the whole logical screen, transparent at the start.
class Canvas {
public:
    Canvas(std::int32_t width, std::int32_t height)
        : width_(width), height_(height), pixels_(std::size_t(width) * std::size_t(height) * 4, 0)
    {
    }

    void Draw(const GifFileType* gif, int index)
    {
        const SavedImage& frame = gif->SavedImages[index];
        GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
        DGifSavedExtensionToGCB(const_cast<GifFileType*>(gif), index, &control);
        const ColorMapObject* colours = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
        if (colours == nullptr || frame.RasterBits == nullptr)
            return;
        if (control.DisposalMode == DISPOSE_PREVIOUS)
            saved_ = pixels_;
        const GifImageDesc& place = frame.ImageDesc;
        for (int y = 0; y < place.Height; ++y) {
            const int canvasY = place.Top + y;
            if (canvasY < 0 || canvasY >= height_)
                continue;
            for (int x = 0; x < place.Width; ++x) {
                const int canvasX = place.Left + x;
                const int index = frame.RasterBits[std::size_t(y) * std::size_t(place.Width) + std::size_t(x)];
                if (canvasX < 0 || canvasX >= width_ || index == control.TransparentColor || index >= colours->ColorCount)
                    continue;
                const GifColorType& colour = colours->Colors[index];
                std::uint8_t* pixel = At(canvasX, canvasY);
                pixel[0] = colour.Blue, pixel[1] = colour.Green, pixel[2] = colour.Red, pixel[3] = 255;
            }
        }
        lastDisposal_ = control.DisposalMode;
        lastPlace_ = place;
    }

    // What the frame's disposal leaves for the next frame.
    void Dispose()
    {
        if (lastDisposal_ == DISPOSE_PREVIOUS && !saved_.empty())
            pixels_ = saved_;
        else if (lastDisposal_ == DISPOSE_BACKGROUND)
            for (int y = std::max(0, lastPlace_.Top); y < std::min(height_, lastPlace_.Top + lastPlace_.Height); ++y)
                for (int x = std::max(0, lastPlace_.Left); x < std::min(width_, lastPlace_.Left + lastPlace_.Width); ++x)
                    std::memset(At(x, y), 0, 4);
    }

    void CopyTo(PackedDib& dib, bool alpha) const
    {
        for (std::int32_t y = 0; y < height_; ++y) {
            const std::uint8_t* row = pixels_.data() + std::size_t(y) * std::size_t(width_) * 4;
            if (alpha)
                std::memcpy(dib.TopRow(y), row, std::size_t(width_) * 4);
            else
                BgraRowOnWhite(row, dib.TopRow(y), width_);
        }
    }

private:
    std::uint8_t* At(int x, int y) { return pixels_.data() + (std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4; }

    std::int32_t width_;
    std::int32_t height_;
    std::vector<std::uint8_t> pixels_;
    std::vector<std::uint8_t> saved_;
    int lastDisposal_ = DISPOSAL_UNSPECIFIED;
    GifImageDesc lastPlace_{};
};

std::string CommentOf(const GifFileType* gif)
{
    for (int i = 0; i < gif->ImageCount; ++i)
        for (int e = 0; e < gif->SavedImages[i].ExtensionBlockCount; ++e) {
            const ExtensionBlock& block = gif->SavedImages[i].ExtensionBlocks[e];
            if (block.Function == COMMENT_EXT_FUNC_CODE && block.Bytes != nullptr)
                return std::string(reinterpret_cast<const char*>(block.Bytes), std::size_t(block.ByteCount));
        }
    return {};
}

} // namespace

bool IsGif(std::span<const std::uint8_t> data)
{
    return data.size() >= 6 && (std::memcmp(data.data(), "GIF87a", 6) == 0 || std::memcmp(data.data(), "GIF89a", 6) == 0);
}

void GifDecoder::Closer::operator()(GifFileType* gif) const
{
    int error = 0;
    delete static_cast<Reader*>(gif->UserData);
    DGifCloseFile(gif, &error);
}

GifDecoder::GifDecoder(std::span<const std::uint8_t> data)
{
    Require(IsGif(data), CodecStatus::NotThisFormat);
    int error = 0;
    auto* reader = new Reader{data};
    GifFileType* gif = DGifOpen(reader, ReadBytes, &error);
    if (gif == nullptr) {
        delete reader;
        throw CodecError(error == D_GIF_ERR_NOT_ENOUGH_MEM ? CodecStatus::OutOfMemory : CodecStatus::Corrupt);
    }
    gif_.reset(gif);
    CheckPictureSize(gif->SWidth, gif->SHeight);
    // giflib leaves the frame it was reading when the data ended half filled: refuse the file.
    Require(DGifSlurp(gif) == GIF_OK, gif->Error == D_GIF_ERR_NOT_ENOUGH_MEM ? CodecStatus::OutOfMemory
                                                                             : CodecStatus::Truncated);
    Require(gif->ImageCount > 0 && gif->ImageCount <= MaxFrames, CodecStatus::Corrupt);
    metadata_.comment = CommentOf(gif);
}

GifDecoder::~GifDecoder() = default;

std::int32_t GifDecoder::PageCount() const
{
    return gif_->ImageCount;
}

PageFacts GifDecoder::Page(std::int32_t page) const
{
    CheckPage(page, PageCount());
    PageFacts facts;
    facts.width = gif_->SWidth;
    facts.height = gif_->SHeight;
    facts.samplesPerPixel = 1;
    facts.delayMs = DelayOf(gif_.get(), page);
    return facts;
}

DecodedPage GifDecoder::Decode(const DecodeRequest& request)
{
    CheckPage(request.page, PageCount());
    Canvas canvas(gif_->SWidth, gif_->SHeight);
    for (int frame = 0; frame <= request.page; ++frame) {
        if (frame > 0)
            canvas.Dispose();
        canvas.Draw(gif_.get(), frame);
        ReportProgress(request, frame, std::uint32_t(request.page + 1));
    }
    PackedDib dib(gif_->SWidth, gif_->SHeight, request.keepAlpha ? 32 : 24);
    canvas.CopyTo(dib, request.keepAlpha);
    return {std::move(dib), false};
}

} // namespace codecs
