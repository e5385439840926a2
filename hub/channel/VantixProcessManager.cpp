#include "hub/channel/VantixProcessManager.h"

#include "core/ipc/ChannelIdentity.h"

bool CVantixProcessManager::Init()
{
    return CReceiverProcessManager::Init(kMainProgram.exeName, kMainProgram.displayName, kHubProgram.exeName,
                                         kHubProgram.displayName, kMainProgram.number, kHubProgram.number,
                                         HKEY_CURRENT_USER, kHubRegistryRoot);
}

bool CVantixProcessManager::HandleData(const BYTE* block, std::size_t size, std::vector<BYTE>& reply)
{
    const auto request = AcceptRequest(block, size);
    if (!request)
        return false;
    const LONG code = request->code;
    const bool known =
        code == MainToHub::kStarted || code == MainToHub::kShuttingDown || code == MainToHub::kOptionsChanged;
    if (known) {
        if (code == MainToHub::kStarted && m_actions.stopIndexer)
            m_actions.stopIndexer();
        if (m_actions.notify)
            m_actions.notify(code);
    }
    reply = Reply(*request, known ? kMessageHandled : kMessageNotHandled);
    return true;
}
