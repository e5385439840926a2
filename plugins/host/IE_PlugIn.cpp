#include "plugins/host/IE_PlugIn.h"

#include "platform/text/Utf.h"

#include <cstring>

namespace plugins {

IE_PlugIn::IE_PlugIn(PlugInHost& host) : PlugIn(EncoderKind(), host) {}

const void* IE_PlugIn::PathFor(int entry, int wide, const std::string& path, const std::u16string& widePath)
{
    if (path.empty())
        return nullptr;
    return entry == wide ? static_cast<const void*>(widePath.c_str()) : static_cast<const void*>(path.c_str());
}

std::vector<std::uint8_t> IE_PlugIn::GetDefaultEncodeParams(std::uint32_t formatId)
{
    std::uint32_t size = 0;
    const auto ask = [&](void* block) {
        return Guarded<IEP_GetDefaultEncodeParams_t>(kGetDefaultEncodeParams, {},
                                                     [&](auto get) { return get(formatId, &size, block); });
    };
    if (ask(nullptr) != 0 || size < sizeof(IEP_SettingsHeader))
        return {};
    std::vector<std::uint8_t> block(size, 0);
    if (ask(block.data()) != 0)
        return {};
    return block;
}

std::int32_t IE_PlugIn::ShowEncodeParamsDialog(std::uint32_t formatId, void* parent, void* settings)
{
    return Guarded<IEP_ShowEncodeParamsDialog_t>(kShowEncodeParamsDialog, {},
                                                 [&](auto show) { return show(formatId, parent, settings); });
}

std::int32_t IE_PlugIn::GetValidPixelFormats(std::uint32_t formatId, const void* settings,
                                             std::vector<std::int32_t>& codes)
{
    codes.assign(IEP_PIXEL_FORMAT_CAPACITY, 0);
    std::uint32_t count = IEP_PIXEL_FORMAT_CAPACITY;
    const std::int32_t answer = Guarded<IEP_GetValidPixelFormats_t>(
        kGetValidPixelFormats, {}, [&](auto get) { return get(formatId, settings, &count, codes.data()); });
    codes.resize(answer == 0 ? std::min<std::uint32_t>(count, IEP_PIXEL_FORMAT_CAPACITY) : 0);
    return answer;
}

std::int32_t IE_PlugIn::ImageEncode(std::uint32_t formatId, const std::string& path, const void* settings,
                                    const IEP_Page& page, const IEP_Progress* progress)
{
    const int entry = PreferredEntry(kImageEncodeW, kImageEncode);
    const std::u16string wide = text::ToUtf16(path);
    IEP_Target target{0, formatId, PathFor(entry, kImageEncodeW, path, wide)};
    std::uint32_t pair[2] = {0, 1};
    IEP_Page record = page;
    if (entry == kImageEncode) {
        record.alphaMeaningful = 0;
        record.padding100 = 0;
        record.layerProperties = nullptr;
    }
    return Guarded<IEP_ImageEncode_t>(entry, {},
                                      [&](auto encode) { return encode(&target, settings, pair, &record, progress); });
}

std::int32_t IE_PlugIn::ImageEncodeToBuffer(std::uint32_t formatId, void** buffer, std::uint32_t* byteCount,
                                            const void* settings, const IEP_Page& page, const IEP_Progress* progress)
{
    const int entry = PreferredEntry(kImageEncodeToBufferW, kImageEncodeToBuffer);
    IEP_BufferTarget target{0, formatId, nullptr, buffer, byteCount};
    std::uint32_t pair[2] = {0, 1};
    return Guarded<IEP_ImageEncodeToBuffer_t>(
        entry, {}, [&](auto encode) { return encode(&target, settings, pair, &page, progress); });
}

std::int32_t IE_PlugIn::ImageEncodeStart(std::uint32_t formatId, const std::string& path, void** encoder)
{
    const int entry = PreferredEntry(kImageEncodeStartW, kImageEncodeStart);
    const std::u16string wide = text::ToUtf16(path);
    IEP_Target target{0, formatId, PathFor(entry, kImageEncodeStartW, path, wide)};
    std::uint32_t pair[2] = {0, 1};
    return Guarded<IEP_ImageEncodeStart_t>(entry, {},
                                           [&](auto start) { return start(1, &target, pair, encoder); });
}

std::int32_t IE_PlugIn::ImageEncodePage(void* encoder, std::int32_t page, const void* settings,
                                        const IEP_Page& record, const IEP_Progress* progress)
{
    const int entry = PreferredEntry(kImageEncodePageW, kImageEncodePage);
    return Guarded<IEP_ImageEncodePage_t>(
        entry, {}, [&](auto write) { return write(encoder, page, settings, &record, progress); });
}

std::int32_t IE_PlugIn::ImageEncodeFinish(void* encoder, const IEP_Progress* progress)
{
    return Guarded<IEP_ImageEncodeFinish_t>(kImageEncodeFinish, {},
                                            [&](auto finish) { return finish(encoder, progress); });
}

std::int32_t IE_PlugIn::SetMetadataList(const std::string& path, std::uint32_t value, APL_MetadataList* list,
                                        const IEP_Progress* progress)
{
    const int entry = PreferredEntry(kSetMetadataListW, kSetMetadataList);
    if (entry == kSetMetadataListW) {
        const std::u16string wide = text::ToUtf16(path);
        return Guarded<IEP_SetMetadataListW_t>(
            entry, {}, [&](auto set) { return set(wide.c_str(), value, list, progress); });
    }
    return Guarded<IEP_SetMetadataList_t>(entry, {},
                                          [&](auto set) { return set(path.c_str(), value, list, progress); });
}

std::int32_t IE_PlugIn::GetSupportedMetadata(std::uint32_t formatId, std::uint32_t* count, const APL_Guid** kinds)
{
    return Guarded<IEP_GetSupportedMetadata_t>(kGetSupportedMetadata, {},
                                               [&](auto get) { return get(formatId, count, kinds); });
}

std::int32_t IE_PlugIn::GetNativelySupportedMetadata(std::uint32_t formatId, std::uint32_t* count,
                                                     const APL_Guid** kinds)
{
    return Guarded<IEP_GetNativelySupportedMetadata_t>(kGetNativelySupportedMetadata, {},
                                                       [&](auto get) { return get(formatId, count, kinds); });
}

std::int32_t IE_PlugIn::SetEncodingInfo(const void* renderParams)
{
    return Guarded<IEP_SetEncodingInfo_t>(kSetEncodingInfo, {}, [&](auto set) { return set(renderParams); });
}

bool IE_PlugIn::SupportsMetadataKind(std::uint32_t formatId, const APL_Guid& kind)
{
    std::uint32_t count = 0;
    const APL_Guid* kinds = nullptr;
    if (GetSupportedMetadata(formatId, &count, &kinds) != 0 || !kinds)
        return false;
    for (std::uint32_t i = 0; i < count; ++i)
        if (std::memcmp(&kinds[i], &kind, sizeof kind) == 0)
            return true;
    return false;
}

} // namespace plugins
