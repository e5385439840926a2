#pragma once
// The hub's end of the main program's link: started (1), shutting down (2)
// and options changed (4) are answered with 1; when the main program starts,
// the indexer is stopped so that the two never work on the catalogue together.

#include "core/ipc/ReceiverProcessManager.h"

#include <functional>

struct MainProgramActions {
    std::function<void()> stopIndexer;
    // Every handled code, for the hub's own event queue.
    std::function<void(LONG code)> notify;
};

class CVantixProcessManager : public CReceiverProcessManager {
public:
    static constexpr LONG kStarted = 1;
    static constexpr LONG kShuttingDown = 2;
    static constexpr LONG kOptionsChanged = 4;

    explicit CVantixProcessManager(MainProgramActions actions) : m_actions(std::move(actions)) {}

    // Opens the main program → hub mailbox; only the main program (1) is answered.
    bool Init();
    bool HandleData(const BYTE* block, std::size_t size, std::vector<BYTE>& reply) override;

private:
    MainProgramActions m_actions;
};
