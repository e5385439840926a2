// Round trips over the channel between this process and a peer program that
// answers like the hub: request written into the registry store, change
// notification in the peer, reply written back, notification here. The hives
// live in a temporary folder for the run.

#include "core/ipc/ChannelIdentity.h"
#include "core/ipc/SenderProcessManager.h"
#include "core/settings/RegSettings.h"
#include "core/threads/ThreadLib.h"
#include "platform/process/Spawn.h"
#include "platform/text/Utf.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

constexpr WCHAR kControlKey[] = u"Software\\KorvaneChannelTest";

// The hives, the peer and the indexer's sender to it, for the whole run.
class PeerSession {
public:
    PeerSession()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-ipc-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_folder = pattern;
        setenv("KORVANE_USER_REGISTRY", (m_folder + "/user").c_str(), 1);
        setenv("KORVANE_MACHINE_REGISTRY", (m_folder + "/machine").c_str(), 1);
        setenv("KORVANE_CHANNEL_TEST_DIR", m_folder.c_str(), 1);
        ThreadLib::Initialize(31, 0);
        if (proc::Spawn(text::ToUtf16(CHANNEL_PEER_PATH), {}, &m_peer) != ERROR_SUCCESS)
            return;
        const std::string ready = m_folder + "/ready-" + std::to_string(m_peer->Id());
        for (int i = 0; i < 1000 && !std::filesystem::exists(ready); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        m_ready = m_sender.Init(kIndexerProgram.displayName, kHubProgram.displayName, kHubRegistryRoot,
                                u"core_ipc_peer", kIndexerProgram.number, kHubProgram.number);
    }

    ~PeerSession()
    {
        m_sender.Close();
        RegSettings(HKEY_CURRENT_USER, kControlKey).WriteDword(u"Quit", 1);
        if (m_peer) {
            if (!m_peer->WaitForExit(10000))
                m_peer->Terminate(1000);
            CloseHandle(m_peer);
        }
        ThreadLib::Shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    bool Ready() const { return m_ready; }
    CSenderProcessManager& Sender() { return m_sender; }

private:
    std::string m_folder;
    proc::ChildProcess* m_peer = nullptr;
    CSenderProcessManager m_sender;
    bool m_ready = false;
};

PeerSession& Session()
{
    static PeerSession session;
    return session;
}

void BM_RoundTrip(benchmark::State& state)
{
    auto& session = Session();
    if (!session.Ready()) {
        state.SkipWithError("the peer program did not start");
        return;
    }
    const std::vector<BYTE> payload(static_cast<std::size_t>(state.range(0)), 0x5A);
    for (auto _ : state) {
        const bool accepted = session.Sender().SendMessage(7, false, nullptr, payload.data(),
                                                           static_cast<DWORD>(payload.size()));
        if (!accepted) {
            state.SkipWithError("the peer did not accept a message");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(payload.size()));
}
BENCHMARK(BM_RoundTrip)->Arg(0)->Arg(96)->Arg(4096)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
