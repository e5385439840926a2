#include "platform/fs/WatchInbox.h"

#include <cstdint>
#include <fcntl.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace fs {
namespace {

// As many events as one inotify instance queues by default: a watcher that is
// never drained costs bounded memory and learns that it lost events.
constexpr std::size_t kMaxWaiting = 16384;

} // namespace

WatchInbox::WatchInbox() : m_signal(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
}

WatchInbox::~WatchInbox()
{
    if (m_signal >= 0)
        ::close(m_signal);
}

int WatchInbox::DuplicateSignal() const
{
    return m_signal < 0 ? -1 : ::fcntl(m_signal, F_DUPFD_CLOEXEC, 0);
}

void WatchInbox::OnInotifyEvent(const InotifyEvent& event)
{
    const std::lock_guard lock(m_mutex);
    if (event.mask & IN_Q_OVERFLOW || m_events.size() >= kMaxWaiting)
        m_lost = true;
    else
        m_events.push_back(event);
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_signal, &one, sizeof one);
}

bool WatchInbox::Take(std::vector<InotifyEvent>& events)
{
    const std::lock_guard lock(m_mutex);
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t read = ::read(m_signal, &count, sizeof count);
    events = std::move(m_events);
    m_events.clear();
    const bool complete = !m_lost;
    m_lost = false;
    return complete;
}

} // namespace fs
