#pragma once
// The archive kind: opens containers, lists and extracts members, creates
// archives and adds, deletes and renames members.

#include "plugins/host/PlugIn.h"

namespace plugins {

class AM_PlugIn : public PlugIn {
public:
    explicit AM_PlugIn(PlugInHost& host);

    std::int32_t OpenArchive(const AMP_Open& open, void** archive);
    std::int32_t CloseArchive(void* archive);
    std::int32_t GetArchiveInfo(void* archive, AMP_ArchiveInfo* info);
    std::int32_t FileDecode(void* archive, const AMP_FileInfo& member, AMP_Output* output);
    std::int32_t FileDecodeStart(void* archive, void** extraction, const AMP_FileInfo& member, AMP_Output* output);
    std::int32_t FileDecodeStep(void* extraction, AMP_Step* step);
    std::int32_t FileDecodeStop(void* extraction);
    std::int32_t CreateArchive(const AMP_Create& create, void** archive);
    std::int32_t DeleteFiles(void* archive, const AMP_Delete& request);
    std::int32_t AddFiles(void* archive, const void* settings, const AMP_Add& add);
    std::int32_t RenameFiles(void* archive, const AMP_Rename& request);
    // The module's settings block for adding; empty when it has none.
    std::vector<std::uint8_t> GetDefaultAddParams(std::uint32_t formatId);

    enum Entries {
        kOpenArchive = 5, kCloseArchive, kGetArchiveInfo, kFileDecode, kFileDecodeStart, kFileDecodeStep,
        kFileDecodeStop, kCreateArchive, kDeleteFiles, kAddFiles, kRenameFiles, kGetDefaultAddParams
    };
};

} // namespace plugins
