#include "platform/registry/tests/HelperProcess.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace regtest {

pid_t StartHelper(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv{const_cast<char*>(REGISTRY_HELPER_PATH)};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, REGISTRY_HELPER_PATH, nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    return pid;
}

int WaitHelper(pid_t pid)
{
    if (pid < 0)
        return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace regtest
