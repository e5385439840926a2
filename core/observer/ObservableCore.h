#pragma once
// The part of a subject that its observers may still reach while either side
// goes away: they hold it weakly and remove themselves under its lock.

#include "core/observer/Observer.h"

#include <mutex>
#include <vector>

struct ObservableCore {
    // Re-entrant, so that an observer may call back into the subject from
    // inside its notification.
    mutable std::recursive_mutex lock;
    // Removed entries become null while a notification walks the list and
    // are swept out when the outermost notification ends.
    std::vector<Observer*> observers;
    int notifyDepth = 0;
    bool changed = false;

    // With the lock held.
    bool Remove(Observer* observer);
    void SweepRemoved();
};
