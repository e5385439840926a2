#pragma once
// The hub's end of the main program's link: its codes (MainToHub) are
// answered as handled; when the main program starts,
// the indexer is stopped so that the two never work on the catalogue together.

#include "core/ipc/ChannelCodes.h"
#include "core/ipc/ReceiverProcessManager.h"

#include <functional>

struct MainProgramActions {
    std::function<void()> stopIndexer;
    // Every handled code, for the hub's own event queue.
    std::function<void(LONG code)> notify;
};

class CVantixProcessManager : public CReceiverProcessManager {
public:
    explicit CVantixProcessManager(MainProgramActions actions) : m_actions(std::move(actions)) {}

    // Opens the main program → hub mailbox; only the main program (1) is answered.
    bool Init();
    bool HandleData(const BYTE* block, std::size_t size, std::vector<BYTE>& reply) override;

private:
    MainProgramActions m_actions;
};
