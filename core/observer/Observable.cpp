#include "core/observer/Observable.h"

#include "core/observer/ObservableCore.h"

#include <algorithm>
#include <new>
#include <utility>

bool ObservableCore::Remove(Observer* observer)
{
    const auto found = std::find(observers.begin(), observers.end(), observer);
    if (found == observers.end())
        return false;
    if (notifyDepth > 0)
        *found = nullptr;
    else
        observers.erase(found);
    return true;
}

void ObservableCore::SweepRemoved()
{
    std::erase(observers, nullptr);
}

Observable::Observable() : m_core(std::make_shared<ObservableCore>()) {}

Observable::~Observable()
{
    std::lock_guard lock(m_core->lock);
    for (Observer* observer : m_core->observers) {
        if (observer != nullptr)
            observer->Unlink(m_core.get());
    }
}

bool Observable::AddObserver(Observer* observer)
{
    if (observer == nullptr)
        return false;
    std::lock_guard lock(m_core->lock);
    try {
        m_core->observers.push_back(observer);
        observer->Link(m_core);
    } catch (const std::bad_alloc&) {
        if (!m_core->observers.empty() && m_core->observers.back() == observer)
            m_core->observers.pop_back();
        return false;
    }
    return true;
}

bool Observable::RemoveObserver(Observer* observer)
{
    std::lock_guard lock(m_core->lock);
    if (observer == nullptr || !m_core->Remove(observer))
        return false;
    observer->Unlink(m_core.get());
    return true;
}

bool Observable::RemoveAll()
{
    std::lock_guard lock(m_core->lock);
    while (true) {
        const auto found = std::find_if(m_core->observers.begin(), m_core->observers.end(),
                                        [](Observer* o) { return o != nullptr; });
        if (found == m_core->observers.end())
            return true;
        Observer* observer = *found;
        m_core->Remove(observer);
        observer->Unlink(m_core.get());
    }
}

DWORD Observable::CountObservers() const
{
    std::lock_guard lock(m_core->lock);
    return static_cast<DWORD>(std::count_if(m_core->observers.begin(), m_core->observers.end(),
                                            [](Observer* o) { return o != nullptr; }));
}

bool Observable::SetChanged()
{
    std::lock_guard lock(m_core->lock);
    return std::exchange(m_core->changed, true);
}

bool Observable::ClearChanged()
{
    std::lock_guard lock(m_core->lock);
    return std::exchange(m_core->changed, false);
}

bool Observable::HasChanged() const
{
    std::lock_guard lock(m_core->lock);
    return m_core->changed;
}

void Observable::NotifyObservers(UpdateType* hint)
{
    std::lock_guard lock(m_core->lock);
    // Ends the walk also when an observer throws.
    struct Walk {
        ObservableCore& core;
        explicit Walk(ObservableCore& c) : core(c) { ++core.notifyDepth; }
        ~Walk()
        {
            if (--core.notifyDepth == 0)
                core.SweepRemoved();
        }
    } walk(*m_core);
    // Observers added meanwhile sit beyond the count taken here.
    const std::size_t count = m_core->observers.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Observer* observer = m_core->observers[i])
            observer->Update(this, hint);
    }
}

void Observable::NotifyObserversIfChanged(UpdateType* hint)
{
    std::lock_guard lock(m_core->lock);
    if (!m_core->changed)
        return;
    NotifyObservers(hint);
    m_core->changed = false;
}
