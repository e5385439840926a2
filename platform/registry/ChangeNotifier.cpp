#include "platform/registry/ChangeNotifier.h"

#include "platform/registry/FolderScan.h"
#include "platform/registry/StoreStatus.h"
#include "platform/registry/ValuesFile.h"
#include "platform/sync/Event.h"

#include <algorithm>
#include <atomic>
#include <sys/inotify.h>
#include <sys/stat.h>

namespace reg {

namespace {

constexpr std::uint32_t kWatchMask =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

std::atomic<ChangeNotifier*> g_instance{nullptr};

bool HasValuesFile(const std::string& folder)
{
    struct stat st{};
    return stat((folder + '/' + kValuesFileName).c_str(), &st) == 0;
}

} // namespace

struct ChangeNotifier::Request {
    DWORD filter = 0;
    bool subtree = false;
    HANDLE event = nullptr;
    HKEY owner = nullptr;
    int keyWd = -1;
    // The folder holding the key, watched for the key's own deletion only: the
    // kernel reports a folder's removal to itself only once no descriptor
    // (such as the handle's) keeps it open.
    int parentWd = -1;
    std::string keyFolderName;
    std::vector<int> wds;
    bool finished = false;
};

class ChangeNotifier::Subscriber final : public InotifySubscriber {
public:
    explicit Subscriber(ChangeNotifier& notifier) : m_notifier(notifier) {}
    void OnInotifyEvent(const InotifyEvent& event) override { m_notifier.Receive(event); }

private:
    ChangeNotifier& m_notifier;
};

ChangeNotifier::ChangeNotifier() : m_subscriber(std::make_shared<Subscriber>(*this))
{
}

ChangeNotifier& ChangeNotifier::Instance()
{
    // Never destroyed: the hub's reader thread may still deliver to it when the process ends.
    static ChangeNotifier* const instance = [] {
        auto* created = new ChangeNotifier;
        g_instance.store(created, std::memory_order_release);
        return created;
    }();
    return *instance;
}

DWORD ChangeNotifier::Arm(const KeyFolder& key, bool subtree, DWORD filter, HANDLE event, HKEY owner)
{
    auto request = std::make_shared<Request>();
    request->filter = filter;
    request->subtree = subtree;
    request->owner = owner;
    std::lock_guard lock(m_mutex);
    const DWORD status = Begin(request, key);
    if (status == ERROR_SUCCESS && event) {
        event->AddRef();
        request->event = event;
    }
    return status;
}

DWORD ChangeNotifier::Wait(const KeyFolder& key, bool subtree, DWORD filter, HKEY owner)
{
    auto request = std::make_shared<Request>();
    request->filter = filter;
    request->subtree = subtree;
    request->owner = owner;
    std::unique_lock lock(m_mutex);
    const DWORD status = Begin(request, key);
    if (status == ERROR_SUCCESS)
        m_finished.wait(lock, [&] { return request->finished; });
    return status;
}

DWORD ChangeNotifier::Begin(const std::shared_ptr<Request>& request, const KeyFolder& key)
{
    DWORD status = key.Deleted() ? ERROR_KEY_DELETED : ERROR_SUCCESS;
    if (status == ERROR_SUCCESS)
        status = AddFolder(request, key.Path());
    if (status == ERROR_SUCCESS) {
        request->keyWd = request->wds.front();
        WatchParent(request, key.Path());
        bool hasValues = false;
        for (const std::string& name : request->subtree ? SubFolderNames(key.Path()) : std::vector<std::string>()) {
            if ((status = AddTree(request, key.Path() + '/' + name, hasValues)) != ERROR_SUCCESS)
                break;
        }
    }
    // Deleted meanwhile: the path may even name a new key of the same name by now.
    if (key.Deleted())
        status = ERROR_KEY_DELETED;
    if (status != ERROR_SUCCESS)
        Finish(request);
    return status;
}

void ChangeNotifier::WatchParent(const std::shared_ptr<Request>& request, const std::string& keyPath)
{
    const std::size_t cut = keyPath.rfind('/');
    if (cut == std::string::npos || cut == 0)
        return;
    const std::size_t known = request->wds.size();
    if (AddFolder(request, keyPath.substr(0, cut)) != ERROR_SUCCESS || request->wds.size() == known)
        return;
    request->parentWd = request->wds.back();
    request->keyFolderName = keyPath.substr(cut + 1);
}

DWORD ChangeNotifier::AddFolder(const std::shared_ptr<Request>& request, const std::string& path)
{
    const int wd = InotifyHub::Instance().AddWatch(path, kWatchMask, m_subscriber);
    if (wd < 0)
        return wd == -ENOSPC ? ERROR_NOT_ENOUGH_MEMORY : StatusFromErrno(-wd, ERROR_CANTREAD);
    Watch& watch = m_watches[wd];
    watch.path = path;
    if (std::find(request->wds.begin(), request->wds.end(), wd) == request->wds.end()) {
        request->wds.push_back(wd);
        watch.requests.push_back(request);
    }
    return ERROR_SUCCESS;
}

DWORD ChangeNotifier::AddTree(const std::shared_ptr<Request>& request, const std::string& path, bool& hasValues)
{
    DWORD status = AddFolder(request, path);
    // A sub-key deleted before it was reached is no failure: its deletion is an event of its own.
    if (status != ERROR_SUCCESS)
        return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status;
    // Looked at after the watch is in place, so that what comes later is reported.
    hasValues = hasValues || HasValuesFile(path);
    for (const std::string& name : SubFolderNames(path)) {
        if ((status = AddTree(request, path + '/' + name, hasValues)) != ERROR_SUCCESS)
            return status;
    }
    return ERROR_SUCCESS;
}

void ChangeNotifier::DropWatch(const std::shared_ptr<Request>& request, int wd)
{
    request->wds.erase(std::remove(request->wds.begin(), request->wds.end(), wd), request->wds.end());
    const auto it = m_watches.find(wd);
    if (it == m_watches.end())
        return;
    auto& requests = it->second.requests;
    requests.erase(std::remove(requests.begin(), requests.end(), request), requests.end());
    if (requests.empty()) {
        InotifyHub::Instance().RemoveWatch(wd, m_subscriber.get());
        m_watches.erase(it);
    }
}

void ChangeNotifier::Finish(const std::shared_ptr<Request>& request)
{
    if (request->finished)
        return;
    request->finished = true;
    while (!request->wds.empty())
        DropWatch(request, request->wds.back());
    if (request->event) {
        SetEvent(request->event);
        CloseHandle(request->event);
        request->event = nullptr;
    }
    m_finished.notify_all();
}

void ChangeNotifier::EndWaitsOf(HKEY owner)
{
    std::lock_guard lock(m_mutex);
    std::vector<std::shared_ptr<Request>> ending;
    for (const auto& [wd, watch] : m_watches) {
        for (const auto& request : watch.requests) {
            if (request->owner == owner)
                ending.push_back(request);
        }
    }
    for (const auto& request : ending)
        Finish(request);
}

void ChangeNotifier::Receive(const InotifyEvent& event)
{
    std::lock_guard lock(m_mutex);
    Dispatch(event.wd, event.mask, event.name.c_str());
}

void ChangeNotifier::Dispatch(int wd, std::uint32_t mask, const char* name)
{
    if (mask & IN_Q_OVERFLOW) {
        // Events were lost: every wait ends, as a missed change would be worse
        // than a needless look at the key.
        std::vector<std::shared_ptr<Request>> all;
        for (const auto& [number, watch] : m_watches)
            all.insert(all.end(), watch.requests.begin(), watch.requests.end());
        for (const auto& request : all)
            Finish(request);
        return;
    }
    const auto it = m_watches.find(wd);
    if (it == m_watches.end())
        return;
    const std::vector<std::shared_ptr<Request>> requests = it->second.requests;
    if (mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) {
        // A watched key is gone: its own waits end; a wait on a key above it
        // has heard of the deletion from the parent folder already.
        for (const auto& request : requests) {
            if (request->keyWd == wd)
                Finish(request);
            else
                DropWatch(request, wd);
        }
        return;
    }
    const std::string_view entry = name;
    const std::string path = it->second.path;
    const bool valuesWritten = entry == kValuesFileName && (mask & (IN_MOVED_TO | IN_CREATE));
    const bool subKey = !IsStoreEntry(entry) && (mask & IN_ISDIR);
    const bool subKeyAdded = subKey && (mask & (IN_CREATE | IN_MOVED_TO));
    const bool subKeyGone = subKey && (mask & (IN_DELETE | IN_MOVED_FROM));
    for (const auto& request : requests) {
        if (request->finished)
            continue;
        if (wd == request->parentWd) {
            if (entry == request->keyFolderName && (mask & (IN_DELETE | IN_MOVED_FROM)))
                Finish(request);
            continue;
        }
        bool changed = (valuesWritten && (request->filter & REG_NOTIFY_CHANGE_LAST_SET)) ||
                       ((subKeyAdded || subKeyGone) && (request->filter & REG_NOTIFY_CHANGE_NAME));
        if (!changed && subKeyAdded && request->subtree) {
            // Values written into the new key before its watch was in place count
            // too. A new key that cannot be watched ends the wait: the caller
            // looks once more rather than missing what happens there.
            bool hasValues = false;
            const DWORD watched = AddTree(request, path + '/' + std::string(entry), hasValues);
            changed = watched != ERROR_SUCCESS || (hasValues && (request->filter & REG_NOTIFY_CHANGE_LAST_SET));
        }
        if (changed)
            Finish(request);
    }
}

void EndChangeWaitsOf(HKEY owner)
{
    if (ChangeNotifier* notifier = g_instance.load(std::memory_order_acquire))
        notifier->EndWaitsOf(owner);
}

} // namespace reg
