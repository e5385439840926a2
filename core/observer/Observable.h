#pragma once
// A subject that tells its registered observers, synchronously and in the
// order of registration, that something changed. Any thread may register,
// unregister and notify; notifications of one subject never overlap.
//
// An observer may register, unregister or notify again from inside Update on
// the notifying thread: the notification then goes on over the observers
// registered when it began, skipping those removed meanwhile.

#include "core/observer/Observer.h"
#include "core/observer/UpdateType.h"

#include <memory>

class Observable {
public:
    Observable();
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;
    ~Observable();

    // An observer added twice is called twice. False when memory ran out.
    bool AddObserver(Observer* observer);
    // Removes one registration; false when the observer is not registered.
    bool RemoveObserver(Observer* observer);
    bool RemoveAll();
    DWORD CountObservers() const;

    // Each returns the flag's previous value.
    bool SetChanged();
    bool ClearChanged();
    bool HasChanged() const;

    void NotifyObservers(UpdateType* hint);
    // Notifies, then clears the flag, when the subject has changed.
    void NotifyObserversIfChanged(UpdateType* hint);

private:
    std::shared_ptr<ObservableCore> m_core;
};
