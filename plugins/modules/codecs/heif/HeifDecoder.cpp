#include "plugins/modules/codecs/heif/HeifDecoder.h"

#include "plugins/modules/codecs/CodecError.h"
#include "plugins/modules/codecs/PixelRows.h"

#include <libheif/heif.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace codecs {

namespace {

constexpr int MaxPages = 10000;

CodecStatus StatusOf(const heif_error& error)
{
    switch (error.code) {
    case heif_error_Memory_allocation_error: return CodecStatus::OutOfMemory;
    case heif_error_Unsupported_filetype:
    case heif_error_Unsupported_feature: return CodecStatus::Unsupported;
    case heif_error_Usage_error: return CodecStatus::BadRequest;
    default: return error.subcode == heif_suberror_End_of_data ? CodecStatus::Truncated : CodecStatus::Corrupt;
    }
}

void Check(const heif_error& error)
{
    if (error.code != heif_error_Ok)
        throw CodecError(StatusOf(error));
}

struct ImageDeleter {
    void operator()(heif_image* image) const { heif_image_release(image); }
};

std::vector<std::uint8_t> MetadataBlock(heif_image_handle* handle, const char* type, const char* contentType)
{
    heif_item_id ids[8];
    const int count = heif_image_handle_get_list_of_metadata_block_IDs(handle, type, ids, 8);
    for (int i = 0; i < count; ++i) {
        if (contentType != nullptr && std::string_view(heif_image_handle_get_metadata_content_type(handle, ids[i])) != contentType)
            continue;
        std::vector<std::uint8_t> block(heif_image_handle_get_metadata_size(handle, ids[i]));
        if (heif_image_handle_get_metadata(handle, ids[i], block.data()).code == heif_error_Ok)
            return block;
    }
    return {};
}

// The EXIF item starts with a big-endian offset to the TIFF header.
std::vector<std::uint8_t> ExifOf(heif_image_handle* handle)
{
    std::vector<std::uint8_t> item = MetadataBlock(handle, "Exif", nullptr);
    if (item.size() < 4)
        return {};
    const std::uint32_t skip = std::uint32_t(item[0]) << 24 | item[1] << 16 | item[2] << 8 | item[3];
    if (skip > item.size() - 4)
        return {};
    return {item.begin() + 4 + std::ptrdiff_t(skip), item.end()};
}

void ReadMetadata(heif_image_handle* handle, MetadataBlocks& metadata)
{
    metadata.exif = ExifOf(handle);
    const std::vector<std::uint8_t> xmp = MetadataBlock(handle, "mime", "application/rdf+xml");
    metadata.xmp.assign(xmp.begin(), xmp.end());
    const std::size_t profile = heif_image_handle_get_raw_color_profile_size(handle);
    if (profile > 0) {
        metadata.icc.resize(profile);
        if (heif_image_handle_get_raw_color_profile(handle, metadata.icc.data()).code != heif_error_Ok)
            metadata.icc.clear();
    }
}

PackedDib DecodeHandle(heif_image_handle* handle, bool keepAlpha)
{
    const bool alpha = keepAlpha && heif_image_handle_has_alpha_channel(handle) != 0;
    CheckPictureSize(heif_image_handle_get_width(handle), heif_image_handle_get_height(handle));
    heif_image* decoded = nullptr;
    Check(heif_decode_image(handle, &decoded, heif_colorspace_RGB,
                            alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, nullptr));
    const std::unique_ptr<heif_image, ImageDeleter> image(decoded);
    int stride = 0;
    const std::uint8_t* plane = heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
    Require(plane != nullptr, CodecStatus::Corrupt);
    const int width = heif_image_get_width(decoded, heif_channel_interleaved);
    const int height = heif_image_get_height(decoded, heif_channel_interleaved);
    // A coded picture of another size than the file announces is damaged.
    Require(width == heif_image_handle_get_width(handle) && height == heif_image_handle_get_height(handle),
            CodecStatus::Corrupt);
    PackedDib dib(width, height, alpha ? 32 : 24);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* from = plane + std::size_t(y) * std::size_t(stride);
        std::uint8_t* to = dib.TopRow(y);
        if (alpha) {
            RgbaRowToDib(from, to, width, true, false);
            continue;
        }
        for (int x = 0; x < width; ++x)
            to[3 * x] = from[3 * x + 2], to[3 * x + 1] = from[3 * x + 1], to[3 * x + 2] = from[3 * x];
    }
    return dib;
}

} // namespace

namespace {

bool IsHeif(std::span<const std::uint8_t> data)
{
    if (data.size() < 12 || std::memcmp(data.data() + 4, "ftyp", 4) != 0)
        return false;
    const heif_filetype_result type = heif_check_filetype(data.data(), int(std::min<std::size_t>(data.size(), 64)));
    return type == heif_filetype_yes_supported || type == heif_filetype_maybe;
}

bool HasAvifBrand(std::span<const std::uint8_t> data)
{
    const int length = int(std::min<std::size_t>(data.size(), 256));
    return heif_read_main_brand(data.data(), length) == heif_fourcc_to_brand("avif") ||
           heif_read_main_brand(data.data(), length) == heif_fourcc_to_brand("avis") ||
           heif_has_compatible_brand(data.data(), length, "avif") == 1;
}

} // namespace

bool IsHeic(std::span<const std::uint8_t> data)
{
    return IsHeif(data) && !HasAvifBrand(data);
}

bool IsAvif(std::span<const std::uint8_t> data)
{
    return IsHeif(data) && HasAvifBrand(data);
}

void HeifDecoder::HandleCloser::operator()(heif_image_handle* handle) const
{
    heif_image_handle_release(handle);
}

HeifDecoder::HeifDecoder(std::span<const std::uint8_t> data)
{
    Require(IsHeic(data) || IsAvif(data), CodecStatus::NotThisFormat);
    context_ = heif_context_alloc();
    Require(context_ != nullptr, CodecStatus::OutOfMemory);
    try {
        // The bytes stay valid until the picture is closed, so libheif needs no copy.
        Check(heif_context_read_from_memory_without_copy(context_, data.data(), data.size(), nullptr));
        heif_item_id primary = 0;
        Check(heif_context_get_primary_image_ID(context_, &primary));
        const int count = std::min(heif_context_get_number_of_top_level_images(context_), MaxPages);
        std::vector<heif_item_id> ids(std::size_t(std::max(count, 0)));
        heif_context_get_list_of_top_level_image_IDs(context_, ids.data(), count);
        std::stable_partition(ids.begin(), ids.end(), [primary](heif_item_id id) { return id == primary; });
        for (const heif_item_id id : ids) {
            heif_image_handle* handle = nullptr;
            Check(heif_context_get_image_handle(context_, id, &handle));
            pages_.emplace_back(handle);
        }
        Require(!pages_.empty(), CodecStatus::Corrupt);
        ReadMetadata(pages_.front().get(), metadata_);
    } catch (...) {
        pages_.clear();
        heif_context_free(context_);
        throw;
    }
}

HeifDecoder::~HeifDecoder()
{
    pages_.clear();
    heif_context_free(context_);
}

PageFacts HeifDecoder::Page(std::int32_t page) const
{
    CheckPage(page, PageCount());
    heif_image_handle* handle = pages_[std::size_t(page)].get();
    PageFacts facts;
    facts.width = heif_image_handle_get_width(handle);
    facts.height = heif_image_handle_get_height(handle);
    facts.bitsPerSample = std::uint32_t(std::max(8, heif_image_handle_get_luma_bits_per_pixel(handle)));
    facts.samplesPerPixel = heif_image_handle_has_alpha_channel(handle) != 0 ? 4 : 3;
    return facts;
}

DecodedPage HeifDecoder::Decode(const DecodeRequest& request)
{
    CheckPage(request.page, PageCount());
    heif_image_handle* handle = pages_[std::size_t(request.page)].get();
    if (request.embeddedPreviewAllowed && heif_image_handle_get_number_of_thumbnails(handle) > 0) {
        heif_item_id id = 0;
        heif_image_handle* thumbnail = nullptr;
        if (heif_image_handle_get_list_of_thumbnail_IDs(handle, &id, 1) == 1 &&
            heif_image_handle_get_thumbnail(handle, id, &thumbnail).code == heif_error_Ok) {
            const Handle owner(thumbnail);
            if (heif_image_handle_get_width(thumbnail) >= request.wantedWidth &&
                heif_image_handle_get_height(thumbnail) >= request.wantedHeight)
                return {DecodeHandle(thumbnail, request.keepAlpha), true};
        }
    }
    return {DecodeHandle(handle, request.keepAlpha), false};
}

} // namespace codecs
