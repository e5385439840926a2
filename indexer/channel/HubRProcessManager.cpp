#include "indexer/channel/HubRProcessManager.h"

#include "core/ipc/ChannelIdentity.h"

bool CHubRProcessManager::Init()
{
    return CReceiverProcessManager::Init(kHubProgram.exeName, kHubProgram.displayName, kIndexerProgram.exeName,
                                         kIndexerProgram.displayName, kHubProgram.number, kIndexerProgram.number,
                                         HKEY_CURRENT_USER, kHubRegistryRoot);
}

bool CHubRProcessManager::HandleData(const BYTE* block, std::size_t size, std::vector<BYTE>& reply)
{
    const auto request = AcceptRequest(block, size);
    if (!request)
        return false;
    reply = Reply(*request, Handle(*request));
    return true;
}

LONG CHubRProcessManager::Handle(const ProcessMessage& request)
{
    const BYTE* payload = request.payload.data();
    const std::size_t bytes = request.payload.size();
    switch (request.code) {
    case HubToIndexer::kStop:
        if (m_actions.closeMainWindow)
            m_actions.closeMainWindow();
        return kMessageHandled;
    case HubToIndexer::kScanFolder: {
        const auto folder = FolderRecord::Parse(payload, bytes);
        if (!folder)
            return kMessageRefused;
        if (m_actions.queueScan)
            m_actions.queueScan(*folder);
        return kMessageHandled;
    }
    case HubToIndexer::kAcknowledge:
        return kMessageHandled;
    case HubToIndexer::kCheckCatalogue: {
        const auto check = CheckRecord::Parse(payload, bytes);
        if (!check)
            return kMessageRefused;
        if (m_actions.queueCheck)
            m_actions.queueCheck(*check);
        return kMessageHandled;
    }
    default:
        return kMessageNotHandled;
    }
}
