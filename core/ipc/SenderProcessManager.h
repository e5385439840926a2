#pragma once
// The sending end of a channel link. A message is written into the peer's
// mailbox and answered by the peer's receiver; it is tried up to three times,
// 3000 ms each, while the peer's program runs. One send runs at a time; other
// callers wait for it. The sender can also start and stop the peer program.

#include "core/ipc/ProcessMailbox.h"
#include "core/ipc/ProcessMessage.h"

#include <atomic>
#include <mutex>
#include <string>

class CSenderProcessManager {
public:
    static constexpr DWORD kTryTimeoutMs = 3000;
    static constexpr int kMaxTries = 3;
    // How long a peer asked to quit by "/kill" may take before it is killed.
    static constexpr DWORD kTerminateGraceMs = 3000;

    explicit CSenderProcessManager(DWORD tryTimeoutMs = kTryTimeoutMs) : m_tryTimeoutMs(tryTimeoutMs) {}
    CSenderProcessManager(const CSenderProcessManager&) = delete;
    CSenderProcessManager& operator=(const CSenderProcessManager&) = delete;
    virtual ~CSenderProcessManager() = default;

    // Opens the mailbox peerRegistryRoot\<own>-<peer> in the current user's
    // hive as its sending side. False when its watch cannot start.
    bool Init(const std::u16string& ownDisplayName, const std::u16string& peerDisplayName,
              const std::u16string& peerRegistryRoot, const std::u16string& peerExeName, LONG ownNumber,
              LONG peerNumber);

    // True when the peer answered with status 1. Without `launch`, nothing is
    // written when the peer is not running. No further try starts once
    // `stop` turns true, and a try in progress gives up.
    virtual bool SendMessage(LONG code, bool launch, const std::atomic<bool>* stop, const BYTE* payload,
                             DWORD length);
    // True when the peer program runs afterwards (started from our folder).
    virtual bool LaunchPeer();
    // Asks the peer to quit by starting it with "/kill"; kills it when that
    // cannot be started. Returns true.
    virtual bool StopPeer();

    void Close();

    LONG OwnNumber() const { return m_ownNumber; }
    LONG PeerNumber() const { return m_peerNumber; }
    const std::u16string& PeerExeName() const { return m_peerExeName; }
    bool PeerRuns() const;

private:
    bool SendWithRetry(ProcessMessage& message, const std::atomic<bool>* stop);
    // True when this try was answered; `accepted` then holds whether with status 1.
    bool TryOnce(const ProcessMessage& message, const std::atomic<bool>* stop, bool& accepted);
    bool IsAnswer(const ProcessMessage& request, const std::vector<BYTE>& block, bool& accepted) const;

    const DWORD m_tryTimeoutMs;
    std::u16string m_ownDisplayName;
    std::u16string m_peerDisplayName;
    std::u16string m_peerRegistryRoot;
    std::u16string m_peerExeName;
    LONG m_ownNumber = 0;
    LONG m_peerNumber = 0;
    std::mutex m_sendLock;
    ProcessMailbox m_mailbox;
};
