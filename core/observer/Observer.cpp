#include "core/observer/Observer.h"

#include "core/observer/ObservableCore.h"

#include <algorithm>

Observer::~Observer()
{
    std::vector<std::weak_ptr<ObservableCore>> links;
    {
        std::lock_guard lock(m_linksLock);
        links.swap(m_links);
    }
    // The subject's lock is taken without ours: a subject that registers or
    // removes us takes its lock first and ours second.
    for (const auto& link : links) {
        if (const auto subject = link.lock()) {
            std::lock_guard lock(subject->lock);
            subject->Remove(this);
        }
    }
}

LONG Observer::Update(Observable*, UpdateType*)
{
    return 1;
}

void Observer::Link(const std::shared_ptr<ObservableCore>& subject)
{
    std::lock_guard lock(m_linksLock);
    std::erase_if(m_links, [](const auto& link) { return link.expired(); });
    m_links.push_back(subject);
}

void Observer::Unlink(const ObservableCore* subject)
{
    std::lock_guard lock(m_linksLock);
    const auto found = std::find_if(m_links.begin(), m_links.end(),
                                    [subject](const auto& link) { return link.lock().get() == subject; });
    if (found != m_links.end())
        m_links.erase(found);
}
