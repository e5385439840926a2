#pragma once
// The process-wide queue of catalogue change notifications. Pushes merge into
// a queued notification of the same kind; a pop holds back a notification that
// repeats the last delivered mask within half a second.

#include "catalogue/requests/Notification.h"

#include <deque>
#include <memory>
#include <mutex>

class CDBNotificationQueue {
public:
    // Always 1.
    int Push(std::unique_ptr<CNotification> notification);
    // The next notification due, or none.
    std::unique_ptr<CNotification> Pop();

    static CDBNotificationQueue& Instance();

private:
    static constexpr ULONGLONG kRepeatHoldMs = 500;

    std::mutex m_lock;
    std::deque<std::unique_ptr<CNotification>> m_queue;
    ULONGLONG m_lastDelivery = 0;
    DWORD m_lastMask = 0;
    bool m_delivered = false;
};
