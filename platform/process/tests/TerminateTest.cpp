#include "platform/process/Terminate.h"

#include "platform/process/ProcessQuery.h"
#include "platform/process/Spawn.h"
#include "platform/process/tests/ProcessTestSupport.h"
#include "platform/text/Utf.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using proctest::ChildGuard;
using proctest::TempFolder;

constexpr DWORD kGraceMs = 200;

// Starts the helper in a waiting mode and returns once it is ready: SIGTERM
// must not arrive before the helper has decided to ignore it.
void StartWaiting(const TempFolder& temp, const char* mode, ChildGuard& child)
{
    const std::string ready = temp / "ready";
    ASSERT_EQ(proc::Spawn(u"platform_process_helper", {text::ToUtf16(mode), text::ToUtf16(ready)}, child.out()),
              ERROR_SUCCESS);
    ASSERT_TRUE(proctest::WaitForFile(ready));
}

const struct EndCase {
    const char* mode;
    int endingSignal;
} kEndCases[] = {
    {"hold", SIGTERM},
    {"ignore-term", SIGKILL},
};

TEST(ProcessTerminate, OwnChildEndsOnSigtermOrElseSigkill)
{
    for (const EndCase& c : kEndCases) {
        TempFolder temp;
        ChildGuard child;
        ASSERT_NO_FATAL_FAILURE(StartWaiting(temp, c.mode, child));
        EXPECT_EQ(child->Terminate(kGraceMs), ERROR_SUCCESS) << c.mode;
        // Reaped on return, not merely signalled.
        EXPECT_EQ(child->ExitCode(), 128u + c.endingSignal) << c.mode;
        EXPECT_FALSE(proc::IsRunning(child->Id())) << c.mode;
        EXPECT_EQ(child->Terminate(kGraceMs), ERROR_SUCCESS) << "again: " << c.mode;
    }
}

TEST(ProcessTerminate, ByIdReachesAnOwnChildThroughItsHandle)
{
    TempFolder temp;
    ChildGuard child;
    ASSERT_NO_FATAL_FAILURE(StartWaiting(temp, "ignore-term", child));
    EXPECT_EQ(proc::Terminate(child->Id(), kGraceMs), ERROR_SUCCESS);
    EXPECT_EQ(child->ExitCode(), 128u + SIGKILL);
    EXPECT_EQ(proc::Terminate(child->Id(), kGraceMs), ERROR_NOT_FOUND);
}

// The process to end is a grandchild: another process's child, as a running
// indexer is to a freshly started hub. Its parent reports how it ended.
TEST(ProcessTerminate, ProcessOfAnotherParentEndsOnSigtermOrElseSigkill)
{
    for (const EndCase& c : kEndCases) {
        TempFolder temp;
        const std::string pidFile = temp / "pid";
        const std::string ready = temp / "ready";
        ChildGuard parent;
        ASSERT_EQ(proc::Spawn(u"platform_process_helper",
                              {u"parent", text::ToUtf16(c.mode), text::ToUtf16(pidFile), text::ToUtf16(ready)},
                              parent.out()),
                  ERROR_SUCCESS);
        ASSERT_TRUE(proctest::WaitForFile(pidFile) && proctest::WaitForFile(ready));
        const pid_t grandchild = std::stoi(proctest::ReadFile(pidFile));

        EXPECT_EQ(proc::Terminate(grandchild, kGraceMs), ERROR_SUCCESS) << c.mode;
        EXPECT_FALSE(proc::IsRunning(grandchild)) << c.mode;
        // The bound only keeps a failure from hanging the run.
        if (!parent->WaitForExit(10'000)) {
            ADD_FAILURE() << c.mode << ": the grandchild survived";
            kill(grandchild, SIGKILL);
            parent->WaitForExit(INFINITE);
        }
        EXPECT_EQ(parent->ExitCode(), 128u + c.endingSignal) << c.mode;
    }
}

TEST(ProcessTerminate, RefusesIdsThatNameNoOtherProcess)
{
    // Any of these passed to kill() would signal a process group, every
    // process we may signal, ourselves, or init.
    for (pid_t pid : {0, -1, -getpgrp(), getpid(), 1})
        EXPECT_EQ(proc::Terminate(pid, kGraceMs), ERROR_INVALID_PARAMETER) << pid;

    ChildGuard ended;
    ASSERT_EQ(proc::Spawn(u"platform_process_helper", {u"exit", u"0"}, ended.out()), ERROR_SUCCESS);
    ended->WaitForExit(INFINITE);
    EXPECT_EQ(proc::Terminate(ended->Id(), kGraceMs), ERROR_NOT_FOUND);
}

// A process that has ended but waits for its parent to reap it has nothing
// left to end; Terminate must neither hang nor fail on it.
TEST(ProcessTerminate, EndedButUnreapedProcessNeedsNoEnding)
{
    const pid_t zombie = fork();
    if (zombie == 0)
        _exit(0);
    ASSERT_GT(zombie, 0);
    siginfo_t info{};
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(zombie), &info, WEXITED | WNOWAIT), 0);
    EXPECT_EQ(proc::Terminate(zombie, kGraceMs), ERROR_SUCCESS);
    waitpid(zombie, nullptr, 0);
}

TEST(ProcessTerminate, LeavesOtherUsersProcessesAlone)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "starting a process as another user needs root";
    TempFolder temp;
    const std::filesystem::path shared = temp.Path() / "shared";
    std::filesystem::create_directory(shared);
    std::filesystem::permissions(shared, std::filesystem::perms::all);
    const std::string ready = (shared / "ready").string();
    const pid_t other = proctest::StartHeldAsNobody(proctest::CopyHelper(temp.Path(), "other-user"), ready);
    ASSERT_GT(other, 0);
    EXPECT_TRUE(proctest::WaitForFile(ready));

    EXPECT_EQ(proc::Terminate(other, kGraceMs), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(proc::IsRunning(other));
    kill(other, SIGKILL);
    waitpid(other, nullptr, 0);
}

TEST(ProcessTerminate, NoChildIsLeftAsAZombie)
{
    TempFolder temp;
    for (int i = 0; i < 20; ++i) {
        // Half are never looked at again: their handles go at once.
        ChildGuard child;
        ASSERT_EQ(proc::Spawn(u"platform_process_helper", {u"exit", u"0"}, i % 2 ? child.out() : nullptr),
                  ERROR_SUCCESS);
    }
    {
        ChildGuard held;
        ASSERT_NO_FATAL_FAILURE(StartWaiting(temp, "ignore-term", held));
        EXPECT_EQ(held->Terminate(kGraceMs), ERROR_SUCCESS);
    }

    // Reapers run on their own threads; give them a moment, then nothing of
    // ours may remain, least of all a zombie.
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!proctest::OwnChildren().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    EXPECT_TRUE(proctest::OwnChildren().empty());
}

} // namespace
