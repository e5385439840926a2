#include "app/messenger/HubMessenger.h"

#include "core/ipc/ChannelIdentity.h"
#include "core/threads/ThreadLib.h"

namespace {

constexpr WCHAR kWorkerName[] = u"CVantixSenderProcessManager-Worker Thread";

} // namespace

HubMessenger::HubMessenger(std::unique_ptr<CSenderProcessManager> sender) : m_sender(std::move(sender)) {}

HubMessenger::~HubMessenger()
{
    m_sender->Close();
}

bool HubMessenger::Start()
{
    const auto self = weak_from_this().lock();
    if (!self || m_workerId != 0 || m_stop)
        return false;
    auto* parameter = new std::shared_ptr<HubMessenger>(self);
    const DWORD id = ThreadLib::StartNamedThread(&HubMessenger::WorkerProc, parameter, kWorkerName);
    if (id == 0) {
        delete parameter;
        return false;
    }
    m_workerId = id;
    return true;
}

void HubMessenger::Post(LONG code)
{
    if (m_stop)
        return;
    m_sender->LaunchPeer();
    std::lock_guard lock(m_mutex);
    if (m_stop)
        return;
    m_codes.push_back(code);
    m_wake.notify_one();
}

DWORD HubMessenger::WorkerProc(void* parameter)
{
    const std::unique_ptr<std::shared_ptr<HubMessenger>> self(static_cast<std::shared_ptr<HubMessenger>*>(parameter));
    (*self)->Work();
    return 0;
}

void HubMessenger::Work()
{
    for (;;) {
        LONG code;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_stop || !m_codes.empty(); });
            if (m_stop)
                return;
            code = m_codes.front();
            m_codes.pop_front();
        }
        m_sender->SendMessage(code, false, &m_stop, nullptr, 0);
    }
}

void HubMessenger::Shutdown()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_codes.clear();
        m_wake.notify_all();
    }
    if (m_workerId != 0)
        ThreadLib::KillThread(m_workerId, kShutdownWaitMs);
    m_workerId = 0;
    m_sender->Close();
}

std::shared_ptr<HubMessenger> StartHubMessenger()
{
    auto sender = std::make_unique<CSenderProcessManager>();
    if (!sender->Init(kMainProgram.displayName, kHubProgram.displayName, kHubRegistryRoot, kHubProgram.exeName,
                      kMainProgram.number, kHubProgram.number))
        return nullptr;
    auto messenger = std::make_shared<HubMessenger>(std::move(sender));
    return messenger->Start() ? messenger : nullptr;
}
