#pragma once
// The indexer's messages to the hub. Each returns true when the hub accepted
// it; the indexer goes on starting only when Started returns true.

#include "core/ipc/ChannelCodes.h"
#include "core/ipc/PayloadRecords.h"
#include "core/ipc/SenderProcessManager.h"

#include <atomic>

class IndexerHubSender {
public:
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

    bool SendStarted() { return Send(IndexerToHub::kStarted); }
    bool SendExiting() { return Send(IndexerToHub::kExiting); }
    bool SendMaxRunTimeReached() { return Send(IndexerToHub::kMaxRunTimeReached); }
    bool SendAlive() { return Send(IndexerToHub::kAlive); }
    bool SendScanFinished(const FolderRecord& folder) { return Send(IndexerToHub::kScanFinished, folder.Serialize()); }
    bool SendFolderUnusable(const FolderRecord& folder)
    {
        return Send(IndexerToHub::kFolderUnusable, folder.Serialize());
    }
    // Stamps the record's check time with the current time.
    bool SendCheckResult(CheckRecord check);

private:
    bool Send(LONG code, const std::vector<BYTE>& payload = {});

    CSenderProcessManager m_sender;
    const std::atomic<bool>* m_stop;
};
