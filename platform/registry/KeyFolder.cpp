#include "platform/registry/KeyFolder.h"

#include "platform/registry/FolderScan.h"
#include "platform/registry/KeyLock.h"
#include "platform/registry/StoreStatus.h"
#include "platform/registry/ValuesFile.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>

namespace reg {

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
// A writer that comes in between the deletion's clean-up and its rmdir leaves a
// new lock file behind; the deletion then simply runs again.
constexpr int kDeleteAttempts = 100;

bool HasSubFolders(int folderFd)
{
    bool found = false;
    ScanSubFolders(folderFd, [&](std::string_view) {
        found = true;
        return false;
    });
    return found;
}

void RemoveStoreEntries(int folderFd)
{
    std::vector<std::string> names;
    ScanFolder(folderFd, [&](const dirent& entry) {
        const std::string_view name = entry.d_name;
        if (IsStoreEntry(name) && name != "." && name != "..")
            names.emplace_back(name);
        return true;
    });
    for (const std::string& name : names)
        unlinkat(folderFd, name.c_str(), 0);
}

DWORD MakeFolders(const std::string& path, mode_t mode)
{
    for (std::size_t cut = path.find('/', 1);; cut = path.find('/', cut + 1)) {
        const std::string part = path.substr(0, cut);
        if (mkdir(part.c_str(), mode) == 0)
            chmod(part.c_str(), mode);  // exactly, whatever the umask
        else if (errno != EEXIST)
            return StatusFromErrno(errno, ERROR_CANTWRITE);
        if (cut == std::string::npos)
            return ERROR_SUCCESS;
    }
}

std::int64_t Nanoseconds(const timespec& t)
{
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// The later of the folder's time (sub-keys added or removed) and its values file's.
FILETIME LatestWrite(int parentFd, const std::string& folder)
{
    struct stat st{};
    std::int64_t latest = 0;
    if (fstatat(parentFd, folder.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        latest = Nanoseconds(st.st_mtim);
    if (fstatat(parentFd, (folder + '/' + kValuesFileName).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        latest = std::max(latest, Nanoseconds(st.st_mtim));
    // 100-nanosecond ticks since 1601-01-01.
    const std::uint64_t ticks = std::uint64_t(latest / 100) + 116444736000000000ull;
    return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

} // namespace

KeyFolder::KeyFolder(UniqueFd fd, std::string path, const Hive& hive)
    : m_fd(std::move(fd)), m_path(std::move(path)), m_hive(hive)
{
}

DWORD KeyFolder::OpenHive(const Hive& hive, bool create, std::shared_ptr<KeyFolder>& key)
{
    UniqueFd fd(open(hive.root.c_str(), kFolderFlags));
    if (!fd.Valid() && errno == ENOENT && create) {
        if (const DWORD status = MakeFolders(hive.root, hive.folderMode); status != ERROR_SUCCESS)
            return status;
        fd.Reset(open(hive.root.c_str(), kFolderFlags));
    }
    if (!fd.Valid())
        return StatusFromErrno(errno, ERROR_CANTREAD);
    key.reset(new KeyFolder(std::move(fd), hive.root, hive));
    return ERROR_SUCCESS;
}

DWORD KeyFolder::Open(const std::vector<KeyPathPart>& path, bool create, std::shared_ptr<KeyFolder>& key,
                      bool* created)
{
    std::shared_ptr<KeyFolder> current = shared_from_this();
    bool made = false;
    for (const KeyPathPart& part : path) {
        std::shared_ptr<KeyFolder> child;
        if (const DWORD status = current->OpenChild(part, create, child, made); status != ERROR_SUCCESS)
            return status;
        current = std::move(child);
    }
    key = std::move(current);
    if (created)
        *created = made;
    return ERROR_SUCCESS;
}

DWORD KeyFolder::OpenChild(const KeyPathPart& part, bool create, std::shared_ptr<KeyFolder>& child,
                           bool& created) const
{
    created = false;
    DWORD status = OpenExisting(part, child);
    if (status != ERROR_FILE_NOT_FOUND || !create)
        return status;
    // Under the lock no other process can make the same key in another case.
    KeyLock lock;
    if ((status = KeyLock::Acquire(m_fd.Get(), m_hive.fileMode, lock)) != ERROR_SUCCESS)
        return status;
    if ((status = OpenExisting(part, child)) != ERROR_FILE_NOT_FOUND)
        return status;
    if (mkdirat(m_fd.Get(), part.folder.c_str(), m_hive.folderMode) != 0)
        return errno == EEXIST ? OpenExisting(part, child) : StatusFromErrno(errno, ERROR_CANTWRITE);
    // Exactly the hive's mode, whatever the umask.
    fchmodat(m_fd.Get(), part.folder.c_str(), m_hive.folderMode, 0);
    created = true;
    return OpenExisting(part, child);
}

DWORD KeyFolder::OpenExisting(const KeyPathPart& part, std::shared_ptr<KeyFolder>& child) const
{
    // The name as spelled is the usual case; only a miss looks through the sub-keys.
    std::string folder = part.folder;
    UniqueFd fd(openat(m_fd.Get(), folder.c_str(), kFolderFlags | O_NOFOLLOW));
    if (!fd.Valid() && (errno == ENOENT || errno == ENOTDIR || errno == ELOOP)) {
        if (const DWORD status = FindChild(part, folder); status != ERROR_SUCCESS)
            return status;
        fd.Reset(openat(m_fd.Get(), folder.c_str(), kFolderFlags | O_NOFOLLOW));
    }
    if (!fd.Valid())
        return errno == ENOENT ? Missing() : StatusFromErrno(errno, ERROR_CANTREAD);
    child.reset(new KeyFolder(std::move(fd), m_path + '/' + folder, m_hive));
    return ERROR_SUCCESS;
}

DWORD KeyFolder::FindChild(const KeyPathPart& part, std::string& folder) const
{
    struct stat st{};
    if (fstatat(m_fd.Get(), part.folder.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)) {
        folder = part.folder;
        return ERROR_SUCCESS;
    }
    folder.clear();
    const DWORD status = ScanSubFolders(m_fd.Get(), [&](std::string_view name) {
        if (!EqualNoCase(KeyNameOf(name), part.name))
            return true;
        folder.assign(name);
        return false;
    });
    if (status != ERROR_SUCCESS)
        return status;
    return folder.empty() ? Missing() : ERROR_SUCCESS;
}

DWORD KeyFolder::ReadValues(ValueSet& values) const
{
    const ValuesRead read = ReadValuesFile(m_fd.Get(), values);
    if (read.status == ERROR_SUCCESS && values.Values().empty() && Deleted())
        return ERROR_KEY_DELETED;
    return read.status;
}

DWORD KeyFolder::ChangeValues(const std::function<DWORD(ValueSet&)>& change) const
{
    KeyLock lock;
    if (const DWORD status = KeyLock::Acquire(m_fd.Get(), m_hive.fileMode, lock); status != ERROR_SUCCESS)
        return status;
    ValueSet values;
    const ValuesRead read = ReadValuesFile(m_fd.Get(), values);
    if (read.status != ERROR_SUCCESS)
        return read.status;
    if (read.damaged)
        SetDamagedValuesFileAside(m_fd.Get(), m_path);
    if (const DWORD status = change(values); status != ERROR_SUCCESS)
        return status;
    return ReplaceValuesFile(m_fd.Get(), values, m_hive.fileMode);
}

DWORD KeyFolder::ListSubKeys(std::vector<SubKey>& subKeys) const
{
    std::vector<std::pair<std::u16string, SubKey>> sorted;
    const DWORD status = ScanSubFolders(m_fd.Get(), [&](std::string_view folder) {
        std::u16string name = KeyNameOf(folder);
        std::u16string folded = FoldCase(name);
        sorted.push_back({std::move(folded), SubKey{std::move(name), std::string(folder)}});
        return true;
    });
    if (status != ERROR_SUCCESS)
        return status;
    if (sorted.empty() && Deleted())
        return ERROR_KEY_DELETED;
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second.name < b.second.name;
    });
    subKeys.clear();
    for (auto& entry : sorted)
        subKeys.push_back(std::move(entry.second));
    return ERROR_SUCCESS;
}

DWORD KeyFolder::DeleteSubKey(const KeyPathPart& name) const
{
    KeyLock lock;
    if (const DWORD status = KeyLock::Acquire(m_fd.Get(), m_hive.fileMode, lock); status != ERROR_SUCCESS)
        return status;
    std::string folder;
    if (const DWORD status = FindChild(name, folder); status != ERROR_SUCCESS)
        return status;
    return RemoveEmptyChild(folder);
}

DWORD KeyFolder::RemoveEmptyChild(const std::string& folder) const
{
    UniqueFd child(openat(m_fd.Get(), folder.c_str(), kFolderFlags | O_NOFOLLOW));
    if (!child.Valid())
        return StatusFromErrno(errno, ERROR_CANTWRITE);
    for (int attempt = 0; attempt < kDeleteAttempts; ++attempt) {
        KeyLock lock;
        if (const DWORD status = KeyLock::Acquire(child.Get(), m_hive.fileMode, lock); status != ERROR_SUCCESS)
            return status;
        if (HasSubFolders(child.Get()))
            return ERROR_ACCESS_DENIED;
        RemoveStoreEntries(child.Get());
        if (unlinkat(m_fd.Get(), folder.c_str(), AT_REMOVEDIR) == 0)
            return ERROR_SUCCESS;
        if (errno != ENOTEMPTY && errno != EEXIST)
            return StatusFromErrno(errno, ERROR_CANTWRITE);
    }
    return ERROR_ACCESS_DENIED;
}

DWORD KeyFolder::Flush() const
{
    if (fsync(m_fd.Get()) != 0)
        return StatusFromErrno(errno, ERROR_CANTWRITE);
    return Deleted() ? ERROR_KEY_DELETED : ERROR_SUCCESS;
}

bool KeyFolder::MayWrite() const
{
    return faccessat(m_fd.Get(), ".", W_OK, AT_EACCESS) == 0;
}

bool KeyFolder::Deleted() const
{
    struct stat st{};
    return fstat(m_fd.Get(), &st) != 0 || st.st_nlink == 0;
}

FILETIME KeyFolder::LastWriteTime() const
{
    return LatestWrite(m_fd.Get(), ".");
}

FILETIME KeyFolder::SubKeyLastWriteTime(const SubKey& subKey) const
{
    return LatestWrite(m_fd.Get(), subKey.folder);
}

KeyFolder::Identity KeyFolder::Id() const
{
    struct stat st{};
    fstat(m_fd.Get(), &st);
    return Identity{st.st_dev, st.st_ino};
}

} // namespace reg
