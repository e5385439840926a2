#pragma once
// Where the process's inotify reader leaves the events of one folder watcher
// until the watcher drains them. An eventfd, readable while events wait,
// stands in for the descriptor of an inotify instance of the watcher's own.

#include "platform/sync/InotifyHub.h"

#include <mutex>
#include <vector>

namespace fs {

class WatchInbox final : public InotifySubscriber {
public:
    WatchInbox();
    ~WatchInbox() override;

    // A new descriptor of the eventfd for a wait object (-1 on failure).
    int DuplicateSignal() const;
    void OnInotifyEvent(const InotifyEvent& event) override;
    // Hands over the waiting events and clears the signal. False when events
    // were lost (the kernel's queue or this one overflowed).
    bool Take(std::vector<InotifyEvent>& events);

private:
    const int m_signal;
    std::mutex m_mutex;
    std::vector<InotifyEvent> m_events;
    bool m_lost = false;
};

} // namespace fs
