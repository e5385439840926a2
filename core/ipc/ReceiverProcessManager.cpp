#include "core/ipc/ReceiverProcessManager.h"

#include "core/ipc/ChannelIdentity.h"
#include "core/threads/ThreadLib.h"

namespace {

constexpr WCHAR kThreadName[] = u"CReceiverProcessManager Handle Data";

} // namespace

bool CReceiverProcessManager::HandleData(const BYTE*, std::size_t, std::vector<BYTE>& reply)
{
    reply.clear();
    return true;
}

bool CReceiverProcessManager::Init(const std::u16string& peerExeName, const std::u16string& peerDisplayName,
                                   const std::u16string&, const std::u16string& ownDisplayName,
                                   LONG expectedSender, LONG ownNumber, HKEY hive, const std::u16string& hubRoot)
{
    m_peerExeName = peerExeName;
    m_expectedSender = expectedSender;
    m_ownNumber = ownNumber;
    m_open = m_mailbox.Open(ProcessMailbox::ReceivingSide, hive,
                            BuildChannelKeyPath(hubRoot, peerDisplayName, ownDisplayName));
    return m_open;
}

bool CReceiverProcessManager::Start()
{
    if (!m_open || m_threadId != 0)
        return false;
    const auto self = weak_from_this().lock();
    if (!self)
        return false;
    m_stop = false;
    auto* parameter = new std::shared_ptr<CReceiverProcessManager>(self);
    const DWORD id = ThreadLib::StartNamedThread(&CReceiverProcessManager::ThreadProc, parameter, kThreadName);
    if (id == 0) {
        delete parameter;
        return false;
    }
    m_threadId = id;
    return true;
}

DWORD CReceiverProcessManager::ThreadProc(void* parameter)
{
    const std::unique_ptr<std::shared_ptr<CReceiverProcessManager>> self(
        static_cast<std::shared_ptr<CReceiverProcessManager>*>(parameter));
    (*self)->Run();
    return 0;
}

void CReceiverProcessManager::Run()
{
    std::vector<BYTE> block;
    std::vector<BYTE> reply;
    while (!m_stop) {
        if (!m_mailbox.WaitForData(block, kWaitSliceMs, &m_stop))
            continue;
        reply.clear();
        if (HandleData(block.data(), block.size(), reply) && !reply.empty())
            m_mailbox.WriteData(reply);
    }
}

void CReceiverProcessManager::Stop()
{
    m_stop = true;
    if (m_threadId != 0)
        ThreadLib::KillThread(m_threadId, kStopWaitMs);
    m_threadId = 0;
    m_mailbox.Close();
    m_open = false;
}

std::optional<ProcessMessage> CReceiverProcessManager::AcceptRequest(const BYTE* block, std::size_t size) const
{
    auto request = ProcessMessage::Parse(block, size);
    if (!request || request->sender != m_expectedSender)
        return std::nullopt;
    return request;
}

std::vector<BYTE> CReceiverProcessManager::Reply(const ProcessMessage& request, LONG status) const
{
    return request.ReplyFrom(m_ownNumber, status).Serialize();
}
