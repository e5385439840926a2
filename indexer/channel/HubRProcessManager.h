#pragma once
// The indexer's end of the hub's link: stop (6), scan a folder tree (8),
// acknowledge (10) and check a catalogue (13). The work itself belongs to
// the indexer's queues and window, which are handed in as actions; the
// handler only checks, hands over and answers.

#include "core/ipc/PayloadRecords.h"
#include "core/ipc/ReceiverProcessManager.h"

#include <functional>

struct HubRequestActions {
    // Must only post the close request: the reply is written after it returns.
    std::function<void()> closeMainWindow;
    std::function<void(const FolderRecord&)> queueScan;
    std::function<void(const CheckRecord&)> queueCheck;
};

class CHubRProcessManager : public CReceiverProcessManager {
public:
    static constexpr LONG kStop = 6;
    static constexpr LONG kScanFolder = 8;
    static constexpr LONG kAcknowledge = 10;
    static constexpr LONG kCheckCatalogue = 13;

    explicit CHubRProcessManager(HubRequestActions actions) : m_actions(std::move(actions)) {}

    // Opens the hub → indexer mailbox; the indexer accepts only the hub (3).
    bool Init();

    // A payload of the wrong shape is refused (2) rather than acknowledged,
    // so that the hub does not take an unusable request as accepted.
    bool HandleData(const BYTE* block, std::size_t size, std::vector<BYTE>& reply) override;

private:
    LONG Handle(const ProcessMessage& request);

    HubRequestActions m_actions;
};
