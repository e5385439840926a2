#pragma once
// The indexer's messages to the hub. Each returns true when the hub accepted
// it; the indexer goes on starting only when Started returns true.

#include "core/ipc/PayloadRecords.h"
#include "core/ipc/SenderProcessManager.h"

#include <atomic>

class IndexerHubSender {
public:
    static constexpr LONG kStarted = 1;
    static constexpr LONG kExiting = 2;
    static constexpr LONG kMaxRunTimeReached = 3;
    static constexpr LONG kScanFinished = 5;
    static constexpr LONG kAlive = 7;
    static constexpr LONG kFolderUnusable = 9;
    static constexpr LONG kCheckResult = 14;
    // How often the indexer says it is alive.
    static constexpr DWORD kAliveIntervalMs = 60'000;

    // `stop` (may be null) is the indexer's own flag that cuts sends short.
    explicit IndexerHubSender(const std::atomic<bool>* stop,
                              DWORD tryTimeoutMs = CSenderProcessManager::kTryTimeoutMs)
        : m_sender(tryTimeoutMs), m_stop(stop)
    {
    }

    // Opens the indexer → hub mailbox; `hubExeName` is the program that must
    // run for anything to be sent.
    bool Init(const std::u16string& hubExeName);
    void Close() { m_sender.Close(); }

    bool SendStarted() { return Send(kStarted); }
    bool SendExiting() { return Send(kExiting); }
    bool SendMaxRunTimeReached() { return Send(kMaxRunTimeReached); }
    bool SendAlive() { return Send(kAlive); }
    bool SendScanFinished(const FolderRecord& folder) { return Send(kScanFinished, folder.Serialize()); }
    bool SendFolderUnusable(const FolderRecord& folder) { return Send(kFolderUnusable, folder.Serialize()); }
    // Stamps the record's check time with the current time.
    bool SendCheckResult(CheckRecord check);

private:
    bool Send(LONG code, const std::vector<BYTE>& payload = {});

    CSenderProcessManager m_sender;
    const std::atomic<bool>* m_stop;
};
