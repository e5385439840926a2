#include "plugins/host/DC_PlugIn.h"

namespace plugins {

DC_PlugIn::DC_PlugIn(PlugInHost& host) : PlugIn(CameraKind(), host) {}

std::int32_t DC_PlugIn::Connect(const void* connection, void** device)
{
    return Guarded<DCP_Connect_t>(kConnect, {}, [&](auto call) { return call(connection, device); });
}

std::int32_t DC_PlugIn::Disconnect(void* device)
{
    return Guarded<DCP_Disconnect_t>(kDisconnect, {}, [&](auto call) { return call(device); });
}

std::int32_t DC_PlugIn::GetDirInfo(void* device, const void* listing, DCP_DirInfo** info)
{
    return Guarded<DCP_GetDirInfo_t>(kGetDirInfo, {}, [&](auto call) { return call(device, listing, info); });
}

std::int32_t DC_PlugIn::FreeDirInfo(DCP_DirInfo* info)
{
    return Guarded<DCP_FreeDirInfo_t>(kFreeDirInfo, {}, [&](auto call) { return call(info); });
}

std::int32_t DC_PlugIn::GetFileInfo(void* device, std::uint32_t id, void** info)
{
    return Guarded<DCP_GetFileInfo_t>(kGetFileInfo, {}, [&](auto call) { return call(device, id, 1, info); });
}

std::int32_t DC_PlugIn::FreeFileInfo(void* info)
{
    return Guarded<DCP_FreeFileInfo_t>(kFreeFileInfo, {}, [&](auto call) { return call(info); });
}

std::int32_t DC_PlugIn::GetFile(void* device, std::uint32_t id, DCP_Transfer* transfer)
{
    return Guarded<DCP_GetFile_t>(kGetFile, {}, [&](auto call) { return call(device, id, transfer); });
}

std::int32_t DC_PlugIn::DeleteFile(void* device, std::uint32_t id)
{
    return Guarded<DCP_DeleteFile_t>(kDeleteFile, {}, [&](auto call) { return call(device, id); });
}

} // namespace plugins
