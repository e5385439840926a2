#include "core/settings/RegKeyMonitor.h"

#include "core/threads/ThreadLib.h"
#include "platform/sync/Event.h"
#include "platform/sync/Wait.h"

#include <atomic>
#include <string>

namespace {

constexpr DWORD kWatchedChanges = REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET;
constexpr WCHAR kThreadName[] = u"RegKeyMonitor";

} // namespace

// What the watcher thread uses, shared with the monitor so that neither
// depends on the other's lifetime.
struct RegKeyMonitor::Watch {
    HKEY root = nullptr;
    std::u16string path;
    Callback callback = nullptr;
    void* user = nullptr;
    HANDLE stopEvent = nullptr;
    // Signalled once the first change request is in place (or the thread
    // gave up), so that Start never returns before changes are seen.
    HANDLE watching = nullptr;
    std::atomic<bool> stop{false};

    ~Watch()
    {
        CloseHandle(stopEvent);
        CloseHandle(watching);
    }
};

namespace {

// Re-opens the key and asks for its next change. The request is made before
// the callback runs, so a change during the callback is not lost.
void Arm(const RegKeyMonitor::Watch& watch, HKEY& key, HANDLE notification)
{
    if (key)
        RegCloseKey(key);
    key = nullptr;
    if (RegOpenKeyExW(watch.root, watch.path.c_str(), 0, KEY_NOTIFY, &key) != ERROR_SUCCESS) {
        key = nullptr;
        return;
    }
    RegNotifyChangeKeyValue(key, TRUE, kWatchedChanges, notification, TRUE);
}

DWORD WatchThread(void* parameter)
{
    const std::unique_ptr<std::shared_ptr<RegKeyMonitor::Watch>> holder(
        static_cast<std::shared_ptr<RegKeyMonitor::Watch>*>(parameter));
    const RegKeyMonitor::Watch& watch = **holder;
    HANDLE notification = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (notification == nullptr) {
        SetEvent(watch.watching);
        return 0;
    }
    HKEY key = nullptr;
    Arm(watch, key, notification);
    SetEvent(watch.watching);
    const HANDLE handles[2] = {notification, watch.stopEvent};
    while (!watch.stop) {
        const DWORD woken = WaitForMultipleObjects(2, handles, FALSE, INFINITE);
        if (woken == WAIT_OBJECT_0 + 1)
            continue;
        if (woken != WAIT_OBJECT_0)
            break;
        Arm(watch, key, notification);
        if (!watch.stop && watch.callback)
            watch.callback(watch.user);
    }
    if (key)
        RegCloseKey(key);
    CloseHandle(notification);
    return 0;
}

} // namespace

RegKeyMonitor::~RegKeyMonitor()
{
    Stop();
}

bool RegKeyMonitor::Start(HKEY root, const WCHAR* keyPath, Callback callback, void* user)
{
    if (root == nullptr || keyPath == nullptr || m_watch)
        return false;
    auto watch = std::make_shared<Watch>();
    watch->root = root;
    watch->path = keyPath;
    watch->callback = callback;
    watch->user = user;
    watch->stopEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    watch->watching = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (watch->stopEvent == nullptr || watch->watching == nullptr)
        return false;
    auto* parameter = new std::shared_ptr<Watch>(watch);
    const DWORD id = ThreadLib::StartNamedThread(&WatchThread, parameter, kThreadName);
    if (id == 0) {
        delete parameter;
        return false;
    }
    WaitForSingleObject(watch->watching, INFINITE);
    m_watch = std::move(watch);
    m_threadId = id;
    return true;
}

void RegKeyMonitor::Stop()
{
    if (!m_watch)
        return;
    m_watch->stop = true;
    SetEvent(m_watch->stopEvent);
    ThreadLib::KillThread(m_threadId, INFINITE);
    m_watch.reset();
    m_threadId = 0;
}
