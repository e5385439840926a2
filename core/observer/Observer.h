#pragma once
// The receiving side of synchronous notifications. An observer remembers the
// subjects it is registered with and leaves them when it is destroyed, so a
// subject never calls an observer that is gone. One notified from other
// threads must still leave its subjects (RemoveObserver) in its own
// destructor, before its members die.

#include "platform/types/WinTypes.h"

#include <memory>
#include <mutex>
#include <vector>

class Observable;
class UpdateType;
struct ObservableCore;

class Observer {
public:
    Observer() = default;
    // A copy is a new observer: it is registered nowhere.
    Observer(const Observer&) noexcept {}
    Observer& operator=(const Observer&) noexcept { return *this; }
    virtual ~Observer();

    // Called by the subject, on the notifying thread, with the subject's lock
    // held. The result is not used.
    virtual LONG Update(Observable* subject, UpdateType* hint);

private:
    friend class Observable;
    void Link(const std::shared_ptr<ObservableCore>& subject);
    void Unlink(const ObservableCore* subject);

    std::mutex m_linksLock;
    // One entry per registration; subjects that went away expire by themselves.
    std::vector<std::weak_ptr<ObservableCore>> m_links;
};
