#include "indexer/channel/IndexerHubSender.h"

#include "core/ipc/ChannelIdentity.h"
#include "platform/fs/FileTime.h"

bool IndexerHubSender::Init(const std::u16string& hubExeName)
{
    return m_sender.Init(kIndexerProgram.displayName, kHubProgram.displayName, kHubRegistryRoot, hubExeName,
                         kIndexerProgram.number, kHubProgram.number);
}

bool IndexerHubSender::SendCheckResult(CheckRecord check)
{
    GetLocalTime(&check.checkTime);
    return Send(IndexerToHub::kCheckResult, check.Serialize());
}

bool IndexerHubSender::Send(LONG code, const std::vector<BYTE>& payload)
{
    return m_sender.SendMessage(code, false, m_stop, payload.data(), static_cast<DWORD>(payload.size()));
}
