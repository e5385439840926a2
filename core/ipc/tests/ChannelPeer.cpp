// A peer program for the channel tests and benchmarks: the hub's end of the
// indexer's link. It answers code 1 with 2 (refused), 99 with 0 (not
// handled) and every other code with 1, logs each request it accepts to
// $KORVANE_CHANNEL_TEST_DIR/log ("code stamp payload-bytes" per line), and
// announces itself with the file ready-<pid> there.
//
//   core_ipc_peer [late <ms>]   serve; with "late", the first answer comes after
//                               <ms> and refuses, so that taking it for a later
//                               try's answer shows
//   core_ipc_peer /kill         make the running peers quit
//
// Serving ends on "/kill" or after a minute, so a failed test leaves nothing behind.

#include "core/ipc/ChannelIdentity.h"
#include "core/ipc/ReceiverProcessManager.h"
#include "core/settings/RegSettings.h"
#include "core/threads/ThreadLib.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

constexpr WCHAR kControlKey[] = u"Software\\KorvaneChannelTest";
constexpr WCHAR kQuitValue[] = u"Quit";

std::string TestDir()
{
    const char* dir = std::getenv("KORVANE_CHANNEL_TEST_DIR");
    return dir ? dir : "/tmp";
}

class TestHub : public CReceiverProcessManager {
public:
    explicit TestHub(int lateMs) : m_lateMs(lateMs) {}

    bool HandleData(const BYTE* block, std::size_t size, std::vector<BYTE>& reply) override
    {
        const auto request = AcceptRequest(block, size);
        if (!request)
            return false;
        std::ofstream(TestDir() + "/log", std::ios::app)
            << request->code << ' ' << request->stamp << ' ' << request->payload.size() << '\n';
        if (m_lateMs > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(m_lateMs));
            m_lateMs = 0;
            reply = Reply(*request, kMessageRefused);
            return true;
        }
        const LONG status = request->code == 1 ? kMessageRefused
                            : request->code == 99 ? kMessageNotHandled
                                                  : kMessageHandled;
        reply = Reply(*request, status);
        return true;
    }

private:
    int m_lateMs;
};

bool QuitRequested()
{
    return RegSettings(HKEY_CURRENT_USER, kControlKey).ReadDword(kQuitValue, 0) != 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "/kill")
        return RegSettings(HKEY_CURRENT_USER, kControlKey).WriteDword(kQuitValue, 1) == ERROR_SUCCESS ? 0 : 1;
    const int lateMs = (first == "late" && argc > 2) ? std::atoi(argv[2]) : 0;

    ThreadLib::Initialize(31, 0);
    auto hub = std::make_shared<TestHub>(lateMs);
    if (!hub->Init(kIndexerProgram.exeName, kIndexerProgram.displayName, kHubProgram.exeName,
                   kHubProgram.displayName, kIndexerProgram.number, kHubProgram.number, HKEY_CURRENT_USER,
                   kHubRegistryRoot) ||
        !hub->Start())
        return 2;
    std::ofstream(TestDir() + "/ready-" + std::to_string(getpid())) << "ready\n";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!QuitRequested() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    hub->Stop();
    ThreadLib::Shutdown();
    return 0;
}
