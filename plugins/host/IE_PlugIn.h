#pragma once
// The encoder kind: writes pictures to files and buffers, several pages into one
// file, and metadata into existing files. Paths are UTF-8; a module with only
// the narrow entries receives them as they are, one with wide entries as UTF-16.

#include "plugins/host/PlugIn.h"

namespace plugins {

class IE_PlugIn : public PlugIn {
public:
    explicit IE_PlugIn(PlugInHost& host);

    // The module's default settings block for the format; empty when it has none.
    std::vector<std::uint8_t> GetDefaultEncodeParams(std::uint32_t formatId);
    std::int32_t ShowEncodeParamsDialog(std::uint32_t formatId, void* parent, void* settings);
    std::int32_t GetValidPixelFormats(std::uint32_t formatId, const void* settings, std::vector<std::int32_t>& codes);
    std::int32_t ImageEncode(std::uint32_t formatId, const std::string& path, const void* settings,
                             const IEP_Page& page, const IEP_Progress* progress);
    std::int32_t ImageEncodeToBuffer(std::uint32_t formatId, void** buffer, std::uint32_t* byteCount,
                                     const void* settings, const IEP_Page& page, const IEP_Progress* progress);
    std::int32_t ImageEncodeStart(std::uint32_t formatId, const std::string& path, void** encoder);
    std::int32_t ImageEncodePage(void* encoder, std::int32_t page, const void* settings, const IEP_Page& record,
                                 const IEP_Progress* progress);
    std::int32_t ImageEncodeFinish(void* encoder, const IEP_Progress* progress);
    std::int32_t SetMetadataList(const std::string& path, std::uint32_t value, APL_MetadataList* list,
                                 const IEP_Progress* progress);
    std::int32_t GetSupportedMetadata(std::uint32_t formatId, std::uint32_t* count, const APL_Guid** kinds);
    std::int32_t GetNativelySupportedMetadata(std::uint32_t formatId, std::uint32_t* count, const APL_Guid** kinds);
    std::int32_t SetEncodingInfo(const void* renderParams);

    // True when the module lists `kind` among the kinds it can write for the format.
    bool SupportsMetadataKind(std::uint32_t formatId, const APL_Guid& kind);

    enum Entries {
        kGetDefaultEncodeParams = 5, kShowEncodeParamsDialog, kGetValidPixelFormats, kImageEncode, kImageEncodeW,
        kImageEncodeToBuffer, kImageEncodeToBufferW, kImageEncodeStart, kImageEncodeStartW, kImageEncodePage,
        kImageEncodePageW, kImageEncodeFinish, kSetMetadataList, kSetMetadataListW, kGetSupportedMetadata,
        kGetNativelySupportedMetadata, kSetEncodingInfo = 23
    };

private:
    // The path as the chosen entry of a pair takes it.
    static const void* PathFor(int entry, int wide, const std::string& path, const std::u16string& widePath);
};

} // namespace plugins
