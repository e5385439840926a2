// The encoder entries (IEP_) of our modules, over the module's format table.
// Files are written whole and atomically: a failed or cancelled encode never
// leaves a damaged picture behind. Metadata lists from the host are not read
// yet (their item payloads are not fixed in the contract), so the encoders
// write pixels only through these entries.

#include "plugins/host/contract/AplHostRecord.h"
#include "plugins/modules/common/AtomicFile.h"
#include "plugins/modules/common/EncoderModule.h"
#include "plugins/modules/common/EntryGuard.h"
#include "plugins/modules/common/PlugInInfo.h"

#include "platform/text/Utf.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace modules {

namespace {

using codecs::CodecError;
using codecs::CodecStatus;
using codecs::Require;

// Negative answers that the host gives meanings to.
constexpr std::int32_t NoMultiPage = -4;

APL_PlugInInfo& Info()
{
    const EncoderModule& module = ThisEncoderModule();
    static APL_PlugInInfo info = MakePlugInInfo(module.name, std::int32_t(module.records.size()), module.records.data());
    return info;
}

const EncoderFormat& FormatOf(std::uint32_t formatId)
{
    const EncoderModule& module = ThisEncoderModule();
    for (std::size_t i = 0; i < module.records.size(); ++i)
        if (module.records[i].formatId == formatId)
            return module.formats[i];
    throw CodecError(CodecStatus::BadRequest);
}

codecs::EncodeSource SourceOf(const IEP_Page* page)
{
    Require(page != nullptr, CodecStatus::BadRequest);
    return codecs::EncodeSource(page->header, page->bits);
}

void CheckProgress(const IEP_Progress* progress, std::int32_t done, std::uint32_t total)
{
    if (progress != nullptr && progress->progress != nullptr && progress->progress(progress->context, done, total) == 0)
        throw CodecError(CodecStatus::Cancelled);
}

std::vector<std::uint8_t> Encode(std::uint32_t formatId, const void* settings, const IEP_Page* page,
                                 const IEP_Progress* progress)
{
    CheckProgress(progress, 0, 1);
    std::vector<std::uint8_t> bytes = FormatOf(formatId).encode(SourceOf(page), settings, {});
    CheckProgress(progress, 1, 1);
    return bytes;
}

std::int32_t EncodeToFile(const IEP_Target* target, bool wide, const void* settings, const IEP_Page* page,
                          const IEP_Progress* progress)
{
    Require(target != nullptr && target->path != nullptr, CodecStatus::BadRequest);
    const std::string path = wide ? text::ToUtf8(static_cast<const char16_t*>(target->path))
                                  : std::string(static_cast<const char*>(target->path));
    WriteFileAtomically(path, Encode(target->formatId, settings, page, progress));
    return APL_OK;
}

std::int32_t EncodeToBuffer(const IEP_BufferTarget* target, const void* settings, const IEP_Page* page,
                            const IEP_Progress* progress)
{
    Require(target != nullptr && target->buffer != nullptr && target->byteCount != nullptr, CodecStatus::BadRequest);
    const std::vector<std::uint8_t> bytes = Encode(target->formatId, settings, page, progress);
    const std::uint32_t capacity = *target->byteCount;
    *target->byteCount = std::uint32_t(bytes.size());
    if (*target->buffer != nullptr) {
        if (bytes.size() > capacity)
            return IEP_ERROR_BUFFER_TOO_SMALL;
    } else {
        *target->buffer = std::malloc(bytes.size());
        Require(*target->buffer != nullptr, CodecStatus::OutOfMemory);
    }
    std::memcpy(*target->buffer, bytes.data(), bytes.size());
    return APL_OK;
}

struct PageEncoder {
    std::string path;
    std::uint32_t formatId;
    std::unique_ptr<PageSequence> pages;
    std::int32_t nextPage = 0;
};

std::int32_t StartPages(const IEP_Target* target, bool wide, void** handle)
{
    Require(target != nullptr && target->path != nullptr && handle != nullptr, CodecStatus::BadRequest);
    const EncoderFormat& format = FormatOf(target->formatId);
    if (format.startPages == nullptr)
        return NoMultiPage;
    auto encoder = std::make_unique<PageEncoder>();
    encoder->path = wide ? text::ToUtf8(static_cast<const char16_t*>(target->path))
                         : std::string(static_cast<const char*>(target->path));
    encoder->formatId = target->formatId;
    encoder->pages = format.startPages();
    *handle = encoder.release();
    return APL_OK;
}

std::int32_t AddPage(void* handle, std::int32_t page, const void* settings, const IEP_Page* record,
                     const IEP_Progress* progress)
{
    Require(handle != nullptr, CodecStatus::BadRequest);
    auto& encoder = *static_cast<PageEncoder*>(handle);
    Require(page == encoder.nextPage, CodecStatus::BadRequest); // pages come in increasing order
    CheckProgress(progress, page, std::uint32_t(page + 1));
    encoder.pages->Add(SourceOf(record), settings);
    ++encoder.nextPage;
    return APL_OK;
}

std::int32_t FinishPages(void* handle, const IEP_Progress* progress)
{
    Require(handle != nullptr, CodecStatus::BadRequest);
    const std::unique_ptr<PageEncoder> encoder(static_cast<PageEncoder*>(handle));
    CheckProgress(progress, encoder->nextPage, std::uint32_t(encoder->nextPage));
    WriteFileAtomically(encoder->path, encoder->pages->Finish());
    return APL_OK;
}

} // namespace

} // namespace modules

using namespace modules;

APL_ENTRY int32_t IEP_Init(const APL_HostRecord*)
{
    return APL_OK;
}

APL_ENTRY int32_t IEP_Free()
{
    return APL_OK;
}

APL_ENTRY int32_t IEP_GetPlugInInfo(void** info)
{
    return Guarded([&] { return HandOutInfo(info, Info()); });
}

APL_ENTRY int32_t IEP_GetError(int32_t code, char* text, int32_t capacity)
{
    return ErrorText(code, text, capacity);
}

APL_ENTRY int32_t IEP_GetDefaultEncodeParams(uint32_t formatId, uint32_t* size, void* settings)
{
    return Guarded([&] {
        Require(size != nullptr, CodecStatus::BadRequest);
        const EncoderFormat& format = FormatOf(formatId);
        if (settings != nullptr && format.settingsSize > 0) {
            Require(*size >= format.settingsSize, CodecStatus::BadRequest);
            format.defaults(settings);
        }
        *size = format.settingsSize;
        return APL_OK;
    });
}

APL_ENTRY int32_t IEP_GetValidPixelFormats(uint32_t formatId, const void*, uint32_t* count, int32_t* codes)
{
    return Guarded([&] {
        Require(count != nullptr && codes != nullptr, CodecStatus::BadRequest);
        const auto formats = FormatOf(formatId).pixelFormats;
        Require(*count >= formats.size(), CodecStatus::BadRequest);
        std::copy(formats.begin(), formats.end(), codes);
        *count = std::uint32_t(formats.size());
        return APL_OK;
    });
}

APL_ENTRY int32_t IEP_ImageEncode(const IEP_Target* target, const void* settings, uint32_t*, const IEP_Page* page,
                                  const IEP_Progress* progress)
{
    return Guarded([&] { return EncodeToFile(target, false, settings, page, progress); });
}

APL_ENTRY int32_t IEP_ImageEncodeW(const IEP_Target* target, const void* settings, uint32_t*, const IEP_Page* page,
                                   const IEP_Progress* progress)
{
    return Guarded([&] { return EncodeToFile(target, true, settings, page, progress); });
}

APL_ENTRY int32_t IEP_ImageEncodeToBuffer(const IEP_BufferTarget* target, const void* settings, uint32_t*,
                                          const IEP_Page* page, const IEP_Progress* progress)
{
    return Guarded([&] { return EncodeToBuffer(target, settings, page, progress); });
}

APL_ENTRY int32_t IEP_ImageEncodeToBufferW(const IEP_BufferTarget* target, const void* settings, uint32_t*,
                                           const IEP_Page* page, const IEP_Progress* progress)
{
    return Guarded([&] { return EncodeToBuffer(target, settings, page, progress); });
}

APL_ENTRY int32_t IEP_ImageEncodeStart(int32_t, const IEP_Target* target, uint32_t*, void** handle)
{
    return Guarded([&] { return StartPages(target, false, handle); });
}

APL_ENTRY int32_t IEP_ImageEncodeStartW(int32_t, const IEP_Target* target, uint32_t*, void** handle)
{
    return Guarded([&] { return StartPages(target, true, handle); });
}

APL_ENTRY int32_t IEP_ImageEncodePage(void* handle, int32_t page, const void* settings, const IEP_Page* record,
                                      const IEP_Progress* progress)
{
    return Guarded([&] { return AddPage(handle, page, settings, record, progress); });
}

APL_ENTRY int32_t IEP_ImageEncodePageW(void* handle, int32_t page, const void* settings, const IEP_Page* record,
                                       const IEP_Progress* progress)
{
    return Guarded([&] { return AddPage(handle, page, settings, record, progress); });
}

APL_ENTRY int32_t IEP_ImageEncodeFinish(void* handle, const IEP_Progress* progress)
{
    return Guarded([&] { return FinishPages(handle, progress); });
}

// Writing metadata from the host's lists waits for their payloads to be fixed: none yet.
APL_ENTRY int32_t IEP_GetSupportedMetadata(uint32_t formatId, uint32_t* count, const APL_Guid** kinds)
{
    return Guarded([&] {
        Require(count != nullptr && kinds != nullptr, CodecStatus::BadRequest);
        FormatOf(formatId);
        *count = 0;
        *kinds = nullptr;
        return APL_OK;
    });
}

APL_ENTRY int32_t IEP_GetNativelySupportedMetadata(uint32_t formatId, uint32_t* count, const APL_Guid** kinds)
{
    return Guarded([&] {
        Require(count != nullptr && kinds != nullptr, CodecStatus::BadRequest);
        const auto native = FormatOf(formatId).nativeKinds;
        *count = std::uint32_t(native.size());
        *kinds = native.data();
        return APL_OK;
    });
}
