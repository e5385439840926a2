#pragma once
// Channel tests run over real hives in a temporary folder, with peer
// programs started as real processes that share those hives.

#include "core/settings/tests/TempRegistry.h"
#include "platform/process/ChildProcess.h"

#include <functional>
#include <string>
#include <vector>

namespace channeltest {

class ChannelTest : public settingstest::TempRegistry {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the peer program with `args` and waits until it serves.
    void StartPeer(const std::vector<std::u16string>& args = {});
    // "code stamp payload-bytes" of every request that the peers accepted.
    std::vector<std::string> PeerLog() const;
    // Asks every peer of this test to quit and waits for the ones it started.
    void QuitPeers();

private:
    std::vector<proc::ChildProcess*> m_peers;
};

// Polls until the condition holds; false when it did not within 15 s.
bool WaitUntil(const std::function<bool()>& condition);

} // namespace channeltest
