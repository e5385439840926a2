#include "plugins/host/AM_PlugIn.h"

namespace plugins {

AM_PlugIn::AM_PlugIn(PlugInHost& host) : PlugIn(ArchiveKind(), host) {}

std::int32_t AM_PlugIn::OpenArchive(const AMP_Open& open, void** archive)
{
    return Guarded<AMP_OpenArchive_t>(kOpenArchive, {}, [&](auto call) { return call(&open, archive); });
}

std::int32_t AM_PlugIn::CloseArchive(void* archive)
{
    std::uint8_t block[AMP_CLOSE_BLOCK_SIZE] = {};
    return Guarded<AMP_CloseArchive_t>(kCloseArchive, {}, [&](auto call) { return call(archive, block); });
}

std::int32_t AM_PlugIn::GetArchiveInfo(void* archive, AMP_ArchiveInfo* info)
{
    return Guarded<AMP_GetArchiveInfo_t>(kGetArchiveInfo, {}, [&](auto call) { return call(archive, info); });
}

std::int32_t AM_PlugIn::FileDecode(void* archive, const AMP_FileInfo& member, AMP_Output* output)
{
    return Guarded<AMP_FileDecode_t>(kFileDecode, {}, [&](auto call) { return call(archive, &member, output); });
}

std::int32_t AM_PlugIn::FileDecodeStart(void* archive, void** extraction, const AMP_FileInfo& member,
                                        AMP_Output* output)
{
    return Guarded<AMP_FileDecodeStart_t>(kFileDecodeStart, {},
                                          [&](auto call) { return call(archive, extraction, &member, output); });
}

std::int32_t AM_PlugIn::FileDecodeStep(void* extraction, AMP_Step* step)
{
    return Guarded<AMP_FileDecodeStep_t>(kFileDecodeStep, {}, [&](auto call) { return call(extraction, step); });
}

std::int32_t AM_PlugIn::FileDecodeStop(void* extraction)
{
    return Guarded<AMP_FileDecodeStop_t>(kFileDecodeStop, {}, [&](auto call) { return call(extraction); });
}

std::int32_t AM_PlugIn::CreateArchive(const AMP_Create& create, void** archive)
{
    return Guarded<AMP_CreateArchive_t>(kCreateArchive, {}, [&](auto call) { return call(&create, archive); });
}

std::int32_t AM_PlugIn::DeleteFiles(void* archive, const AMP_Delete& request)
{
    return Guarded<AMP_DeleteFiles_t>(kDeleteFiles, {}, [&](auto call) { return call(archive, &request); });
}

std::int32_t AM_PlugIn::AddFiles(void* archive, const void* settings, const AMP_Add& add)
{
    std::uint64_t value = 0;
    return Guarded<AMP_AddFiles_t>(kAddFiles, {}, [&](auto call) { return call(archive, settings, &add, &value); });
}

std::int32_t AM_PlugIn::RenameFiles(void* archive, const AMP_Rename& request)
{
    return Guarded<AMP_RenameFiles_t>(kRenameFiles, {}, [&](auto call) { return call(archive, &request); });
}

std::vector<std::uint8_t> AM_PlugIn::GetDefaultAddParams(std::uint32_t formatId)
{
    std::uint32_t size = 0;
    const auto ask = [&](void* block) {
        return Guarded<AMP_GetDefaultAddParams_t>(kGetDefaultAddParams, {},
                                                  [&](auto call) { return call(formatId, &size, block); });
    };
    if (ask(nullptr) != AMP_ERROR_SETTINGS_SIZE || size == 0)
        return {};
    std::vector<std::uint8_t> block(size, 0);
    if (ask(block.data()) != 0)
        return {};
    return block;
}

} // namespace plugins
