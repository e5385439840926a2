#pragma once
// The camera kind: connects to a device, lists its files with thumbnails,
// copies and deletes them.

#include "plugins/host/PlugIn.h"

namespace plugins {

class DC_PlugIn : public PlugIn {
public:
    explicit DC_PlugIn(PlugInHost& host);

    std::int32_t Connect(const void* connection, void** device);
    std::int32_t Disconnect(void* device);
    std::int32_t GetDirInfo(void* device, const void* listing, DCP_DirInfo** info);
    std::int32_t FreeDirInfo(DCP_DirInfo* info);
    std::int32_t GetFileInfo(void* device, std::uint32_t id, void** info);
    std::int32_t FreeFileInfo(void* info);
    std::int32_t GetFile(void* device, std::uint32_t id, DCP_Transfer* transfer);
    std::int32_t DeleteFile(void* device, std::uint32_t id);

    enum Entries {
        kConnect = 5, kDisconnect, kGetDirInfo, kFreeDirInfo, kFreeFileInfo, kGetFileInfo, kGetFile,
        kDeleteFile = 15
    };
};

} // namespace plugins
