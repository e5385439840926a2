#include "platform/process/tests/ProcessTestSupport.h"

#include "platform/process/ProcessQuery.h"
#include "platform/process/Spawn.h"
#include "platform/text/Utf.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace proctest {

namespace fs = std::filesystem;

TempFolder::TempFolder()
{
    std::string pattern = ::testing::TempDir() + "kvproc.XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
    fs::permissions(m_path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

ChildGuard::~ChildGuard()
{
    if (m_child == nullptr)
        return;
    // Unreaped, the id is still our child's and cannot hit another process.
    if (!m_child->ExitCode())
        kill(m_child->Id(), SIGKILL);
    m_child->WaitForExit(INFINITE);
    CloseHandle(m_child);
}

std::string HelperPath()
{
    return proc::detail::ExecutableFolderNative() + "/platform_process_helper";
}

std::string CopyHelper(const fs::path& folder, const std::string& fileName)
{
    const std::string target = (folder / fileName).string();
    fs::copy_file(HelperPath(), target);
    fs::permissions(target, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    return target;
}

OwnFolderCopy::OwnFolderCopy(const std::string& fileName)
    : m_path(CopyHelper(proc::detail::ExecutableFolderNative(), fileName))
{
}

OwnFolderCopy::~OwnFolderCopy()
{
    std::error_code ignored;
    fs::remove(m_path, ignored);
}

void StartHeld(const std::string& program, const std::string& readyFile, ChildGuard& child)
{
    ASSERT_EQ(proc::Spawn(text::ToUtf16(program), {u"hold", text::ToUtf16(readyFile)}, child.out()),
              ERROR_SUCCESS);
    ASSERT_TRUE(WaitForFile(readyFile));
}

bool WaitForFile(const std::string& path)
{
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!fs::exists(path)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::vector<std::pair<pid_t, char>> OwnChildren()
{
    std::vector<std::pair<pid_t, char>> children;
    DIR* dir = opendir("/proc");
    if (dir == nullptr)
        return children;
    while (const dirent* e = readdir(dir)) {
        const pid_t pid = std::atoi(e->d_name);
        if (pid <= 0)
            continue;
        std::ifstream statFile("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        if (!std::getline(statFile, line) || line.rfind(')') == std::string::npos)
            continue;
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        char state = 0;
        pid_t parent = 0;
        fields >> state >> parent;
        if (parent == getpid())
            children.emplace_back(pid, state);
    }
    closedir(dir);
    return children;
}

pid_t StartHeldAsNobody(const std::string& program, const std::string& readyFile)
{
    constexpr uid_t kNobody = 65534;
    // Everything the child needs is prepared before fork: after it, only
    // async-signal-safe calls are allowed in a threaded process.
    std::string argv0 = program, mode = "hold", ready = readyFile;
    char* const argv[] = {argv0.data(), mode.data(), ready.data(), nullptr};
    const pid_t pid = fork();
    if (pid == 0) {
        if (setgid(kNobody) == 0 && setuid(kNobody) == 0)
            execv(argv[0], argv);
        _exit(127);
    }
    return pid;
}

} // namespace proctest
