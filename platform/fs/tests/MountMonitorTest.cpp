#include "platform/fs/MountMonitor.h"

#include "platform/fs/tests/FsTestSupport.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>

void PrintTo(const fs::MountChange& change, std::ostream* out)
{
    *out << (change.arrived ? "arrived " : "left ") << change.mount.id << " " << change.mount.mountPoint;
}

namespace {

using fstest::TempFolder;
using fstest::WriteText;
using Changes = std::vector<fs::MountChange>;

// Generous upper bound for the kernel's mark to arrive; a passing test never waits it out.
constexpr DWORD kArrival = 10000;

constexpr const char* kRoot = "28 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw\n";
constexpr const char* kProc = "22 28 0:21 / /proc rw - proc proc rw\n";
constexpr const char* kCard = "40 28 8:17 / /media/u/MY\\040CARD rw shared:7 - vfat /dev/sdb1 rw\n";
constexpr const char* kCardMoved = "47 28 8:17 / /media/u/CARD1 rw - vfat /dev/sdb1 rw\n";
constexpr const char* kCgroup = "45 28 0:30 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n";
constexpr const char* kShare = "46 28 0:50 / /mnt/share rw - cifs //server/photos rw\n";
constexpr const char* kRootReadOnly = "28 1 254:0 / / ro,relatime shared:1 - ext4 /dev/vda ro\n";

fs::MountChange Change(bool arrived, unsigned id, const char* mountPoint)
{
    fs::MountChange change{arrived, {}};
    change.mount.id = id;
    change.mount.mountPoint = mountPoint;
    return change;
}

TEST(FsMountMonitor, ChangedTablesGiveVolumesLeavingThenArriving)
{
    TempFolder folder;
    const auto table = folder / "mountinfo";
    WriteText(table, std::string(kRoot) + kProc);
    fs::MountMonitor monitor(table.string());
    ASSERT_TRUE(monitor.IsOpen());
    EXPECT_EQ(monitor.Table().size(), 2u);

    struct Step {
        std::string table;
        Changes changes;
    };
    const Step steps[] = {
        {std::string(kRoot) + kProc + kCard + kCgroup, {Change(true, 40, "/media/u/MY CARD")}},
        {std::string(kRoot) + kProc + kCgroup + kCardMoved + kShare,
         {Change(false, 40, "/media/u/MY CARD"), Change(true, 47, "/media/u/CARD1"), Change(true, 46, "/mnt/share")}},
        {std::string(kRootReadOnly) + kProc + kCardMoved + kShare, {}},
        {std::string(kRootReadOnly) + kProc, {Change(false, 47, "/media/u/CARD1"), Change(false, 46, "/mnt/share")}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.table);
        WriteText(table, step.table);
        EXPECT_EQ(monitor.Refresh(), step.changes);
    }
}

TEST(FsMountMonitor, AMissingTableReportsNothing)
{
    fs::MountMonitor monitor("/nonexistent/mountinfo");
    EXPECT_FALSE(monitor.IsOpen());
    EXPECT_TRUE(monitor.Refresh().empty());
    EXPECT_TRUE(monitor.Wait(0).empty());
}

TEST(FsMountMonitor, MountingAndUnmountingWakeTheMonitor)
{
    // In a mount namespace of the test's own, so that nothing it mounts is
    // seen elsewhere or outlives it.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        GTEST_SKIP() << "no mount namespace of our own here";
    TempFolder folder;
    fs::MountMonitor monitor;
    EXPECT_TRUE(monitor.Wait(0).empty());

    ASSERT_EQ(::mount("korvane-test", folder.Path().c_str(), "tmpfs", 0, nullptr), 0);
    const Changes arrived = monitor.Wait(kArrival);
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_TRUE(arrived[0].arrived);
    EXPECT_EQ(arrived[0].mount.mountPoint, folder.Path().string());
    EXPECT_EQ(arrived[0].mount.source, "korvane-test");

    ASSERT_EQ(::umount(folder.Path().c_str()), 0);
    const Changes left = monitor.Wait(kArrival);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_FALSE(left[0].arrived);
    EXPECT_EQ(left[0].mount.id, arrived[0].mount.id);
}

} // namespace
