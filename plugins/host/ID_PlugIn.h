#pragma once
// The decoder kind: opens sources, describes images and pages, decodes pages in
// one call or step by step, hands out metadata and colour profiles.

#include "plugins/host/PlugIn.h"
#include "plugins/sources/ImageSource.h"

namespace plugins {

class ID_PlugIn : public PlugIn {
public:
    explicit ID_PlugIn(PlugInHost& host);

    // -7 for a quarantined file (the module is not asked), -12 after a crash.
    std::int32_t OpenImage(const ImageSource& source, void** image);
    std::int32_t CloseImage(void* image);
    std::int32_t GetImageInfo(void* image, IDP_ImageInfo* info);
    std::int32_t GetPageInfo(void* image, std::int32_t page, IDP_PageInfo* info);
    // -1 without the entry, before anything else is checked.
    std::int32_t IsAutoRotated(void* image);
    std::int32_t GetRAWRotateInfo(void* image, std::int32_t* degrees, std::uint64_t* value);
    std::int32_t PageDecode(void* image, const IDP_DecodeParams* params, IDP_DecodeResult* result);
    std::int32_t PageDecodeStart(void* image, const IDP_DecodeParams* params, IDP_StartInfo* start);
    std::int32_t PageDecodeStep(void* image, IDP_Step* step);
    std::int32_t PageDecodeStop(void* image);
    std::int32_t GetMetadataList(void* image, std::int32_t page, std::int32_t count, const APL_Guid* kinds,
                                 APL_MetadataList* list);
    // Writes the embedded profile into the file at `path` (UTF-8).
    std::int32_t GetColorProfile(void* image, const std::string& path);
    std::int32_t GetSupportedMetadata(std::uint32_t formatId, std::uint32_t* count, const APL_Guid** kinds);
    std::int32_t CreateView(IDP_ViewRecord* view);
    std::int32_t PreTranslateMessage(void* view, void* message);

    enum Entries {
        kOpenImage = 5, kOpenImageW, kCloseImage, kGetImageInfo, kGetPageInfo, kIsAutoRotated, kGetRAWRotateInfo,
        kPageDecode, kPageDecodeStart, kPageDecodeStep, kPageDecodeStop,
        kGetColorProfile = 21, kGetColorProfileW, kGetMetadataList, kGetSupportedMetadata,
        kCreateView = 26, kPreTranslateMessage
    };

protected:
    // Asks the module for the metadata kinds of every format.
    bool CompleteInfo() override;
};

} // namespace plugins
