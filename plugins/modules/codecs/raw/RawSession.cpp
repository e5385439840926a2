#include "plugins/modules/codecs/raw/RawSession.h"

#include "plugins/modules/codecs/CodecError.h"

#include <libraw/libraw.h>

namespace codecs {

namespace {

constexpr unsigned MaxRawMemoryMb = 1024;

CodecStatus StatusOf(int error)
{
    switch (error) {
    case LIBRAW_FILE_UNSUPPORTED: return CodecStatus::NotThisFormat;
    case LIBRAW_UNSUFFICIENT_MEMORY: return CodecStatus::OutOfMemory;
    case LIBRAW_CANCELLED_BY_CALLBACK: return CodecStatus::Cancelled;
    case LIBRAW_REQUEST_FOR_NONEXISTENT_IMAGE:
    case LIBRAW_NO_THUMBNAIL: return CodecStatus::BadRequest;
    case LIBRAW_UNSUPPORTED_THUMBNAIL: return CodecStatus::Unsupported;
    case LIBRAW_IO_ERROR: return CodecStatus::Truncated;
    default: return CodecStatus::Corrupt;
    }
}

void Check(int result)
{
    if (result != LIBRAW_SUCCESS)
        throw CodecError(StatusOf(result));
}

struct ProcessedImage {
    libraw_processed_image_t* image = nullptr;
    ~ProcessedImage() { LibRaw::dcraw_clear_mem(image); }
};

RawPixels PixelsOf(libraw_processed_image_t* image, int error)
{
    const ProcessedImage owner{image};
    Check(error);
    Require(image != nullptr, CodecStatus::OutOfMemory);
    RawPixels pixels;
    pixels.jpeg = image->type == LIBRAW_IMAGE_JPEG;
    pixels.width = image->width;
    pixels.height = image->height;
    pixels.colours = image->colors;
    Require(pixels.jpeg || (image->bits == 8 && (image->colors == 1 || image->colors == 3)), CodecStatus::Unsupported);
    pixels.bytes.assign(image->data, image->data + image->data_size);
    return pixels;
}

} // namespace

RawSession::RawSession() : raw_(std::make_unique<LibRaw>(LIBRAW_OPIONS_NO_DATAERR_CALLBACK)) {}

RawSession::~RawSession() = default;

void RawSession::Open(std::span<const std::uint8_t> data, bool halfSize)
{
    raw_->recycle();
    raw_->imgdata.params.half_size = halfSize ? 1 : 0;
    raw_->imgdata.params.user_flip = 0; // the pixels as the sensor holds them
    raw_->imgdata.params.max_raw_memory_mb = MaxRawMemoryMb;
    Check(raw_->open_buffer(const_cast<std::uint8_t*>(data.data()), data.size()));
}

namespace {

// LibRaw's flip codes: bit 2 swaps the sides; 3 is a half turn, 5 a quarter
// turn counter-clockwise, 6 a quarter turn clockwise.
bool SidesSwap(int flip)
{
    return (flip & 4) != 0;
}

} // namespace

// The size LibRaw's developed image will have (pixel aspect and sensor layout
// included), as its own image writers ask for it. Until the development the
// file's orientation stays in force there, while ours develops unturned.
int RawSession::Width() const
{
    int width = 0, height = 0, colours = 0, bits = 0;
    raw_->get_mem_image_format(&width, &height, &colours, &bits);
    return SidesSwap(raw_->imgdata.sizes.flip) ? height : width;
}

int RawSession::Height() const
{
    int width = 0, height = 0, colours = 0, bits = 0;
    raw_->get_mem_image_format(&width, &height, &colours, &bits);
    return SidesSwap(raw_->imgdata.sizes.flip) ? width : height;
}

int RawSession::TurnDegrees() const
{
    switch (raw_->imgdata.sizes.flip) {
    case 3: return 180;
    case 5: return 270;
    case 6: return 90;
    default: return 0;
    }
}

bool RawSession::HasPreview(int wantedWidth, int wantedHeight) const
{
    const libraw_thumbnail_t& thumbnail = raw_->imgdata.thumbnail;
    return thumbnail.tlength > 0 && thumbnail.twidth >= wantedWidth && thumbnail.theight >= wantedHeight;
}

RawPixels RawSession::Preview()
{
    Check(raw_->unpack_thumb());
    int error = LIBRAW_SUCCESS;
    libraw_processed_image_t* image = raw_->dcraw_make_mem_thumb(&error);
    return PixelsOf(image, error);
}

RawPixels RawSession::Develop()
{
    Check(raw_->unpack());
    Check(raw_->dcraw_process());
    int error = LIBRAW_SUCCESS;
    libraw_processed_image_t* image = raw_->dcraw_make_mem_image(&error);
    return PixelsOf(image, error);
}

} // namespace codecs
