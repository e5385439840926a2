#pragma once
// The hub's link with the indexer, both ways. Receiving: the indexer's
// reports (IndexerToHub). Sending: scan and check requests (HubToIndexer),
// and stopping the indexer program.
//
// Whether the indexer may run and what the hub does with a report are the
// hub's own decisions, handed in as actions. Lives in a std::shared_ptr.

#include "core/ipc/ChannelCodes.h"
#include "core/ipc/PayloadRecords.h"
#include "core/ipc/ReceiverProcessManager.h"
#include "core/ipc/SenderProcessManager.h"

#include <functional>
#include <mutex>

struct IndexerLinkActions {
    // Whether the indexer may run now (never while the main program runs).
    std::function<bool()> indexerMayRun;
    // Every accepted report with its payload.
    std::function<void(LONG code, const std::vector<BYTE>& payload)> notify;
};

class CImageCrawlerProcessManager : public CReceiverProcessManager {
public:
    static constexpr WORD kAliveMinutes = 2;
    // The indexer gets three times ten seconds to quit before it is killed.
    static constexpr DWORD kStopWaitTotalMs = 3 * 10'000;

    explicit CImageCrawlerProcessManager(IndexerLinkActions actions,
                                         DWORD tryTimeoutMs = CSenderProcessManager::kTryTimeoutMs)
        : m_actions(std::move(actions)), m_sender(tryTimeoutMs)
    {
    }

    // Opens both mailboxes; `indexerExeName` is the program started, found and stopped.
    bool Init(const std::u16string& indexerExeName);
    void Close();

    bool HandleData(const BYTE* block, std::size_t size, std::vector<BYTE>& reply) override;

    // Stamps the request time with the current time.
    bool SendScan(FolderRecord folder, const std::atomic<bool>* stop = nullptr);
    bool SendCheck(const CheckRecord& check, const std::atomic<bool>* stop = nullptr);
    // Asks the indexer to quit, waits up to `waitMs` for its process to end,
    // then kills it. True when it is gone.
    bool StopIndexer(DWORD waitMs = kStopWaitTotalMs);

    // Whether the indexer's last "alive" or accepted start is less than two
    // minutes older than `nowUtc` (true before the first one).
    bool IsIndexerAlive(const SYSTEMTIME& nowUtc) const;

private:
    LONG Handle(const ProcessMessage& request);
    void NoteLifeSign();

    IndexerLinkActions m_actions;
    CSenderProcessManager m_sender;
    mutable std::mutex m_lifeSignMutex;
    SYSTEMTIME m_lastLifeSign{};
};
