#pragma once
// The process's one inotify instance. The per-user limit on instances is
// small (128 by default) while folder views, file watchers and settings waits
// are many, so every layer that watches files subscribes here instead of
// opening an instance of its own. One reader thread hands each event to the
// subscribers of its watch descriptor whose mask names it.
//
// The kernel keeps one watch per inode and instance, so subscribers of one
// folder share its descriptor; the watch is removed with its last subscriber.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

struct InotifyEvent {
    int wd = -1;
    std::uint32_t mask = 0;
    std::uint32_t cookie = 0;
    std::string name;
};

class InotifySubscriber {
public:
    virtual ~InotifySubscriber() = default;
    // Called on the reader thread, with no lock of the hub held, in the order
    // the kernel reported. IN_IGNORED (the watch is gone) and IN_Q_OVERFLOW
    // (events were lost, wd -1) reach every subscriber concerned.
    virtual void OnInotifyEvent(const InotifyEvent& event) = 0;
};

class InotifyHub {
public:
    static InotifyHub& Instance();

    // Watches path for the events of mask (IN_* event bits and add flags such
    // as IN_ONLYDIR) on behalf of subscriber. The watch descriptor, or -errno.
    // Adding a folder the subscriber already watches widens its mask.
    int AddWatch(const std::string& path, std::uint32_t mask, const std::shared_ptr<InotifySubscriber>& subscriber);
    // Ends the subscriber's interest in wd; nothing when it had none.
    void RemoveWatch(int wd, const InotifySubscriber* subscriber);

private:
    struct Subscription {
        std::weak_ptr<InotifySubscriber> subscriber;
        const InotifySubscriber* key;
        std::uint32_t mask;
    };
    using Delivery = std::pair<std::shared_ptr<InotifySubscriber>, InotifyEvent>;

    InotifyHub() = default;
    int Start();
    void ReadEvents();
    void Route(InotifyEvent event, std::vector<Delivery>& deliveries);

    std::mutex m_mutex;
    int m_fd = -1;
    std::unordered_map<int, std::vector<Subscription>> m_watches;
};
