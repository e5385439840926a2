#include "core/ipc/SenderProcessManager.h"

#include "core/ipc/ChannelIdentity.h"
#include "core/ipc/PeerProcesses.h"

#include <chrono>

bool CSenderProcessManager::Init(const std::u16string& ownDisplayName, const std::u16string& peerDisplayName,
                                 const std::u16string& peerRegistryRoot, const std::u16string& peerExeName,
                                 LONG ownNumber, LONG peerNumber)
{
    m_ownDisplayName = ownDisplayName;
    m_peerDisplayName = peerDisplayName;
    m_peerRegistryRoot = peerRegistryRoot;
    m_peerExeName = peerExeName;
    m_ownNumber = ownNumber;
    m_peerNumber = peerNumber;
    return m_mailbox.Open(ProcessMailbox::SendingSide, HKEY_CURRENT_USER,
                          BuildChannelKeyPath(peerRegistryRoot, ownDisplayName, peerDisplayName));
}

bool CSenderProcessManager::PeerRuns() const
{
    return FindProcessByExeName(m_peerExeName.c_str()) != 0;
}

bool CSenderProcessManager::SendMessage(LONG code, bool launch, const std::atomic<bool>* stop, const BYTE* payload,
                                        DWORD length)
{
    std::lock_guard lock(m_sendLock);
    if (launch)
        LaunchPeer();
    else if (!PeerRuns())
        return false;
    ProcessMessage message{m_ownNumber, code, 0, 0, {}};
    if (payload && length)
        message.payload.assign(payload, payload + length);
    return SendWithRetry(message, stop);
}

bool CSenderProcessManager::SendWithRetry(ProcessMessage& message, const std::atomic<bool>* stop)
{
    for (int tries = 1;; ++tries) {
        if (stop && *stop)
            return false;
        message.stamp = MakeMessageStamp();
        bool accepted = false;
        if (TryOnce(message, stop, accepted))
            return accepted;
        if (tries >= kMaxTries || !PeerRuns())
            return false;
    }
}

bool CSenderProcessManager::TryOnce(const ProcessMessage& message, const std::atomic<bool>* stop, bool& accepted)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(m_tryTimeoutMs);
    std::vector<BYTE> received;
    bool arrived = m_mailbox.SendAndWait(message.Serialize(), m_tryTimeoutMs, received, stop);
    // A late answer to an earlier try is dropped without ending this try, so
    // that the answer to this one, which the peer may be writing now, still counts.
    while (arrived) {
        if (IsAnswer(message, received, accepted))
            return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        arrived = m_mailbox.WaitForData(received, static_cast<DWORD>(left), stop);
    }
    return false;
}

bool CSenderProcessManager::IsAnswer(const ProcessMessage& request, const std::vector<BYTE>& block,
                                     bool& accepted) const
{
    const auto reply = ProcessMessage::Parse(block.data(), block.size());
    if (!reply || reply->sender != m_peerNumber || reply->code != request.code || reply->stamp != request.stamp)
        return false;
    accepted = reply->status == kMessageHandled;
    return true;
}

bool CSenderProcessManager::LaunchPeer()
{
    if (PeerRuns())
        return true;
    return StartPeerProgram(m_peerExeName.c_str(), {}) || PeerRuns();
}

bool CSenderProcessManager::StopPeer()
{
    if (!StartPeerProgram(m_peerExeName.c_str(), {u"/kill"}))
        TerminateProcessByExeName(m_peerExeName.c_str(), kTerminateGraceMs);
    return true;
}

void CSenderProcessManager::Close()
{
    m_mailbox.Close();
}
