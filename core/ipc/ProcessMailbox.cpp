#include "core/ipc/ProcessMailbox.h"

#include "core/settings/RegSettings.h"

#include <chrono>

namespace {

constexpr WCHAR kDataValue[] = u"DATA";
// A caller's stop flag is a plain flag that nobody signals, so waits look at
// it this often.
constexpr auto kStopPollInterval = std::chrono::milliseconds(50);

} // namespace

ProcessMailbox::~ProcessMailbox()
{
    Close();
}

bool ProcessMailbox::Open(Side side, HKEY root, const std::u16string& basePath)
{
    m_side = side;
    m_root = root;
    m_requestKeyPath = basePath + u"\\SUBSEND";
    m_replyKeyPath = basePath + u"\\SUBREPLY";
    {
        std::lock_guard lock(m_mutex);
        m_closed = false;
        m_pending.reset();
    }
    RegSettings{root, m_requestKeyPath.c_str()};
    RegSettings{root, m_replyKeyPath.c_str()};
    const std::u16string& watched = side == SendingSide ? m_replyKeyPath : m_requestKeyPath;
    return m_watcher.Start(root, watched.c_str(), &ProcessMailbox::OnDataChanged, this);
}

void ProcessMailbox::OnDataChanged(void* self)
{
    auto& mailbox = *static_cast<ProcessMailbox*>(self);
    const std::u16string& watched = mailbox.m_side == SendingSide ? mailbox.m_replyKeyPath : mailbox.m_requestKeyPath;
    DWORD bytes = 0;
    const auto data = RegSettings(mailbox.m_root, watched.c_str()).ReadValueAlloc(kDataValue, &bytes);
    if (!data || bytes == 0)
        return;
    std::lock_guard lock(mailbox.m_mutex);
    mailbox.m_pending.emplace(data.get(), data.get() + bytes);
    mailbox.m_arrived.notify_all();
}

bool ProcessMailbox::TakePending(std::vector<BYTE>& received, DWORD timeoutMs, const std::atomic<bool>* stop)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (m_closed || (stop && *stop))
            return false;
        if (m_pending) {
            received = std::move(*m_pending);
            m_pending.reset();
            return !received.empty();
        }
        const auto now = std::chrono::steady_clock::now();
        if (timeoutMs != INFINITE && now >= deadline)
            return false;
        auto slice = stop ? std::chrono::steady_clock::duration(kStopPollInterval)
                          : std::chrono::steady_clock::duration(std::chrono::hours(24));
        if (timeoutMs != INFINITE)
            slice = std::min(slice, deadline - now);
        m_arrived.wait_for(lock, slice);
    }
}

bool ProcessMailbox::SendAndWait(const std::vector<BYTE>& block, DWORD timeoutMs, std::vector<BYTE>& received,
                                 const std::atomic<bool>* stop)
{
    if (Write(m_requestKeyPath, block) != ERROR_SUCCESS)
        return false;
    return TakePending(received, timeoutMs, stop);
}

bool ProcessMailbox::WaitForData(std::vector<BYTE>& received, DWORD timeoutMs, const std::atomic<bool>* stop)
{
    return TakePending(received, timeoutMs, stop);
}

LSTATUS ProcessMailbox::WriteData(const std::vector<BYTE>& block)
{
    return block.empty() ? ERROR_SUCCESS : Write(m_replyKeyPath, block);
}

LSTATUS ProcessMailbox::Write(const std::u16string& keyPath, const std::vector<BYTE>& block)
{
    RegSettings key(m_root, keyPath.c_str());
    return key.WriteBinary(kDataValue, block.data(), static_cast<DWORD>(block.size()));
}

void ProcessMailbox::Close()
{
    m_watcher.Stop();
    std::lock_guard lock(m_mutex);
    m_closed = true;
    m_pending.reset();
    m_arrived.notify_all();
}
