#include "platform/process/ProcessQuery.h"

#include "platform/process/tests/ProcessTestSupport.h"
#include "platform/text/Utf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <filesystem>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using proctest::ChildGuard;
using proctest::TempFolder;

bool Contains(const std::vector<pid_t>& pids, pid_t pid)
{
    return std::find(pids.begin(), pids.end(), pid) != pids.end();
}

TEST(ProcessQuery, OwnExecutablePathAndFolder)
{
    char buffer[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
    ASSERT_GT(n, 0);
    const std::u16string expected = text::ToUtf16(std::string(buffer, static_cast<std::size_t>(n)));
    EXPECT_EQ(proc::ExecutablePath(), expected);
    EXPECT_EQ(proc::ExecutableFolder() + u"/platform_process_tests", expected);
}

// Each test process names its copies after its own id, so parallel runs never
// find each other's helpers.
class ProcessFind : public ::testing::Test {
protected:
    // A copy of the helper in our own folder, kept until the test ends.
    std::string OwnCopy(const std::string& fileName)
    {
        return m_copies.emplace_back(std::make_unique<proctest::OwnFolderCopy>(fileName))->Path();
    }

    void Start(const std::string& program, const std::string& readyName, ChildGuard& child)
    {
        proctest::StartHeld(program, m_temp / readyName, child);
    }

    const std::string m_id = std::to_string(getpid());
    TempFolder m_temp;
    std::vector<std::unique_ptr<proctest::OwnFolderCopy>> m_copies;
};

TEST_F(ProcessFind, MatchesTheProgramFileNameWithoutCaseOrExeSuffix)
{
    ChildGuard plain, suffixed;
    const std::string probe = OwnCopy("KvProbe" + m_id);
    ASSERT_NO_FATAL_FAILURE(Start(probe, "plain.ready", plain));
    ASSERT_NO_FATAL_FAILURE(Start(OwnCopy("KvSuffixed" + m_id + ".exe"), "suffixed.ready", suffixed));

    const struct {
        std::string query;
        pid_t expected; // 0: nothing found
    } cases[] = {
        {"KvProbe" + m_id, plain->Id()},
        {"kvprobe" + m_id, plain->Id()},
        {"KVPROBE" + m_id + ".EXE", plain->Id()},
        {"KvProbe" + m_id + ".exe", plain->Id()},
        {"KvSuffixed" + m_id, suffixed->Id()},
        {"kvsuffixed" + m_id + ".Exe", suffixed->Id()},
        {"KvProbe" + m_id.substr(1), 0},
        {"KvProbe" + m_id + "x", 0},
        {"KvProbe" + m_id + ".ex", 0},
        {"KvProbe" + m_id + ".exe.exe", 0},
        {probe, 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        const std::vector<pid_t> found = proc::FindByExeName(text::ToUtf16(c.query));
        if (c.expected == 0)
            EXPECT_TRUE(found.empty()) << c.query;
        else
            EXPECT_EQ(found, std::vector<pid_t>{c.expected}) << c.query;
    }

    // Once ended, the process is no longer found.
    ASSERT_EQ(plain->Terminate(1000), ERROR_SUCCESS);
    EXPECT_TRUE(proc::FindByExeName(text::ToUtf16("KvProbe" + m_id)).empty());
}

TEST_F(ProcessFind, ListsEveryInstanceAndOurOwnProcess)
{
    ChildGuard first, second;
    const std::string twin = OwnCopy("KvTwin" + m_id);
    ASSERT_NO_FATAL_FAILURE(Start(twin, "first.ready", first));
    ASSERT_NO_FATAL_FAILURE(Start(twin, "second.ready", second));

    std::vector<pid_t> both = {first->Id(), second->Id()};
    std::sort(both.begin(), both.end());
    EXPECT_EQ(proc::FindByExeName(text::ToUtf16("KvTwin" + m_id)), both);
    EXPECT_TRUE(Contains(proc::FindByExeName(u"PLATFORM_PROCESS_TESTS.exe"), getpid()));
}

// Anyone may run a program called like ours from another folder; it is not
// one of ours. It starts first, so it also has the lower id.
TEST_F(ProcessFind, SkipsNamesakesInOtherFolders)
{
    const std::string name = "KvNamesake" + m_id;
    ChildGuard stranger, ours;
    ASSERT_NO_FATAL_FAILURE(Start(proctest::CopyHelper(m_temp.Path(), name), "stranger.ready", stranger));
    EXPECT_TRUE(proc::FindByExeName(text::ToUtf16(name)).empty());

    ASSERT_NO_FATAL_FAILURE(Start(OwnCopy(name), "ours.ready", ours));
    EXPECT_EQ(proc::FindByExeName(text::ToUtf16(name)), std::vector<pid_t>{ours->Id()});
}

TEST_F(ProcessFind, SkipsOtherUsersProcesses)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "starting a process as another user needs root";
    const std::filesystem::path shared = m_temp.Path() / "shared";
    std::filesystem::create_directory(shared);
    std::filesystem::permissions(shared, std::filesystem::perms::all);
    const std::string ready = (shared / "ready").string();
    const std::string name = "KvOther" + m_id;
    const pid_t other = proctest::StartHeldAsNobody(OwnCopy(name), ready);
    ASSERT_GT(other, 0);
    ASSERT_TRUE(proctest::WaitForFile(ready));

    EXPECT_TRUE(proc::FindByExeName(text::ToUtf16(name)).empty());
    EXPECT_TRUE(proc::IsRunning(other));
    kill(other, SIGKILL);
    waitpid(other, nullptr, 0);
}

TEST(ProcessRunning, EndedAndZombieProcessesDoNotRun)
{
    EXPECT_TRUE(proc::IsRunning(getpid()));
    EXPECT_FALSE(proc::IsRunning(0));
    EXPECT_FALSE(proc::IsRunning(-1));

    // A child that has ended but is not yet reaped.
    const pid_t zombie = fork();
    if (zombie == 0)
        _exit(0);
    ASSERT_GT(zombie, 0);
    siginfo_t info{};
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(zombie), &info, WEXITED | WNOWAIT), 0);
    EXPECT_FALSE(proc::IsRunning(zombie));
    waitpid(zombie, nullptr, 0);
    EXPECT_FALSE(proc::IsRunning(zombie));
}

} // namespace
