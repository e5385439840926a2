#include "hub/channel/ImageCrawlerProcessManager.h"

#include "core/ipc/ChannelIdentity.h"
#include "core/ipc/PeerProcesses.h"
#include "platform/fs/FileTime.h"

#include <chrono>
#include <thread>

bool CImageCrawlerProcessManager::Init(const std::u16string& indexerExeName)
{
    return CReceiverProcessManager::Init(indexerExeName, kIndexerProgram.displayName, kHubProgram.exeName,
                                         kHubProgram.displayName, kIndexerProgram.number, kHubProgram.number,
                                         HKEY_CURRENT_USER, kHubRegistryRoot) &&
           m_sender.Init(kHubProgram.displayName, kIndexerProgram.displayName, kHubRegistryRoot, indexerExeName,
                         kHubProgram.number, kIndexerProgram.number);
}

void CImageCrawlerProcessManager::Close()
{
    Stop();
    m_sender.Close();
}

bool CImageCrawlerProcessManager::HandleData(const BYTE* block, std::size_t size, std::vector<BYTE>& reply)
{
    const auto request = AcceptRequest(block, size);
    if (!request)
        return false;
    const LONG status = Handle(*request);
    if (status == kMessageHandled && m_actions.notify)
        m_actions.notify(request->code, request->payload);
    reply = Reply(*request, status);
    return true;
}

LONG CImageCrawlerProcessManager::Handle(const ProcessMessage& request)
{
    const BYTE* payload = request.payload.data();
    const std::size_t bytes = request.payload.size();
    switch (request.code) {
    case IndexerToHub::kStarted:
        if (m_actions.indexerMayRun && !m_actions.indexerMayRun())
            return kMessageRefused;
        NoteLifeSign();
        return kMessageHandled;
    case IndexerToHub::kAlive:
        NoteLifeSign();
        return kMessageHandled;
    case IndexerToHub::kExiting:
    case IndexerToHub::kMaxRunTimeReached:
        return kMessageHandled;
    case IndexerToHub::kScanFinished:
    case IndexerToHub::kFolderUnusable:
        return FolderRecord::Parse(payload, bytes) ? kMessageHandled : kMessageRefused;
    case IndexerToHub::kCheckResult:
        return CheckRecord::Parse(payload, bytes) ? kMessageHandled : kMessageRefused;
    default:
        return kMessageNotHandled;
    }
}

void CImageCrawlerProcessManager::NoteLifeSign()
{
    SYSTEMTIME now;
    GetSystemTime(&now);
    std::lock_guard lock(m_lifeSignMutex);
    m_lastLifeSign = now;
}

bool CImageCrawlerProcessManager::IsIndexerAlive(const SYSTEMTIME& nowUtc) const
{
    std::lock_guard lock(m_lifeSignMutex);
    return IsWithinMinutes(kAliveMinutes, m_lastLifeSign, nowUtc);
}

bool CImageCrawlerProcessManager::SendScan(FolderRecord folder, const std::atomic<bool>* stop)
{
    GetLocalTime(&folder.requestTime);
    const auto payload = folder.Serialize();
    return m_sender.SendMessage(HubToIndexer::kScanFolder, false, stop, payload.data(), static_cast<DWORD>(payload.size()));
}

bool CImageCrawlerProcessManager::SendCheck(const CheckRecord& check, const std::atomic<bool>* stop)
{
    const auto payload = check.Serialize();
    return m_sender.SendMessage(HubToIndexer::kCheckCatalogue, false, stop, payload.data(), static_cast<DWORD>(payload.size()));
}

bool CImageCrawlerProcessManager::StopIndexer(DWORD waitMs)
{
    m_sender.StopPeer();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (m_sender.PeerRuns()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return TerminateProcessByExeName(m_sender.PeerExeName().c_str(), CSenderProcessManager::kTerminateGraceMs);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}
