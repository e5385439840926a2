#pragma once
// The receiving end of a channel link: a named thread that waits for
// requests in the link's mailbox (in 500 ms slices, so that a stop is seen),
// hands each one to the handler and writes the handler's reply.
//
// Receivers live in a std::shared_ptr: a thread that does not stop within
// 1000 ms is left to finish on its own and keeps its receiver alive until then.

#include "core/ipc/ProcessMailbox.h"
#include "core/ipc/ProcessMessage.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>

class CReceiverProcessManager : public std::enable_shared_from_this<CReceiverProcessManager> {
public:
    static constexpr DWORD kWaitSliceMs = 500;
    static constexpr DWORD kStopWaitMs = 1000;

    CReceiverProcessManager() = default;
    CReceiverProcessManager(const CReceiverProcessManager&) = delete;
    CReceiverProcessManager& operator=(const CReceiverProcessManager&) = delete;
    virtual ~CReceiverProcessManager() = default;

    // Runs on the receiver's thread. True when `reply` is to be written; the
    // base writes nothing.
    virtual bool HandleData(const BYTE* block, std::size_t size, std::vector<BYTE>& reply);

    // Opens hubRoot\<peer>-<own> in `hive` as the receiving side.
    bool Init(const std::u16string& peerExeName, const std::u16string& peerDisplayName,
              const std::u16string& ownExeName, const std::u16string& ownDisplayName, LONG expectedSender,
              LONG ownNumber, HKEY hive, const std::u16string& hubRoot);
    // Starts the thread "CReceiverProcessManager Handle Data"; false when it
    // runs already, the mailbox is not open or the receiver is not shared.
    bool Start();
    // Stops the thread (waiting up to 1000 ms for it) and closes the mailbox.
    void Stop();

    LONG ExpectedSender() const { return m_expectedSender; }
    LONG OwnNumber() const { return m_ownNumber; }
    const std::u16string& PeerExeName() const { return m_peerExeName; }

protected:
    // The request when it parses and comes from the expected peer; a request
    // from anyone else gets no reply at all.
    std::optional<ProcessMessage> AcceptRequest(const BYTE* block, std::size_t size) const;
    // The reply block to `request` with `status`, in this receiver's name.
    std::vector<BYTE> Reply(const ProcessMessage& request, LONG status) const;

private:
    static DWORD ThreadProc(void* parameter);
    void Run();

    std::u16string m_peerExeName;
    LONG m_expectedSender = 0;
    LONG m_ownNumber = 0;
    bool m_open = false;
    ProcessMailbox m_mailbox;
    std::atomic<bool> m_stop{false};
    DWORD m_threadId = 0;
};
