#pragma once
// Change notification for keys, through the process's one inotify instance
// (the per-user limit on instances is small), whose reader thread ends waits.
// A wait watches the key's folder, and with the subtree every folder below it;
// changes of a parent or a sibling never end it. It ends at the first change
// that its filter names, or when its key is deleted or its handle closed.
//
// Which file events are which change: the values file renamed into place is a
// value write (also of identical data); a sub-folder appearing or going is a
// sub-key added or deleted. The store's other files (lock, new values file)
// are never a change.

#include "platform/registry/KeyFolder.h"
#include "platform/registry/Registry.h"
#include "platform/sync/InotifyHub.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace reg {

class ChangeNotifier {
public:
    static ChangeNotifier& Instance();

    // Starts a one-shot wait on `key`; `event` is signalled when it ends.
    // `owner` is the handle the wait belongs to.
    DWORD Arm(const KeyFolder& key, bool subtree, DWORD filter, HANDLE event, HKEY owner);
    // As Arm without an event, then blocks until the wait ends.
    DWORD Wait(const KeyFolder& key, bool subtree, DWORD filter, HKEY owner);
    // Ends the waits that belong to a handle being closed.
    void EndWaitsOf(HKEY owner);

private:
    struct Request;
    struct Watch {
        std::string path;
        std::vector<std::shared_ptr<Request>> requests;
    };

    class Subscriber;

    ChangeNotifier();
    DWORD Begin(const std::shared_ptr<Request>& request, const KeyFolder& key);
    DWORD AddFolder(const std::shared_ptr<Request>& request, const std::string& path);
    void WatchParent(const std::shared_ptr<Request>& request, const std::string& keyPath);
    DWORD AddTree(const std::shared_ptr<Request>& request, const std::string& path, bool& hasValues);
    void Finish(const std::shared_ptr<Request>& request);
    void DropWatch(const std::shared_ptr<Request>& request, int wd);
    void Receive(const InotifyEvent& event);
    void Dispatch(int wd, std::uint32_t mask, const char* name);

    std::mutex m_mutex;
    std::condition_variable m_finished;
    const std::shared_ptr<InotifySubscriber> m_subscriber;
    std::unordered_map<int, Watch> m_watches;
};

// Ends the waits of a closed handle; nothing when no wait was ever made.
void EndChangeWaitsOf(HKEY owner);

} // namespace reg
