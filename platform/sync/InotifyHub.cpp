#include "platform/sync/InotifyHub.h"

#include <algorithm>
#include <cerrno>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>

namespace {

// Events every subscriber of a watch hears of, whatever its mask.
constexpr std::uint32_t kAlwaysDelivered = IN_IGNORED | IN_Q_OVERFLOW | IN_UNMOUNT;

} // namespace

InotifyHub& InotifyHub::Instance()
{
    // Never destroyed: its reader thread may still be in read() when the process ends.
    static InotifyHub* const instance = new InotifyHub;
    return *instance;
}

int InotifyHub::Start()
{
    if (m_fd >= 0)
        return 0;
    m_fd = ::inotify_init1(IN_CLOEXEC);
    if (m_fd < 0)
        return errno;
    std::thread([this] { ReadEvents(); }).detach();
    return 0;
}

int InotifyHub::AddWatch(const std::string& path, std::uint32_t mask,
                         const std::shared_ptr<InotifySubscriber>& subscriber)
{
    const std::lock_guard lock(m_mutex);
    if (const int error = Start())
        return -error;
    // Added to what other subscribers asked for: a watch shared by several
    // never narrows while one of them still needs the wider mask. It stays
    // wide until its last subscriber leaves (re-adding it by path to narrow it
    // could reach another folder since renamed into that place); the hub
    // filters by each subscriber's own mask instead.
    const int wd = ::inotify_add_watch(m_fd, path.c_str(), mask | IN_MASK_ADD);
    if (wd < 0)
        return -errno;
    auto& subscriptions = m_watches[wd];
    const auto known = std::find_if(subscriptions.begin(), subscriptions.end(),
                                    [&](const Subscription& s) { return s.key == subscriber.get(); });
    if (known != subscriptions.end())
        known->mask |= mask;
    else
        subscriptions.push_back(Subscription{subscriber, subscriber.get(), mask});
    return wd;
}

void InotifyHub::RemoveWatch(int wd, const InotifySubscriber* subscriber)
{
    const std::lock_guard lock(m_mutex);
    const auto it = m_watches.find(wd);
    if (it == m_watches.end())
        return;
    auto& subscriptions = it->second;
    std::erase_if(subscriptions, [&](const Subscription& s) { return s.key == subscriber; });
    if (!subscriptions.empty())
        return;
    ::inotify_rm_watch(m_fd, wd);
    m_watches.erase(it);
}

void InotifyHub::Route(InotifyEvent event, std::vector<Delivery>& deliveries)
{
    const auto concerned = [&](const Subscription& s) {
        if (!(event.mask & (s.mask | kAlwaysDelivered)))
            return;
        if (auto subscriber = s.subscriber.lock())
            deliveries.emplace_back(std::move(subscriber), event);
    };
    if (event.mask & IN_Q_OVERFLOW) {
        for (const auto& [wd, subscriptions] : m_watches)
            std::for_each(subscriptions.begin(), subscriptions.end(), concerned);
        return;
    }
    const auto it = m_watches.find(event.wd);
    if (it == m_watches.end())
        return;
    std::for_each(it->second.begin(), it->second.end(), concerned);
    if (event.mask & IN_IGNORED)
        m_watches.erase(it);
}

void InotifyHub::ReadEvents()
{
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        std::vector<Delivery> deliveries;
        {
            const std::lock_guard lock(m_mutex);
            for (const char* p = buffer; p < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                Route(InotifyEvent{event->wd, event->mask, event->cookie, event->len ? event->name : ""}, deliveries);
                p += sizeof(inotify_event) + event->len;
            }
        }
        // Outside the lock, so that a subscriber may add and remove watches.
        for (auto& [subscriber, event] : deliveries)
            subscriber->OnInotifyEvent(event);
    }
}
