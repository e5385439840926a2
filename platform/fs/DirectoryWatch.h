#pragma once
// The object behind a change-notification handle: watches a folder, or a
// folder tree, through the process's one inotify instance and turns its events
// into records. The handle waits on the watcher's inbox.

#include "platform/fs/ChangeNotification.h"
#include "platform/fs/WatchInbox.h"
#include "platform/sync/FdWaitObject.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace fs {

class DirectoryWatch final : public FdWaitObject {
public:
    // Null, with the last error set, when the folder cannot be watched.
    static DirectoryWatch* Open(const std::string& root, bool subtree, DWORD filter);

    // Reads every waiting event, keeps the watched folders up to date and,
    // when records is not null, appends the changes the filter asks for.
    // False with ERROR_NOTIFY_ENUM_DIR when the kernel dropped events.
    bool Drain(std::vector<FileNotifyRecord>* records);

private:
    struct PendingMove {
        std::string path;
        bool folder;
        std::size_t record; // index of its old-name record, or npos
    };

    DirectoryWatch(int fd, std::shared_ptr<WatchInbox> inbox, std::string root, bool subtree, DWORD filter);
    ~DirectoryWatch() override;

    // Watches folder (relative to the root) and, for a subtree, every folder
    // below it. strict: fail (returning errno) when the folder itself, or any
    // folder because of the watch limit, cannot be watched.
    int WatchTree(const std::string& folder, std::vector<FileNotifyRecord>* records, bool strict);
    void Relabel(const std::string& from, const std::string& to);
    void Unwatch(const std::string& folder);
    void Apply(const InotifyEvent& event, std::vector<FileNotifyRecord>* records);
    void Emit(std::vector<FileNotifyRecord>* records, DWORD action, const std::string& path, DWORD needs);
    std::string FullPath(const std::string& folder) const;

    const std::shared_ptr<WatchInbox> m_inbox;
    const std::string m_root;
    const bool m_subtree;
    const DWORD m_filter;
    std::mutex m_mutex;
    std::unordered_map<int, std::string> m_folders; // watch descriptor -> folder relative to the root
    std::unordered_map<std::uint32_t, PendingMove> m_moves; // by cookie, within one drain
};

} // namespace fs
