#include "plugins/host/PlugInKind.h"

#include "plugins/host/contract/AplContract.h"

#include <array>
#include <cstring>

namespace plugins {

namespace {

constexpr EntryNeed R = EntryNeed::Required;
constexpr EntryNeed P = EntryNeed::OneOfPair;

constexpr EntryName kArchiveEntries[] = {
    {"AMP_Init", R}, {"AMP_Free"}, {"AMP_GetPlugInInfo", R}, {"AMP_ShowPlugInDialog"}, {"AMP_GetError"},
    {"AMP_OpenArchive", R}, {"AMP_CloseArchive", R}, {"AMP_GetArchiveInfo", R}, {"AMP_FileDecode", R},
    {"AMP_FileDecodeStart"}, {"AMP_FileDecodeStep"}, {"AMP_FileDecodeStop"}, {"AMP_CreateArchive"},
    {"AMP_DeleteFiles"}, {"AMP_AddFiles"}, {"AMP_RenameFiles"}, {"AMP_GetDefaultAddParams"},
    {"AMP_ShowAddParamsDialog"}, {"AMP_Help"}, {"AMP_ErrorHandler"}};

constexpr EntryName kEncoderEntries[] = {
    {"IEP_Init", R}, {"IEP_Free"}, {"IEP_GetPlugInInfo", R}, {"IEP_ShowPlugInDialog"}, {"IEP_GetError"},
    {"IEP_GetDefaultEncodeParams"}, {"IEP_ShowEncodeParamsDialog"}, {"IEP_GetValidPixelFormats", R},
    {"IEP_ImageEncode", P}, {"IEP_ImageEncodeW", P}, {"IEP_ImageEncodeToBuffer"}, {"IEP_ImageEncodeToBufferW"},
    {"IEP_ImageEncodeStart"}, {"IEP_ImageEncodeStartW"}, {"IEP_ImageEncodePage"}, {"IEP_ImageEncodePageW"},
    {"IEP_ImageEncodeFinish"}, {"IEP_SetMetadataList"}, {"IEP_SetMetadataListW"}, {"IEP_GetSupportedMetadata"},
    {"IEP_GetNativelySupportedMetadata"}, {"IEP_Help"}, {"IEP_ErrorHandler"}, {"IEP_SetEncodingInfo"},
    {"IEP_SetAudio"}, {"IEP_SetColorProfile"}, {"IEP_SetMetadata"}};

constexpr EntryName kCommandEntries[] = {
    {"CXP_Init", R}, {"CXP_Free"}, {"CXP_GetPlugInInfo", R}, {"CXP_ShowPlugInDialog"}, {"CXP_InvokeCommand", R},
    {"CXP_Help"}, {"CXP_ErrorHandler"}};

constexpr EntryName kPaneEntries[] = {
    {"PXP_Init", R}, {"PXP_Free"}, {"PXP_GetPlugInInfo", R}, {"PXP_StartPane", R}, {"PXP_PreTranslateMessage"},
    {"PXP_ShowPlugInDialog"}, {"PXP_Help"}, {"PXP_ErrorHandler"}};

constexpr EntryName kDecoderEntries[] = {
    {"IDP_Init", R}, {"IDP_Free"}, {"IDP_GetPlugInInfo", R}, {"IDP_ShowPlugInDialog"}, {"IDP_GetError"},
    {"IDP_OpenImage", P}, {"IDP_OpenImageW", P}, {"IDP_CloseImage", R}, {"IDP_GetImageInfo", R},
    {"IDP_GetPageInfo", R}, {"IDP_IsAutoRotated"}, {"IDP_GetRAWRotateInfo"}, {"IDP_PageDecode", R},
    {"IDP_PageDecodeStart"}, {"IDP_PageDecodeStep"}, {"IDP_PageDecodeStop"}, {"IDP_GetMetadata"},
    {"IDP_FreeMetadata"}, {"IDP_GetEmbeddeddata"}, {"IDP_FreeEmbeddeddata"}, {"IDP_GetAudio"},
    {"IDP_GetColorProfile"}, {"IDP_GetColorProfileW"}, {"IDP_GetMetadataList"}, {"IDP_GetSupportedMetadata"},
    {"IDP_Help"}, {"IDP_CreateView"}, {"IDP_PreTranslateMessage"}, {"IDP_ErrorHandler"}};

constexpr EntryName kCameraEntries[] = {
    {"DCP_Init", R}, {"DCP_Free"}, {"DCP_GetPlugInInfo", R}, {"DCP_ShowPlugInDialog"}, {"DCP_GetError"},
    {"DCP_Connect", R}, {"DCP_Disconnect", R}, {"DCP_GetDirInfo", R}, {"DCP_FreeDirInfo", R},
    {"DCP_FreeFileInfo", R}, {"DCP_GetFileInfo", R}, {"DCP_GetFile", R}, {"DCP_GetFileStart"},
    {"DCP_GetFileStep"}, {"DCP_GetFileStop"}, {"DCP_DeleteFile"}, {"DCP_TakePicture"},
    {"DCP_TakePictureConfig"}, {"DCP_Help"}, {"DCP_ErrorHandler"}};

const PlugInKind kArchive{APL_KIND_ARCHIVE, "AMP", kArchiveEntries, -7, -12, 100, RecordStyle::Format88};
const PlugInKind kCamera{APL_KIND_CAMERA, "DCP", kCameraEntries, -2, -7, 100, RecordStyle::Camera52};
const PlugInKind kDecoder{APL_KIND_DECODER, "IDP", kDecoderEntries, -4, -14, 200, RecordStyle::Format88};
const PlugInKind kEncoder{APL_KIND_ENCODER, "IEP", kEncoderEntries, -4, -12, 100, RecordStyle::Encoder68};
const PlugInKind kCommand{APL_KIND_COMMAND, "CXP", kCommandEntries, -4, -11, 100, RecordStyle::Command276};
const PlugInKind kPane{APL_KIND_PANE, "PXP", kPaneEntries, -4, -6, 100, RecordStyle::Pane};

const std::array<const PlugInKind*, 6> kRegistrationOrder{&kArchive, &kCommand, &kCamera,
                                                          &kDecoder, &kEncoder, &kPane};

} // namespace

int PlugInKind::EntryIndex(std::string_view suffix) const
{
    const std::size_t prefix = std::strlen(cacheKey) + 1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string_view name(entries[i].name);
        if (name.substr(prefix) == suffix)
            return static_cast<int>(i);
    }
    return -1;
}

const PlugInKind& ArchiveKind() { return kArchive; }
const PlugInKind& CameraKind() { return kCamera; }
const PlugInKind& DecoderKind() { return kDecoder; }
const PlugInKind& EncoderKind() { return kEncoder; }
const PlugInKind& CommandKind() { return kCommand; }
const PlugInKind& PaneKind() { return kPane; }

std::span<const PlugInKind* const> RegistrationOrder() { return kRegistrationOrder; }

const PlugInKind* KindOfBit(std::uint32_t bit)
{
    for (const PlugInKind* kind : kRegistrationOrder)
        if (kind->bit == bit)
            return kind;
    return nullptr;
}

} // namespace plugins
