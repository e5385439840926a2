#include "core/ipc/PayloadRecords.h"

#include "core/ipc/WireBytes.h"

bool IsWellFormedItemList(const BYTE* list, std::size_t size) noexcept
{
    std::size_t offset = 0;
    while (offset + 2 <= size) {
        const WORD itemBytes = ipcwire::GetU16(list + offset);
        if (itemBytes == 0)
            return offset + 2 == size;
        // An item shorter than its own size field would never advance.
        if (itemBytes < 2)
            return false;
        offset += itemBytes;
    }
    return false;
}

std::vector<BYTE> FolderRecord::Serialize() const
{
    std::vector<BYTE> out(itemList);
    out.reserve(itemList.size() + kFixedBytes);
    ipcwire::PutU32(out, rescan);
    ipcwire::PutU32(out, includeSubfolders);
    for (const SYSTEMTIME& t : {lastWriteTime, requestTime, thirdTime})
        ipcwire::PutTime(out, t);
    return out;
}

std::optional<FolderRecord> FolderRecord::Parse(const BYTE* data, std::size_t size)
{
    if (data == nullptr || size <= kFixedBytes)
        return std::nullopt;
    const std::size_t listBytes = size - kFixedBytes;
    if (!IsWellFormedItemList(data, listBytes))
        return std::nullopt;
    FolderRecord record;
    record.itemList.assign(data, data + listBytes);
    const BYTE* fixed = data + listBytes;
    record.rescan = ipcwire::GetU32(fixed);
    record.includeSubfolders = ipcwire::GetU32(fixed + 4);
    record.lastWriteTime = ipcwire::GetTime(fixed + 8);
    record.requestTime = ipcwire::GetTime(fixed + 24);
    record.thirdTime = ipcwire::GetTime(fixed + 40);
    return record;
}

std::vector<BYTE> CheckRecord::Serialize() const
{
    std::vector<BYTE> out;
    out.reserve(kBytes);
    ipcwire::PutTime(out, requestTime);
    ipcwire::PutTime(out, checkTime);
    ipcwire::PutU32(out, static_cast<DWORD>(firstCount));
    ipcwire::PutU32(out, static_cast<DWORD>(secondCount));
    return out;
}

std::optional<CheckRecord> CheckRecord::Parse(const BYTE* data, std::size_t size)
{
    if (data == nullptr || size != kBytes)
        return std::nullopt;
    CheckRecord record;
    record.requestTime = ipcwire::GetTime(data);
    record.checkTime = ipcwire::GetTime(data + 16);
    record.firstCount = static_cast<LONG>(ipcwire::GetU32(data + 32));
    record.secondCount = static_cast<LONG>(ipcwire::GetU32(data + 36));
    return record;
}
