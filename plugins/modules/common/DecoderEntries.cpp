// The decoder entries (IDP_) of our modules, over the module's format table.
// Per-picture state lives in the handle, so that the host may call from
// several threads at once on different pictures.

#include "plugins/host/contract/AplHostRecord.h"
#include "plugins/modules/common/DecoderModule.h"
#include "plugins/modules/common/EntryGuard.h"
#include "plugins/modules/common/PlugInInfo.h"

#include "platform/text/Utf.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

namespace modules {

namespace {

using codecs::CodecError;
using codecs::CodecStatus;

struct DecoderImage {
    std::uint32_t formatId = APL_FORMAT_NONE;
    std::span<const DecoderFormat>::size_type format = 0;
    std::unique_ptr<codecs::PictureDecoder> decoder;
    // A step-wise decode: the page decoded at the start, handed out row by row.
    std::optional<codecs::PackedDib> steps;
    std::int32_t nextRow = 0;
};

APL_PlugInInfo& Info()
{
    const DecoderModule& module = ThisDecoderModule();
    static APL_PlugInInfo info = MakePlugInInfo(module.name, std::int32_t(module.records.size()), module.records.data());
    return info;
}

DecoderImage& ImageOf(void* handle)
{
    codecs::Require(handle != nullptr, CodecStatus::BadRequest);
    return *static_cast<DecoderImage*>(handle);
}

std::int32_t OpenImage(const IDP_Source* source, void** handle)
{
    codecs::Require(source != nullptr && handle != nullptr && source->data != nullptr, CodecStatus::BadRequest);
    // A source still arriving must be whole before a codec reads it.
    std::uint32_t available = source->size;
    if (source->available != nullptr)
        codecs::Require(source->available(source->context, source->size, &available, nullptr) != 0,
                        CodecStatus::Truncated);
    const std::span<const std::uint8_t> data(static_cast<const std::uint8_t*>(source->data), source->size);
    const DecoderModule& module = ThisDecoderModule();
    for (std::size_t i = 0; i < module.formats.size(); ++i) {
        if (!module.formats[i].probe(data))
            continue;
        auto image = std::make_unique<DecoderImage>();
        image->decoder = module.formats[i].open(data);
        image->format = i;
        image->formatId = module.records[i].formatId;
        *handle = image.release();
        return APL_OK;
    }
    throw CodecError(CodecStatus::NotThisFormat);
}

// A malloc'd copy of the kinds (the host frees it), or null when there are none.
APL_Guid* KindList(const std::vector<APL_Guid>& kinds)
{
    if (kinds.empty())
        return nullptr;
    auto* list = static_cast<APL_Guid*>(std::malloc(kinds.size() * sizeof(APL_Guid)));
    codecs::Require(list != nullptr, CodecStatus::OutOfMemory);
    std::memcpy(list, kinds.data(), kinds.size() * sizeof(APL_Guid));
    return list;
}

std::vector<APL_Guid> KindsOf(const DecoderImage& image)
{
    return KindsPresent(image.decoder->Metadata(), ThisDecoderModule().formats[image.format].kinds);
}

codecs::DecodeRequest RequestOf(const IDP_DecodeParams& params)
{
    codecs::DecodeRequest request;
    request.page = params.page;
    request.wantedWidth = params.wantedWidth;
    request.wantedHeight = params.wantedHeight;
    request.keepAlpha = (params.options & IDP_OPTION_KEEP_ALPHA) != 0;
    request.embeddedPreviewAllowed = params.mode == IDP_MODE_EMBEDDED_THUMBNAIL || params.mode == IDP_MODE_RAW_PREVIEW;
    request.fullRawDecode = params.mode == IDP_MODE_DEVELOP || params.mode == IDP_MODE_NORMAL;
    if (params.progress != nullptr) {
        const APL_ProgressFn progress = params.progress;
        void* context = params.progressContext;
        request.progress = [progress, context](std::int32_t done, std::uint32_t total) {
            return progress(context, done, total) != 0;
        };
    }
    return request;
}

std::int32_t StartSteps(DecoderImage& image, const IDP_DecodeParams& params, IDP_StartInfo& start)
{
    codecs::PackedDib dib = image.decoder->Decode(RequestOf(params)).dib;
    start.delivery = IDP_DELIVER_ROWS_DOWN;
    start.width = dib.Width();
    start.height = dib.Height();
    start.bitsPerPixel = dib.Bits();
    start.colourCount = std::int32_t(dib.Header().biClrUsed);
    std::memcpy(start.palette, dib.Colors(), std::size_t(start.colourCount) * sizeof(APL_RgbQuad));
    image.steps = std::move(dib);
    image.nextRow = 0;
    return APL_OK;
}

// One row per step, top first; an empty rectangle once every row went.
std::int32_t NextStep(DecoderImage& image, IDP_Step& step)
{
    codecs::Require(image.steps.has_value(), CodecStatus::BadRequest);
    const codecs::PackedDib& dib = *image.steps;
    step.total = std::uint32_t(dib.Height());
    if (image.nextRow >= dib.Height()) {
        step.left = step.top = step.right = step.bottom = 0;
        step.pixels = nullptr;
        step.done = step.total;
        return APL_OK;
    }
    step.left = 0;
    step.right = dib.Width();
    step.top = image.nextRow;
    step.bottom = image.nextRow + 1;
    step.pixels = dib.TopRow(image.nextRow);
    step.done = std::uint32_t(++image.nextRow);
    return APL_OK;
}

std::int32_t WriteProfile(void* handle, const std::string& path)
{
    const std::vector<std::uint8_t>& icc = ImageOf(handle).decoder->Metadata().icc;
    codecs::Require(!icc.empty(), CodecStatus::BadRequest);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(icc.data()), std::streamsize(icc.size()));
    out.close();
    codecs::Require(bool(out), CodecStatus::WriteFailed);
    return APL_OK;
}

} // namespace

} // namespace modules

using namespace modules;

APL_ENTRY int32_t IDP_Init(const APL_HostRecord*)
{
    return APL_OK;
}

APL_ENTRY int32_t IDP_Free()
{
    return APL_OK;
}

APL_ENTRY int32_t IDP_GetPlugInInfo(void** info)
{
    return Guarded([&] { return HandOutInfo(info, Info()); });
}

APL_ENTRY int32_t IDP_GetError(int32_t code, char* text, int32_t capacity)
{
    return ErrorText(code, text, capacity);
}

APL_ENTRY int32_t IDP_OpenImage(const IDP_Source* source, void** handle)
{
    return Guarded([&] { return OpenImage(source, handle); });
}

APL_ENTRY int32_t IDP_OpenImageW(const IDP_Source* source, void** handle)
{
    return Guarded([&] { return OpenImage(source, handle); });
}

APL_ENTRY int32_t IDP_CloseImage(void* handle)
{
    delete static_cast<DecoderImage*>(handle);
    return APL_OK;
}

APL_ENTRY int32_t IDP_GetImageInfo(void* handle, IDP_ImageInfo* info)
{
    return Guarded([&] {
        const DecoderImage& image = ImageOf(handle);
        codecs::Require(info != nullptr, CodecStatus::BadRequest);
        const bool kindsWanted = (info->flags & IDP_IMAGE_KIND_LIST) != 0;
        info->flags = (image.decoder->PageCount() > 1 ? IDP_IMAGE_MULTI_PAGE : 0u) |
                      (image.decoder->Animated() ? IDP_IMAGE_ANIMATION : 0u);
        info->formatId = image.formatId;
        info->pageCount = image.decoder->PageCount();
        info->kindCount = 0;
        info->kinds = nullptr;
        if (kindsWanted) {
            const std::vector<APL_Guid> kinds = KindsOf(image);
            info->kinds = KindList(kinds);
            info->kindCount = std::int32_t(kinds.size());
            if (info->kinds != nullptr)
                info->flags |= IDP_IMAGE_KIND_LIST;
        }
        return APL_OK;
    });
}

APL_ENTRY int32_t IDP_GetPageInfo(void* handle, int32_t page, IDP_PageInfo* info)
{
    return Guarded([&] {
        const DecoderImage& image = ImageOf(handle);
        codecs::Require(info != nullptr, CodecStatus::BadRequest);
        const codecs::PageFacts facts = image.decoder->Page(page);
        info->flags = facts.grey ? IDP_PAGE_GREY : 0u;
        info->width = facts.width;
        info->height = facts.height;
        info->bitsPerSample = facts.bitsPerSample;
        info->samplesPerPixel = facts.samplesPerPixel;
        info->frameDelay = facts.delayMs;
        const std::vector<APL_Guid> kinds = KindsOf(image);
        info->kinds = KindList(kinds);
        info->kindCount = std::int32_t(kinds.size());
        if (info->kinds != nullptr)
            info->flags |= IDP_PAGE_KIND_LIST;
        return APL_OK;
    });
}

// 0 when the pixels stand upright already; otherwise turning them by the
// orientation tag is the host's work.
APL_ENTRY int32_t IDP_IsAutoRotated(void* handle)
{
    return Guarded([&] { return ImageOf(handle).decoder->Upright() ? 0 : 1; });
}

APL_ENTRY int32_t IDP_GetRAWRotateInfo(void* handle, int32_t* degrees, uint64_t*)
{
    return Guarded([&] {
        codecs::Require(degrees != nullptr, CodecStatus::BadRequest);
        *degrees = ImageOf(handle).decoder->TurnDegrees();
        return APL_OK;
    });
}

APL_ENTRY int32_t IDP_PageDecode(void* handle, const IDP_DecodeParams* params, IDP_DecodeResult* result)
{
    return Guarded([&] {
        DecoderImage& image = ImageOf(handle);
        codecs::Require(params != nullptr && result != nullptr, CodecStatus::BadRequest);
        codecs::DecodedPage page = image.decoder->Decode(RequestOf(*params));
        result->flags = (page.fromEmbeddedPreview ? IDP_RESULT_FROM_PREVIEW : 0u) |
                        (page.premultiplied ? IDP_RESULT_PREMULTIPLIED : 0u);
        result->dib = page.dib.Release();
        result->metafile = nullptr;
        result->rawInfo = nullptr;
        return APL_OK;
    });
}

APL_ENTRY int32_t IDP_PageDecodeStart(void* handle, const IDP_DecodeParams* params, IDP_StartInfo* start)
{
    return Guarded([&] {
        codecs::Require(params != nullptr && start != nullptr, CodecStatus::BadRequest);
        return StartSteps(ImageOf(handle), *params, *start);
    });
}

APL_ENTRY int32_t IDP_PageDecodeStep(void* handle, IDP_Step* step)
{
    return Guarded([&] {
        codecs::Require(step != nullptr, CodecStatus::BadRequest);
        return NextStep(ImageOf(handle), *step);
    });
}

APL_ENTRY int32_t IDP_PageDecodeStop(void* handle)
{
    return Guarded([&] {
        ImageOf(handle).steps.reset();
        return APL_OK;
    });
}

APL_ENTRY int32_t IDP_GetSupportedMetadata(uint32_t formatId, uint32_t* count, const APL_Guid** kinds)
{
    return Guarded([&] {
        codecs::Require(count != nullptr && kinds != nullptr, CodecStatus::BadRequest);
        const DecoderModule& module = ThisDecoderModule();
        for (std::size_t i = 0; i < module.records.size(); ++i)
            if (module.records[i].formatId == formatId) {
                *count = std::uint32_t(module.formats[i].kinds.size());
                *kinds = module.formats[i].kinds.data();
                return APL_OK;
            }
        throw CodecError(CodecStatus::BadRequest);
    });
}

APL_ENTRY int32_t IDP_GetColorProfile(void* handle, IDP_ProfileRequest* request)
{
    return Guarded([&] {
        codecs::Require(request != nullptr && request->path != nullptr, CodecStatus::BadRequest);
        return WriteProfile(handle, static_cast<const char*>(request->path));
    });
}

APL_ENTRY int32_t IDP_GetColorProfileW(void* handle, IDP_ProfileRequest* request)
{
    return Guarded([&] {
        codecs::Require(request != nullptr && request->path != nullptr, CodecStatus::BadRequest);
        return WriteProfile(handle, text::ToUtf8(static_cast<const char16_t*>(request->path)));
    });
}
