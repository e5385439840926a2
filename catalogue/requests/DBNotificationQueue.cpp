#include "catalogue/requests/DBNotificationQueue.h"

#include "platform/diag/PerformanceCounter.h"

#include <algorithm>
#include <cstring>

namespace {

// The first value word of a notification: an update's change mask.
DWORD FirstWord(CNotification& n) {
    n.Pack();
    DWORD word = 0;
    if (n.GetData().size() >= sizeof word)
        std::memcpy(&word, n.GetData().data(), sizeof word);
    return word;
}

} // namespace

CDBNotificationQueue& CDBNotificationQueue::Instance() {
    static CDBNotificationQueue queue;
    return queue;
}

int CDBNotificationQueue::Push(std::unique_ptr<CNotification> notification) {
    std::lock_guard lock(m_lock);
    const auto same = std::find_if(m_queue.begin(), m_queue.end(),
                                   [&](const auto& queued) { return queued->GetKind() == notification->GetKind(); });
    // A same-kind notification that refuses the merge is queued behind it
    // rather than lost.
    if (same == m_queue.end() || !(*same)->Merge(*notification))
        m_queue.push_back(std::move(notification));
    return 1;
}

std::unique_ptr<CNotification> CDBNotificationQueue::Pop() {
    std::lock_guard lock(m_lock);
    if (m_queue.empty())
        return nullptr;
    const ULONGLONG now = GetTickCount64();
    const DWORD mask = FirstWord(*m_queue.front());
    if (m_delivered && now - m_lastDelivery < kRepeatHoldMs && mask == m_lastMask)
        return nullptr;
    m_delivered = true;
    m_lastDelivery = now;
    m_lastMask = mask;
    std::unique_ptr<CNotification> next = std::move(m_queue.front());
    m_queue.pop_front();
    return next;
}
