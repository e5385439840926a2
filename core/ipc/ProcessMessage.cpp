#include "core/ipc/ProcessMessage.h"

#include "core/ipc/WireBytes.h"
#include "platform/fs/FileTime.h"

std::vector<BYTE> ProcessMessage::Serialize() const
{
    std::vector<BYTE> block;
    block.reserve(kHeaderBytes + payload.size());
    for (LONG field : {sender, code, status, stamp})
        ipcwire::PutU32(block, static_cast<DWORD>(field));
    ipcwire::PutU32(block, static_cast<DWORD>(payload.size()));
    block.insert(block.end(), payload.begin(), payload.end());
    return block;
}

std::optional<ProcessMessage> ProcessMessage::Parse(const BYTE* block, std::size_t size)
{
    if (block == nullptr || size < kHeaderBytes)
        return std::nullopt;
    const DWORD length = ipcwire::GetU32(block + 16);
    if (size - kHeaderBytes != length)
        return std::nullopt;
    ProcessMessage message;
    message.sender = static_cast<LONG>(ipcwire::GetU32(block));
    message.code = static_cast<LONG>(ipcwire::GetU32(block + 4));
    message.status = static_cast<LONG>(ipcwire::GetU32(block + 8));
    message.stamp = static_cast<LONG>(ipcwire::GetU32(block + 12));
    message.payload.assign(block + kHeaderBytes, block + size);
    return message;
}

ProcessMessage ProcessMessage::ReplyFrom(LONG replier, LONG replyStatus) const
{
    return ProcessMessage{replier, code, replyStatus, stamp, {}};
}

LONG MakeMessageStamp(const SYSTEMTIME& utc) noexcept
{
    return static_cast<LONG>(MAKELONG(utc.wSecond, utc.wMilliseconds));
}

LONG MakeMessageStamp()
{
    SYSTEMTIME now;
    GetSystemTime(&now);
    return MakeMessageStamp(now);
}
