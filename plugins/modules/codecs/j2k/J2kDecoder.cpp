#include "plugins/modules/codecs/j2k/J2kDecoder.h"

#include "plugins/modules/codecs/CodecError.h"

#include <openjpeg.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

namespace codecs {

namespace {

constexpr std::uint8_t Jp2Signature[] = {0, 0, 0, 0x0C, 'j', 'P', ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A};
constexpr std::uint8_t CodestreamSignature[] = {0xFF, 0x4F, 0xFF, 0x51};

struct Source {
    std::span<const std::uint8_t> data;
    std::uint64_t position = 0;
};

OPJ_SIZE_T Read(void* into, OPJ_SIZE_T size, void* user)
{
    auto* source = static_cast<Source*>(user);
    const std::uint64_t left = source->data.size() - std::min<std::uint64_t>(source->position, source->data.size());
    if (left == 0)
        return OPJ_SIZE_T(-1);
    const std::uint64_t count = std::min<std::uint64_t>(left, size);
    std::memcpy(into, source->data.data() + source->position, count);
    source->position += count;
    return OPJ_SIZE_T(count);
}

OPJ_OFF_T Skip(OPJ_OFF_T count, void* user)
{
    auto* source = static_cast<Source*>(user);
    source->position = std::uint64_t(std::max<OPJ_OFF_T>(0, OPJ_OFF_T(source->position) + count));
    return count;
}

OPJ_BOOL Seek(OPJ_OFF_T to, void* user)
{
    auto* source = static_cast<Source*>(user);
    if (to < 0 || std::uint64_t(to) > source->data.size())
        return OPJ_FALSE;
    source->position = std::uint64_t(to);
    return OPJ_TRUE;
}

void Quiet(const char*, void*) {}

struct CodecDeleter {
    void operator()(opj_codec_t* codec) const { opj_destroy_codec(codec); }
};
struct StreamDeleter {
    void operator()(opj_stream_t* stream) const { opj_stream_destroy(stream); }
};
struct ImageDeleter {
    void operator()(opj_image_t* image) const { opj_image_destroy(image); }
};

// A decompressor over the bytes with its header read.
struct Decompression {
    Source source;
    std::unique_ptr<opj_codec_t, CodecDeleter> codec;
    std::unique_ptr<opj_stream_t, StreamDeleter> stream;
    std::unique_ptr<opj_image_t, ImageDeleter> image;

    explicit Decompression(std::span<const std::uint8_t> data) : source{data}
    {
        const bool jp2 = data.size() >= sizeof Jp2Signature && std::memcmp(data.data(), Jp2Signature, sizeof Jp2Signature) == 0;
        codec.reset(opj_create_decompress(jp2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K));
        Require(codec != nullptr, CodecStatus::OutOfMemory);
        opj_set_info_handler(codec.get(), Quiet, nullptr);
        opj_set_warning_handler(codec.get(), Quiet, nullptr);
        opj_set_error_handler(codec.get(), Quiet, nullptr);
        opj_dparameters_t parameters;
        opj_set_default_decoder_parameters(&parameters);
        Require(opj_setup_decoder(codec.get(), &parameters) == OPJ_TRUE, CodecStatus::Corrupt);
        stream.reset(opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE));
        Require(stream != nullptr, CodecStatus::OutOfMemory);
        opj_stream_set_user_data(stream.get(), &source, nullptr);
        opj_stream_set_user_data_length(stream.get(), data.size());
        opj_stream_set_read_function(stream.get(), Read);
        opj_stream_set_skip_function(stream.get(), Skip);
        opj_stream_set_seek_function(stream.get(), Seek);
        opj_image_t* header = nullptr;
        Require(opj_read_header(stream.get(), codec.get(), &header) == OPJ_TRUE, CodecStatus::Corrupt);
        image.reset(header);
        Require(image->numcomps > 0, CodecStatus::Corrupt);
    }

    int Resolutions() const
    {
        opj_codestream_info_v2_t* info = opj_get_cstr_info(codec.get());
        const int count = info != nullptr && info->m_default_tile_info.tccp_info != nullptr
                              ? int(info->m_default_tile_info.tccp_info[0].numresolutions)
                              : 1;
        opj_destroy_cstr_info(&info);
        return std::max(count, 1);
    }
};

// Samples of any precision and sign brought to 0..255.
std::uint8_t Sample(const opj_image_comp_t& component, std::size_t at)
{
    std::int64_t value = component.data[at];
    if (component.sgnd)
        value += std::int64_t(1) << (component.prec - 1);
    const std::int64_t top = (std::int64_t(1) << component.prec) - 1;
    return std::uint8_t(std::clamp<std::int64_t>(value, 0, top) * 255 / top);
}

} // namespace

bool IsJ2k(std::span<const std::uint8_t> data)
{
    return (data.size() >= sizeof Jp2Signature && std::memcmp(data.data(), Jp2Signature, sizeof Jp2Signature) == 0) ||
           (data.size() >= sizeof CodestreamSignature &&
            std::memcmp(data.data(), CodestreamSignature, sizeof CodestreamSignature) == 0);
}

J2kDecoder::J2kDecoder(std::span<const std::uint8_t> data) : data_(data)
{
    Require(IsJ2k(data), CodecStatus::NotThisFormat);
    const Decompression j2k(data);
    const opj_image_t& image = *j2k.image;
    Require(image.x1 > image.x0 && image.y1 > image.y0, CodecStatus::Corrupt);
    facts_.width = std::int32_t(image.x1 - image.x0);
    facts_.height = std::int32_t(image.y1 - image.y0);
    facts_.samplesPerPixel = image.numcomps;
    facts_.bitsPerSample = image.comps[0].prec;
    facts_.grey = image.numcomps < 3;
    resolutions_ = j2k.Resolutions();
    if (image.icc_profile_buf != nullptr)
        metadata_.icc.assign(image.icc_profile_buf, image.icc_profile_buf + image.icc_profile_len);
}

PageFacts J2kDecoder::Page(std::int32_t page) const
{
    CheckPage(page, 1);
    return facts_;
}

DecodedPage J2kDecoder::Decode(const DecodeRequest& request)
{
    CheckPage(request.page, 1);
    CheckPictureSize(facts_.width, facts_.height);
    Decompression j2k(data_);
    const int denominator = ReductionDenominator(facts_.width, facts_.height, request, 1 << (resolutions_ - 1));
    Require(opj_set_decoded_resolution_factor(j2k.codec.get(), OPJ_UINT32(std::countr_zero(unsigned(denominator)))) ==
                OPJ_TRUE,
            CodecStatus::Corrupt);
    Require(opj_decode(j2k.codec.get(), j2k.stream.get(), j2k.image.get()) == OPJ_TRUE &&
                opj_end_decompress(j2k.codec.get(), j2k.stream.get()) == OPJ_TRUE,
            CodecStatus::Corrupt);
    const opj_image_t& image = *j2k.image;
    const opj_image_comp_t& first = image.comps[0];
    const int channels = image.numcomps >= 4 && request.keepAlpha ? 4 : image.numcomps >= 3 ? 3 : 1;
    for (int c = 0; c < std::min<int>(int(image.numcomps), channels); ++c)
        Require(image.comps[c].data != nullptr && image.comps[c].w == first.w && image.comps[c].h == first.h &&
                    image.comps[c].prec >= 1 && image.comps[c].prec <= 16,
                CodecStatus::Unsupported);
    Require(image.color_space != OPJ_CLRSPC_SYCC && image.color_space != OPJ_CLRSPC_CMYK &&
                image.color_space != OPJ_CLRSPC_EYCC,
            CodecStatus::Unsupported);
    PackedDib dib(std::int32_t(first.w), std::int32_t(first.h), channels * 8);
    for (std::uint32_t y = 0; y < first.h; ++y) {
        std::uint8_t* to = dib.TopRow(std::int32_t(y));
        for (std::uint32_t x = 0; x < first.w; ++x, to += channels) {
            const std::size_t at = std::size_t(y) * first.w + x;
            if (channels == 1) {
                to[0] = Sample(first, at);
                continue;
            }
            to[0] = Sample(image.comps[2], at), to[1] = Sample(image.comps[1], at), to[2] = Sample(first, at);
            if (channels == 4)
                to[3] = Sample(image.comps[3], at);
        }
    }
    return {std::move(dib), false};
}

} // namespace codecs
