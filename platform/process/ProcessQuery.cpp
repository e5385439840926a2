#include "platform/process/ProcessQuery.h"

#include "platform/text/Utf.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace proc {
namespace {

// The kernel marks the link of a program file that was replaced or removed
// while it runs; the process still runs that program.
constexpr std::string_view kDeletedMark = " (deleted)";

std::string ReadLinkAt(int dirFd, const char* path)
{
    std::string target(256, '\0');
    for (;;) {
        const ssize_t n = readlinkat(dirFd, path, target.data(), target.size());
        if (n < 0)
            return {};
        if (static_cast<std::size_t>(n) < target.size()) {
            target.resize(static_cast<std::size_t>(n));
            break;
        }
        target.resize(target.size() * 2);
    }
    if (target.ends_with(kDeletedMark))
        target.resize(target.size() - kDeletedMark.size());
    return target;
}

std::string_view FileName(std::string_view path)
{
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The folder part of an absolute path, without a trailing separator except
// for "/"; empty for a path without one.
std::string_view FolderOf(std::string_view path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return {};
    return path.substr(0, std::max<std::size_t>(slash, 1));
}

QString WithoutExeSuffix(QString name)
{
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

bool ParsePid(const char* text, pid_t& pid)
{
    const char* end = text + std::char_traits<char>::length(text);
    const auto [rest, ec] = std::from_chars(text, end, pid);
    return ec == std::errc() && rest == end && pid > 0;
}

bool OwnedByCurrentUserAt(int procFd, const char* entry)
{
    struct stat st{};
    return fstatat(procFd, entry, &st, 0) == 0 && st.st_uid == geteuid();
}

} // namespace

namespace detail {

const std::string& ExecutablePathNative()
{
    static const std::string path = ReadLinkAt(AT_FDCWD, "/proc/self/exe");
    return path;
}

std::string ExecutableFolderNative()
{
    return std::string(FolderOf(ExecutablePathNative()));
}

bool OwnedByCurrentUser(pid_t pid)
{
    return OwnedByCurrentUserAt(AT_FDCWD, ("/proc/" + std::to_string(pid)).c_str());
}

} // namespace detail

const std::u16string& ExecutablePath()
{
    static const std::u16string path = text::ToUtf16(detail::ExecutablePathNative());
    return path;
}

std::u16string ExecutableFolder()
{
    return text::ToUtf16(detail::ExecutableFolderNative());
}

std::vector<pid_t> FindByExeName(std::u16string_view exeName)
{
    std::vector<pid_t> found;
    const std::string ownFolder = detail::ExecutableFolderNative();
    if (ownFolder.empty())
        return found;
    DIR* dir = opendir("/proc");
    if (dir == nullptr)
        return found;
    const QString wanted = WithoutExeSuffix(text::ToQString(exeName));
    const int procFd = dirfd(dir);
    while (const dirent* entry = readdir(dir)) {
        pid_t pid = 0;
        if (!ParsePid(entry->d_name, pid) || !OwnedByCurrentUserAt(procFd, entry->d_name))
            continue;
        // Kernel threads and zombies have no program file and drop out here.
        const std::string exe = ReadLinkAt(procFd, (std::string(entry->d_name) + "/exe").c_str());
        // A program of that name elsewhere is someone else's, not our peer.
        if (exe.empty() || FolderOf(exe) != ownFolder)
            continue;
        const std::string_view name = FileName(exe);
        const QString candidate = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        if (WithoutExeSuffix(candidate).compare(wanted, Qt::CaseInsensitive) == 0)
            found.push_back(pid);
    }
    closedir(dir);
    std::sort(found.begin(), found.end());
    return found;
}

bool IsRunning(pid_t pid)
{
    if (pid <= 0)
        return false;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    // The state follows the command name, which is in parentheses and may
    // itself contain ") ".
    const auto close = line.rfind(')');
    if (close == std::string::npos || close + 2 >= line.size())
        return false;
    const char state = line[close + 2];
    return state != 'Z' && state != 'X';
}

} // namespace proc
