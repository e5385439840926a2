#include "platform/xbase/Errors.h"
#include "platform/xbase/File.h"
#include "platform/xbase/LockFile.h"
#include "platform/xbase/TempFolder.h"
#include "platform/xbase/tests/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using xb::File;
using xb::LockFile;
using xb::LockKind;
namespace slot = xb::lockslot;

class LockFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = dir_.file("t.dbf");
        File::Create(path_);
    }
    File open(File::Access access = File::Access::ReadWrite) { return File::Open(path_, access); }

    xbtest::TempDir dir_;
    std::string path_;
};

// Runs `body` in a forked child and gives back its exit code.
template <typename Body>
int InChild(Body body) {
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

struct Conflict {
    LockKind held;
    LockKind wanted;
    bool granted;
};

class LockConflictTest : public LockFileTest, public ::testing::WithParamInterface<Conflict> {};

TEST_P(LockConflictTest, TwoDescriptorsInOneProcessExcludeEachOther) {
    File a = open(), b = open();
    ASSERT_TRUE(LockFile(a.fd()).tryLock(slot::kOpen, GetParam().held));
    EXPECT_EQ(LockFile(b.fd()).tryLock(slot::kOpen, GetParam().wanted), GetParam().granted);
}

TEST_P(LockConflictTest, AnotherProcessIsExcludedTheSameWay) {
    File a = open();
    ASSERT_TRUE(LockFile(a.fd()).tryLock(slot::kOpen, GetParam().held));
    const int granted = InChild([&] {
        File b = File::Open(path_, File::Access::ReadWrite);
        return LockFile(b.fd()).tryLock(slot::kOpen, GetParam().wanted) ? 1 : 0;
    });
    EXPECT_EQ(granted, GetParam().granted ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LockConflictTest,
                         ::testing::Values(Conflict{LockKind::Read, LockKind::Read, true},
                                           Conflict{LockKind::Read, LockKind::Write, false},
                                           Conflict{LockKind::Write, LockKind::Read, false},
                                           Conflict{LockKind::Write, LockKind::Write, false}));

TEST_F(LockFileTest, RecordLockWaitEndsWithLockedCode) {
    File a = open(), b = open();
    ASSERT_TRUE(LockFile(a.fd()).tryLock(slot::Record(7), LockKind::Write));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(LockFile(b.fd()).lock(slot::Record(7), LockKind::Write, 200), xb::kLocked);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    EXPECT_EQ(LockFile(b.fd()).lock(slot::Record(8), LockKind::Write, 200), xb::kSuccess);
}

TEST_F(LockFileTest, WaiterGetsLockReleasedDuringItsWait) {
    File a = open(), b = open();
    ASSERT_TRUE(LockFile(a.fd()).tryLock(slot::Record(1), LockKind::Write));
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        LockFile(a.fd()).unlock(slot::Record(1));
    });
    EXPECT_EQ(LockFile(b.fd()).lock(slot::Record(1), LockKind::Write, 5000), xb::kSuccess);
    releaser.join();
}

TEST_F(LockFileTest, ClosingOneDescriptorKeepsTheOthersLocks) {
    File a = open(), b = open(), c = open();
    ASSERT_TRUE(LockFile(a.fd()).tryLock(slot::Record(3), LockKind::Write));
    b.close();
    EXPECT_FALSE(LockFile(c.fd()).tryLock(slot::Record(3), LockKind::Write));
    EXPECT_TRUE(LockFile(c.fd()).heldElsewhere(slot::Record(3), LockKind::Read));
    a.close();
    EXPECT_TRUE(LockFile(c.fd()).tryLock(slot::Record(3), LockKind::Write));
}

TEST_F(LockFileTest, ReadOnlyDescriptorCannotTakeWriteLocks) {
    File r = open(File::Access::ReadOnly);
    try {
        LockFile(r.fd()).tryLock(slot::kFile, LockKind::Write);
        FAIL() << "a write lock was granted on a read-only descriptor";
    } catch (const xb::Error& e) {
        EXPECT_EQ(e.code(), xb::kErrReadOnly);
    }
    EXPECT_TRUE(LockFile(r.fd()).tryLock(slot::kOpen, LockKind::Read));
}

TEST(TempFolder, IsPrivateAndAnonymousFilesLeaveNothingAfterKill) {
    EXPECT_EQ(std::filesystem::status(xb::PrivateTempFolder()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    // Every test program of the user shares the private folder, so the killed
    // process writes into a folder of its own, which nobody else changes.
    const xbtest::TempDir own;
    const std::string& folder = own.path();
    const auto entries = [&] {
        return std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
    };
    const auto before = entries();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        File f = File::CreateAnonymous(folder);
        f.writeExact("data", 4, 1 << 20);
        ::write(ready[1], "x", 1);
        ::pause();
        ::_exit(0);
    }
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(entries(), before);
}

} // namespace
