#include "platform/fs/DirectoryWatch.h"

#include "platform/fs/FsError.h"
#include "platform/fs/PathText.h"
#include "platform/sync/LastError.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>

namespace fs {
namespace {

constexpr std::size_t kNoRecord = static_cast<std::size_t>(-1);
constexpr std::uint32_t kNameEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;

std::uint32_t WatchMask(DWORD filter, bool subtree)
{
    std::uint32_t mask = IN_ONLYDIR | IN_EXCL_UNLINK;
    if (filter & (FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME | FILE_NOTIFY_CHANGE_CREATION))
        mask |= kNameEvents;
    if (filter & (FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SECURITY | FILE_NOTIFY_CHANGE_LAST_WRITE))
        mask |= IN_ATTRIB;
    if (filter & (FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE))
        mask |= IN_MODIFY;
    if (filter & FILE_NOTIFY_CHANGE_LAST_ACCESS)
        mask |= IN_ACCESS;
    // New and moved folders must be seen to be watched in their turn.
    if (subtree)
        mask |= kNameEvents;
    return mask;
}

std::string Join(const std::string& folder, const std::string& name)
{
    return folder.empty() ? name : folder + "/" + name;
}

bool IsBelow(const std::string& path, const std::string& folder)
{
    return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                              path[folder.size()] == '/');
}

bool IsFolderEntry(DIR* folder, const dirent* entry)
{
    if (entry->d_type != DT_UNKNOWN)
        return entry->d_type == DT_DIR;
    struct stat st {};
    return ::fstatat(::dirfd(folder), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

DirectoryWatch::DirectoryWatch(int fd, std::shared_ptr<WatchInbox> inbox, std::string root, bool subtree,
                               DWORD filter)
    : FdWaitObject(fd), m_inbox(std::move(inbox)), m_root(std::move(root)), m_subtree(subtree), m_filter(filter)
{
}

DirectoryWatch::~DirectoryWatch()
{
    for (const auto& [wd, folder] : m_folders)
        InotifyHub::Instance().RemoveWatch(wd, m_inbox.get());
}

DirectoryWatch* DirectoryWatch::Open(const std::string& root, bool subtree, DWORD filter)
{
    auto inbox = std::make_shared<WatchInbox>();
    const int fd = inbox->DuplicateSignal();
    if (fd < 0) {
        SetLastErrorFromErrno(errno);
        return nullptr;
    }
    auto* watch = new DirectoryWatch(fd, std::move(inbox), root, subtree, filter);
    if (const int error = watch->WatchTree({}, nullptr, true)) {
        watch->Release();
        if (error == ENOTDIR)
            Fail(ERROR_DIRECTORY);
        else if (error == ENOSPC)
            Fail(ERROR_NOT_ENOUGH_QUOTA);
        else
            ReportErrno(error, root);
        return nullptr;
    }
    return watch;
}

std::string DirectoryWatch::FullPath(const std::string& folder) const
{
    return folder.empty() ? m_root : m_root + "/" + folder;
}

int DirectoryWatch::WatchTree(const std::string& folder, std::vector<FileNotifyRecord>* records, bool strict)
{
    std::vector<std::string> pending{folder};
    while (!pending.empty()) {
        const std::string current = std::move(pending.back());
        pending.pop_back();
        const std::string full = FullPath(current);
        const std::uint32_t self = current.empty() ? IN_DELETE_SELF | IN_MOVE_SELF : 0;
        const int wd = InotifyHub::Instance().AddWatch(full, WatchMask(m_filter, m_subtree) | self, m_inbox);
        if (wd < 0) {
            // Past the watch limit a tree can only be watched in part; later
            // folders are then skipped, as are folders that vanished.
            if (strict && (current == folder || wd == -ENOSPC))
                return -wd;
            continue;
        }
        m_folders[wd] = current;
        if (!m_subtree)
            continue;
        DIR* listing = ::opendir(full.c_str());
        if (listing == nullptr)
            continue;
        while (const dirent* entry = ::readdir(listing)) {
            if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
                continue;
            const std::string child = Join(current, entry->d_name);
            const bool isFolder = IsFolderEntry(listing, entry);
            // What a new folder held before its watch existed can only be
            // found by looking, so it is reported as added.
            Emit(records, FILE_ACTION_ADDED, child,
                 isFolder ? FILE_NOTIFY_CHANGE_DIR_NAME : FILE_NOTIFY_CHANGE_FILE_NAME);
            if (isFolder)
                pending.push_back(child);
        }
        ::closedir(listing);
    }
    return 0;
}

void DirectoryWatch::Relabel(const std::string& from, const std::string& to)
{
    for (auto& [wd, folder] : m_folders) {
        if (IsBelow(folder, from))
            folder = to + folder.substr(from.size());
    }
}

void DirectoryWatch::Unwatch(const std::string& folder)
{
    for (auto it = m_folders.begin(); it != m_folders.end();) {
        if (IsBelow(it->second, folder)) {
            InotifyHub::Instance().RemoveWatch(it->first, m_inbox.get());
            it = m_folders.erase(it);
        } else {
            ++it;
        }
    }
}

void DirectoryWatch::Emit(std::vector<FileNotifyRecord>* records, DWORD action, const std::string& path, DWORD needs)
{
    std::u16string name;
    if (records == nullptr || !(m_filter & needs) || !WideName(path, name))
        return;
    FileNotifyRecord record{action, std::move(name)};
    // A file being written changes many times in a row; one record tells it.
    if (action == FILE_ACTION_MODIFIED && !records->empty() && records->back() == record)
        return;
    records->push_back(std::move(record));
}

void DirectoryWatch::Apply(const InotifyEvent& event, std::vector<FileNotifyRecord>* records)
{
    if (event.mask & IN_IGNORED) {
        m_folders.erase(event.wd);
        return;
    }
    const auto it = m_folders.find(event.wd);
    if (it == m_folders.end() || event.name.empty())
        return;
    const std::string path = Join(it->second, event.name);
    const bool folder = event.mask & IN_ISDIR;
    const DWORD naming = folder ? FILE_NOTIFY_CHANGE_DIR_NAME : FILE_NOTIFY_CHANGE_FILE_NAME;
    if (event.mask & IN_MOVED_FROM) {
        const std::size_t before = records ? records->size() : 0;
        Emit(records, FILE_ACTION_RENAMED_OLD_NAME, path, naming);
        const bool emitted = records && records->size() > before;
        m_moves[event.cookie] = PendingMove{path, folder, emitted ? before : kNoRecord};
    } else if (event.mask & IN_MOVED_TO) {
        const auto move = m_moves.find(event.cookie);
        if (move != m_moves.end()) {
            Emit(records, FILE_ACTION_RENAMED_NEW_NAME, path, naming);
            if (folder && m_subtree)
                Relabel(move->second.path, path);
            m_moves.erase(move);
        } else {
            Emit(records, FILE_ACTION_ADDED, path, naming);
            if (folder && m_subtree)
                WatchTree(path, records, false);
        }
    } else if (event.mask & IN_CREATE) {
        Emit(records, FILE_ACTION_ADDED, path, naming);
        if (folder && m_subtree)
            WatchTree(path, records, false);
    } else if (event.mask & IN_DELETE) {
        Emit(records, FILE_ACTION_REMOVED, path, naming);
    } else if (event.mask & IN_MODIFY) {
        Emit(records, FILE_ACTION_MODIFIED, path, FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE);
    } else if (event.mask & IN_ATTRIB) {
        Emit(records, FILE_ACTION_MODIFIED, path,
             FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SECURITY | FILE_NOTIFY_CHANGE_LAST_WRITE);
    } else if (event.mask & IN_ACCESS) {
        Emit(records, FILE_ACTION_MODIFIED, path, FILE_NOTIFY_CHANGE_LAST_ACCESS);
    }
}

bool DirectoryWatch::Drain(std::vector<FileNotifyRecord>* records)
{
    const std::lock_guard lock(m_mutex);
    std::vector<InotifyEvent> events;
    const bool overflow = !m_inbox->Take(events);
    for (const InotifyEvent& event : events)
        Apply(event, records);
    // A move whose other half never came left the watched tree.
    for (const auto& [cookie, move] : m_moves) {
        if (records && move.record != kNoRecord)
            (*records)[move.record].Action = FILE_ACTION_REMOVED;
        if (move.folder && m_subtree)
            Unwatch(move.path);
    }
    m_moves.clear();
    if (!overflow)
        return true;
    // Lost events may have announced new folders; watch whatever is there now.
    if (m_subtree)
        WatchTree({}, nullptr, false);
    return Fail(ERROR_NOTIFY_ENUM_DIR);
}

} // namespace fs
