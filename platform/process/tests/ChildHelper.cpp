// The program that the process tests start, find and end.
//   exit CODE                      ends at once with CODE
//   hold READY                     creates READY, then waits to be ended
//   ignore-term READY              ignores SIGTERM, creates READY, then waits
//   args OUT ARG...                writes each ARG to OUT, each followed by NUL
//   fds OUT                        writes its open descriptor numbers to OUT, one a line
//   parent MODE PIDFILE READY      starts a child of its own in MODE (hold or
//                                  ignore-term), writes that child's id to
//                                  PIDFILE and ends with the child's status

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void Touch(const char* path)
{
    const int fd = open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0)
        close(fd);
}

[[noreturn]] void Wait(const char* mode, const char* ready)
{
    if (std::strcmp(mode, "ignore-term") == 0)
        std::signal(SIGTERM, SIG_IGN);
    Touch(ready);
    for (;;)
        pause();
}

// Written under a temporary name first, so that a reader never sees half a number.
void WriteAtomically(const std::string& path, const std::string& content)
{
    const std::string temp = path + ".tmp";
    std::ofstream(temp) << content;
    std::rename(temp.c_str(), path.c_str());
}

int ListDescriptors(const char* out)
{
    std::string list;
    DIR* dir = opendir("/proc/self/fd");
    if (dir == nullptr)
        return 3;
    while (const dirent* e = readdir(dir)) {
        if (e->d_name[0] != '.' && std::atoi(e->d_name) != dirfd(dir))
            list += std::string(e->d_name) + "\n";
    }
    closedir(dir);
    std::ofstream(out) << list;
    return 0;
}

int RunParent(const char* mode, const char* pidFile, const char* ready)
{
    const pid_t child = fork();
    if (child < 0)
        return 3;
    if (child == 0)
        Wait(mode, ready);
    WriteAtomically(pidFile, std::to_string(child));
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "exit" && argc == 3)
        return std::atoi(argv[2]);
    if ((mode == "hold" || mode == "ignore-term") && argc == 3)
        Wait(argv[1], argv[2]);
    if (mode == "args" && argc >= 3) {
        std::ofstream out(argv[2], std::ios::binary);
        for (int i = 3; i < argc; ++i)
            out << argv[i] << '\0';
        return 0;
    }
    if (mode == "fds" && argc == 3)
        return ListDescriptors(argv[2]);
    if (mode == "parent" && argc == 5)
        return RunParent(argv[2], argv[3], argv[4]);
    return 2;
}
