#include "platform/process/Spawn.h"

#include "platform/process/ProcessQuery.h"
#include "platform/sync/LastError.h"
#include "platform/text/Utf.h"

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace proc {
namespace {

// Text that converts to UTF-8 without loss and fits a C string: no NUL and no
// unpaired surrogate, which the conversion would silently replace.
bool IsCleanText(std::u16string_view s)
{
    return s.find(u'\0') == std::u16string_view::npos && text::IsWellFormed(s);
}

bool HasParentStep(std::string_view path)
{
    while (!path.empty()) {
        const auto slash = path.find('/');
        if (path.substr(0, slash) == "..")
            return true;
        if (slash == std::string_view::npos)
            break;
        path.remove_prefix(slash + 1);
    }
    return false;
}

DWORD ResolveProgram(std::u16string_view program, std::string& path)
{
    if (program.empty() || !IsCleanText(program))
        return ERROR_INVALID_PARAMETER;
    const std::string name = text::ToUtf8(program);
    if (name.front() == '/') {
        path = name;
        return ERROR_SUCCESS;
    }
    if (HasParentStep(name))
        return ERROR_BAD_PATHNAME;
    const std::string folder = detail::ExecutableFolderNative();
    if (folder.empty())
        return ERROR_PATH_NOT_FOUND;
    path = folder + (folder.ends_with('/') ? "" : "/") + name;
    return ERROR_SUCCESS;
}

// Owns what posix_spawn needs and releases it on every path.
class SpawnSetup {
public:
    SpawnSetup()
    {
        posix_spawnattr_init(&m_attr);
        posix_spawn_file_actions_init(&m_actions);
        // Our threads may block or ignore signals; the new program must start
        // with none blocked and none ignored, or SIGTERM would not reach it.
        sigset_t none;
        sigemptyset(&none);
        sigset_t all;
        sigfillset(&all);
        posix_spawnattr_setsigmask(&m_attr, &none);
        posix_spawnattr_setsigdefault(&m_attr, &all);
        // A session of its own keeps the terminal's Ctrl-C and hang-up, meant
        // for the program that was started there, away from the programs it
        // started in turn.
        posix_spawnattr_setflags(&m_attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
        // Inherited descriptors would keep our files, sockets and lock files
        // open in the child, and a lock would outlive our own end.
        posix_spawn_file_actions_addclosefrom_np(&m_actions, STDERR_FILENO + 1);
    }
    ~SpawnSetup()
    {
        posix_spawn_file_actions_destroy(&m_actions);
        posix_spawnattr_destroy(&m_attr);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    int Run(const std::string& path, std::vector<std::string>& argv, pid_t& pid)
    {
        std::vector<char*> pointers;
        pointers.reserve(argv.size() + 1);
        for (std::string& a : argv)
            pointers.push_back(a.data());
        pointers.push_back(nullptr);
        return posix_spawn(&pid, path.c_str(), &m_actions, &m_attr, pointers.data(), environ);
    }

private:
    posix_spawnattr_t m_attr;
    posix_spawn_file_actions_t m_actions;
};

} // namespace

DWORD Spawn(std::u16string_view program, const std::vector<std::u16string>& args, ChildProcess** child)
{
    if (child != nullptr)
        *child = nullptr;
    std::string path;
    if (const DWORD error = ResolveProgram(program, path); error != ERROR_SUCCESS)
        return error;
    std::vector<std::string> argv{path};
    for (const std::u16string& arg : args) {
        if (!IsCleanText(arg))
            return ERROR_INVALID_PARAMETER;
        argv.push_back(text::ToUtf8(arg));
    }

    SpawnSetup setup;
    pid_t pid = 0;
    if (const int rc = setup.Run(path, argv, pid); rc != 0)
        // A refused fork means the system ran short of processes or memory,
        // not a locked file as EAGAIN means elsewhere.
        return rc == EAGAIN ? ERROR_NOT_ENOUGH_MEMORY : ErrorFromErrno(rc);
    ChildProcess* started = ChildProcess::Adopt(pid);
    if (started == nullptr)
        return ERROR_NOT_ENOUGH_MEMORY;
    if (child != nullptr)
        *child = started;
    else
        started->Release();
    return ERROR_SUCCESS;
}

} // namespace proc
