#include "platform/registry/tests/ChurnValue.h"
#include "platform/registry/tests/HelperProcess.h"
#include "platform/registry/tests/RegistryFixture.h"

#include "platform/sync/Event.h"
#include "platform/sync/Wait.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace regtest {
namespace {

using RegistryProcesses = RegistryTest;

TEST_F(RegistryProcesses, TwoProcessesWritingOneKeyLoseNothing)
{
    constexpr int kWrites = 10'000;
    const pid_t a = StartHelper({"count", "A", "B", std::to_string(kWrites)});
    const pid_t b = StartHelper({"count", "B", "A", std::to_string(kWrites)});
    EXPECT_EQ(WaitHelper(a), 0);
    EXPECT_EQ(WaitHelper(b), 0);
    Key key = Open(u"Software\\Contest", KEY_READ);
    EXPECT_EQ(GetDword(key.Get(), u"A"), DWORD(kWrites));
    EXPECT_EQ(GetDword(key.Get(), u"B"), DWORD(kWrites));
}

// Every value whole, and the values in the order the helper writes them one
// round apart at most: each is the old or the new one.
void ExpectOldOrNew(HKEY key)
{
    DWORD previous = 0;
    DWORD first = 0;
    for (int v = 0; v < churn::kValues; ++v) {
        LSTATUS status = 0;
        const std::vector<BYTE> data = GetBytes(key, churn::Name(v), &status);
        ASSERT_EQ(status, ERROR_SUCCESS) << "value " << v;
        ASSERT_TRUE(churn::IsWhole(data, v)) << "value " << v << " is torn";
        const DWORD round = churn::RoundOf(data);
        if (v == 0)
            first = round;
        else
            EXPECT_LE(round, previous) << "value " << v;
        previous = round;
    }
    EXPECT_LE(first - previous, 1u);
}

// Waits until the churning helper has finished a round after `after`; the round seen.
DWORD WaitForRound(HKEY key, DWORD after)
{
    for (int i = 0; i < 30'000; ++i) {
        const DWORD round = churn::RoundOf(GetBytes(key, churn::Name(churn::kValues - 1)));
        if (round > after)
            return round;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ADD_FAILURE() << "the helper made no progress";
    return after;
}

TEST_F(RegistryProcesses, AWriterKilledMidWayLeavesEachValueOldOrNew)
{
    Key key = Create(u"Software\\Churn", KEY_READ);
    DWORD round = 0;
    for (int kill = 0; kill < 20; ++kill) {
        const pid_t pid = StartHelper({"churn"});
        ASSERT_GT(pid, 0);
        round = WaitForRound(key.Get(), round);
        // Spreads the moments of the kill over a round of writes.
        std::this_thread::sleep_for(std::chrono::microseconds(150 * kill));
        ::kill(pid, SIGKILL);
        ASSERT_EQ(WaitHelper(pid), 128 + SIGKILL);
        ExpectOldOrNew(key.Get());
        DWORD values = 0;
        ASSERT_EQ(RegQueryInfoKeyW(key.Get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr,
                                   nullptr, nullptr, nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(values, DWORD(churn::kValues));
    }
    Key writer = Open(u"Software\\Churn", KEY_SET_VALUE);
    EXPECT_EQ(SetDword(writer.Get(), u"After", 1), ERROR_SUCCESS);
}

// Makes the machine hive unwritable for the helper: as root the helper runs as
// nobody, so the folders only need to be reachable; otherwise they become read-only.
void ShutMachineHive(const std::string& root, const std::string& hive)
{
    namespace fs = std::filesystem;
    if (getuid() == 0) {
        fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        return;
    }
    const auto readOnly = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    for (const auto& entry : fs::recursive_directory_iterator(hive))
        fs::permissions(entry.path(), readOnly, fs::perm_options::remove);
    fs::permissions(hive, readOnly, fs::perm_options::remove);
}

TEST_F(RegistryProcesses, MachineHiveIsReadOnlyForOrdinaryUsers)
{
    {
        Key seeded = Create(u"Software\\Seeded", KEY_ALL_ACCESS, HKEY_LOCAL_MACHINE);
        ASSERT_EQ(SetDword(seeded.Get(), u"V", 7), ERROR_SUCCESS);
        ASSERT_EQ(SetDword(HKEY_LOCAL_MACHINE, u"Top", 1), ERROR_SUCCESS);
    }
    ShutMachineHive(Root(), MachineHive());
    struct Case {
        const char* operation;
        int result;
    };
    const Case cases[] = {
        {"create", ERROR_ACCESS_DENIED},
        {"open-for-writing", ERROR_ACCESS_DENIED},
        {"set-top", ERROR_ACCESS_DENIED},
        {"delete-value", ERROR_ACCESS_DENIED},
        {"delete", ERROR_ACCESS_DENIED},
        {"read", ERROR_SUCCESS},
        {"create-existing-for-reading", ERROR_SUCCESS},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunHelper({"machine", c.operation}), c.result) << c.operation;
    EXPECT_EQ(GetDword(Open(u"Software\\Seeded", KEY_READ, HKEY_LOCAL_MACHINE).Get(), u"V"), 7u);
    EXPECT_EQ(GetDword(HKEY_LOCAL_MACHINE, u"Top"), 1u);
}

TEST_F(RegistryProcesses, AWatcherIsToldOfAnotherProcesssChangeBelowItsKey)
{
    Key watched = Create(u"Software\\Watched");
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_EQ(RegNotifyChangeKeyValue(watched.Get(), TRUE, REG_NOTIFY_CHANGE_LAST_SET, event, TRUE), ERROR_SUCCESS);
    ASSERT_EQ(RunHelper({"write", "Software\\Watched\\Child", "V", "1"}), 0);
    EXPECT_EQ(WaitForSingleObject(event, 10'000), WAIT_OBJECT_0);
    CloseHandle(event);
}

} // namespace
} // namespace regtest
