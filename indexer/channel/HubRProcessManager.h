#pragma once
// The indexer's end of the hub's link: stop, scan a folder tree, acknowledge
// and check a catalogue (HubToIndexer). The work itself belongs to
// the indexer's queues and window, which are handed in as actions; the
// handler only checks, hands over and answers.

#include "core/ipc/ChannelCodes.h"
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
