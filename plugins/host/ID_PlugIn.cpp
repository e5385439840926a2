#include "plugins/host/ID_PlugIn.h"

#include "platform/text/Utf.h"
#include "plugins/host/PlugInQuarantine.h"

namespace plugins {

ID_PlugIn::ID_PlugIn(PlugInHost& host) : PlugIn(DecoderKind(), host) {}

bool ID_PlugIn::CompleteInfo()
{
    const auto query = Entry<IDP_GetSupportedMetadata_t>(kGetSupportedMetadata);
    if (!query)
        return true;
    for (FormatRecord& format : MutableInfo()->Formats()) {
        std::uint32_t count = 0;
        const APL_Guid* kinds = nullptr;
        std::int32_t answer = -1;
        try {
            answer = query(format.record.formatId, &count, &kinds);
        } catch (...) {
            return false;
        }
        if (answer != 0)
            return false;
        format.kinds.assign(kinds, kinds && count ? kinds + count : kinds);
    }
    return true;
}

std::int32_t ID_PlugIn::OpenImage(const ImageSource& source, void** image)
{
    const std::string path = source.Path();
    if (Host().Quarantine().IsQuarantined(path))
        return IDP_ERROR_QUARANTINED;
    if (!IsUsable() || (!IsLoaded() && Load() != kLoaded))
        return IDP_ERROR_UNUSABLE;
    const int entry = PreferredEntry(kOpenImageW, kOpenImage);
    IDP_Source record = source.Record();
    const std::u16string wide = text::ToUtf16(path);
    record.name = path.empty() ? nullptr : entry == kOpenImageW ? static_cast<const void*>(wide.c_str())
                                                                 : static_cast<const void*>(path.c_str());
    const std::int32_t answer = GuardedWithCrashCode<IDP_OpenImageW_t>(
        entry, {nullptr, path}, IDP_ERROR_OPEN_CRASHED, [&](auto open) { return open(&record, image); });
    if (answer == 0 && image)
        Host().Quarantine().RememberOpenImage(*image, path);
    return answer;
}

std::int32_t ID_PlugIn::CloseImage(void* image)
{
    const std::int32_t answer =
        Guarded<IDP_CloseImage_t>(kCloseImage, {image, {}}, [&](auto close) { return close(image); });
    Host().Quarantine().ForgetOpenImage(image);
    return answer;
}

std::int32_t ID_PlugIn::GetImageInfo(void* image, IDP_ImageInfo* info)
{
    return Guarded<IDP_GetImageInfo_t>(kGetImageInfo, {image, {}}, [&](auto get) { return get(image, info); });
}

std::int32_t ID_PlugIn::GetPageInfo(void* image, std::int32_t page, IDP_PageInfo* info)
{
    return Guarded<IDP_GetPageInfo_t>(kGetPageInfo, {image, {}},
                                      [&](auto get) { return get(image, page, info); });
}

std::int32_t ID_PlugIn::IsAutoRotated(void* image)
{
    if (!Entry<IDP_IsAutoRotated_t>(kIsAutoRotated))
        return -1;
    return Guarded<IDP_IsAutoRotated_t>(kIsAutoRotated, {image, {}}, [&](auto ask) { return ask(image); });
}

std::int32_t ID_PlugIn::GetRAWRotateInfo(void* image, std::int32_t* degrees, std::uint64_t* value)
{
    if (!Entry<IDP_GetRAWRotateInfo_t>(kGetRAWRotateInfo))
        return -1;
    return Guarded<IDP_GetRAWRotateInfo_t>(kGetRAWRotateInfo, {image, {}},
                                           [&](auto ask) { return ask(image, degrees, value); });
}

std::int32_t ID_PlugIn::PageDecode(void* image, const IDP_DecodeParams* params, IDP_DecodeResult* result)
{
    return Guarded<IDP_PageDecode_t>(kPageDecode, {image, {}},
                                     [&](auto decode) { return decode(image, params, result); });
}

std::int32_t ID_PlugIn::PageDecodeStart(void* image, const IDP_DecodeParams* params, IDP_StartInfo* start)
{
    return Guarded<IDP_PageDecodeStart_t>(kPageDecodeStart, {image, {}},
                                          [&](auto begin) { return begin(image, params, start); });
}

std::int32_t ID_PlugIn::PageDecodeStep(void* image, IDP_Step* step)
{
    return Guarded<IDP_PageDecodeStep_t>(kPageDecodeStep, {image, {}},
                                         [&](auto next) { return next(image, step); });
}

std::int32_t ID_PlugIn::PageDecodeStop(void* image)
{
    return Guarded<IDP_PageDecodeStop_t>(kPageDecodeStop, {image, {}}, [&](auto stop) { return stop(image); });
}

std::int32_t ID_PlugIn::GetMetadataList(void* image, std::int32_t page, std::int32_t count, const APL_Guid* kinds,
                                        APL_MetadataList* list)
{
    return Guarded<IDP_GetMetadataList_t>(kGetMetadataList, {},
                                          [&](auto get) { return get(image, page, count, kinds, list); });
}

std::int32_t ID_PlugIn::GetColorProfile(void* image, const std::string& path)
{
    const int entry = PreferredEntry(kGetColorProfileW, kGetColorProfile);
    const std::u16string wide = text::ToUtf16(path);
    IDP_ProfileRequest request{};
    request.path = entry == kGetColorProfileW ? static_cast<const void*>(wide.c_str())
                                              : static_cast<const void*>(path.c_str());
    return Guarded<IDP_GetColorProfileW_t>(entry, {image, {}}, [&](auto get) { return get(image, &request); });
}

std::int32_t ID_PlugIn::GetSupportedMetadata(std::uint32_t formatId, std::uint32_t* count, const APL_Guid** kinds)
{
    return Guarded<IDP_GetSupportedMetadata_t>(kGetSupportedMetadata, {},
                                               [&](auto get) { return get(formatId, count, kinds); });
}

std::int32_t ID_PlugIn::CreateView(IDP_ViewRecord* view)
{
    return Guarded<IDP_CreateView_t>(kCreateView, {}, [&](auto create) { return create(view); });
}

std::int32_t ID_PlugIn::PreTranslateMessage(void* view, void* message)
{
    return Guarded<IDP_PreTranslateMessage_t>(kPreTranslateMessage, {},
                                              [&](auto offer) { return offer(view, message); });
}

} // namespace plugins
