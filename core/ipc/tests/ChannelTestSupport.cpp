#include "core/ipc/tests/ChannelTestSupport.h"

#include "core/settings/RegSettings.h"
#include "core/threads/ThreadLib.h"
#include "platform/process/Spawn.h"
#include "platform/text/Utf.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace channeltest {

void ChannelTest::SetUp()
{
    TempRegistry::SetUp();
    setenv("KORVANE_CHANNEL_TEST_DIR", Folder().c_str(), 1);
    ASSERT_NE(ThreadLib::Initialize(31, 0), 0u);
}

void ChannelTest::TearDown()
{
    QuitPeers();
    ThreadLib::Shutdown();
    unsetenv("KORVANE_CHANNEL_TEST_DIR");
    TempRegistry::TearDown();
}

void ChannelTest::StartPeer(const std::vector<std::u16string>& args)
{
    RegSettings(HKEY_CURRENT_USER, u"Software\\KorvaneChannelTest").DeleteValue(u"Quit");
    proc::ChildProcess* child = nullptr;
    ASSERT_EQ(proc::Spawn(text::ToUtf16(CHANNEL_PEER_PATH), args, &child), ERROR_SUCCESS);
    m_peers.push_back(child);
    const std::string ready = Folder() + "/ready-" + std::to_string(child->Id());
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(ready); })) << "the peer did not come up";
}

std::vector<std::string> ChannelTest::PeerLog() const
{
    std::vector<std::string> lines;
    std::ifstream log(Folder() + "/log");
    for (std::string line; std::getline(log, line);)
        lines.push_back(line);
    return lines;
}

void ChannelTest::QuitPeers()
{
    RegSettings(HKEY_CURRENT_USER, u"Software\\KorvaneChannelTest").WriteDword(u"Quit", 1);
    for (proc::ChildProcess* peer : m_peers) {
        if (!peer->WaitForExit(10000))
            peer->Terminate(1000);
        CloseHandle(peer);
    }
    m_peers.clear();
}

bool WaitUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace channeltest
