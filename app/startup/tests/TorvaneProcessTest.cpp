// The real program, started as separate processes on the offscreen platform
// with hives and a runtime folder of the test's own.

#include "app/startup/ProductKeys.h"
#include "core/settings/RegSettings.h"
#include "platform/process/ChildProcess.h"
#include "platform/process/Spawn.h"
#include "platform/registry/testsupport/TestHives.h"
#include "platform/sync/Mutex.h"
#include "platform/sync/Semaphore.h"
#include "platform/text/Utf.h"
#include "platform/types/Handle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr DWORD kEndBoundMs = 60000; // only a bound against a hang, never a measure

class TorvaneProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_hives.IsValid());
        const std::string runtime = m_hives.Folder() + "/run";
        ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
        setenv("KORVANE_RUNTIME_DIR", runtime.c_str(), 1);
    }
    void TearDown() override { unsetenv("KORVANE_RUNTIME_DIR"); }

    static proc::ChildProcess* Start(const std::vector<std::u16string>& args)
    {
        proc::ChildProcess* child = nullptr;
        EXPECT_EQ(proc::Spawn(text::ToUtf16(TORVANE_PROGRAM), args, &child), ERROR_SUCCESS);
        return child;
    }

    // The code the program ended with; fails the test when it does not end.
    static DWORD Finish(proc::ChildProcess* child)
    {
        const bool ended = child->WaitForExit(kEndBoundMs);
        EXPECT_TRUE(ended) << "the program did not end";
        if (!ended)
            child->Terminate(1000);
        const DWORD code = child->ExitCode().value_or(proc::kUnknownExitCode);
        CloseHandle(child);
        return code;
    }

    // Returns once the started program holds the instance lock, or has ended.
    static void WaitUntilInstance(proc::ChildProcess* child)
    {
        while (!child->ExitCode()) {
            if (HANDLE mutex = OpenMutexW(0, FALSE, app::kInstanceMutexName)) {
                CloseHandle(mutex);
                return;
            }
            child->WaitForExit(10);
        }
    }

    static std::vector<std::u16string> HandOverValues()
    {
        RegSettings key(HKEY_CURRENT_USER, (std::u16string(app::kRegistryRoot) + u"\\ZEB").c_str());
        StringTable names;
        names.SetOwner(true); // the names listed are the table's own
        key.EnumValueNames(names);
        std::vector<std::u16string> list;
        for (int i = 0; i < names.GetCount(); ++i)
            list.emplace_back(names.GetAt(i));
        return list;
    }

private:
    regtest::TestHives m_hives{"korvane-torvane"};
};

TEST_F(TorvaneProcess, ASecondStartHandsOverAndKillEndsTheFirstCleanly)
{
    RegSettings(HKEY_CURRENT_USER, app::kRegistryRoot).WriteDword(u"KeptSetting", 7);
    proc::ChildProcess* first = Start({u"/tray"});
    ASSERT_NE(first, nullptr);
    WaitUntilInstance(first);
    ASSERT_FALSE(first->ExitCode().has_value()) << "the first start ended on its own";

    // A later start ends once its line is written; the next may write only
    // after the instance has taken that line out, so "/tray" runs before "/kill".
    proc::ChildProcess* tray = Start({u"/tray"});
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(Finish(tray), 0u);
    EXPECT_FALSE(first->ExitCode().has_value()) << "a forwarded /tray does not end the program";
    proc::ChildProcess* kill = Start({u"/kill"});
    ASSERT_NE(kill, nullptr);
    EXPECT_EQ(Finish(kill), 0u);

    EXPECT_EQ(Finish(first), 0u);
    EXPECT_TRUE(HandOverValues().empty()) << "every forwarded line was taken out";
    EXPECT_EQ(RegSettings(HKEY_CURRENT_USER, app::kRegistryRoot).ReadDword(u"KeptSetting", 0), 7u);
    HANDLE mutex = OpenMutexW(0, FALSE, app::kInstanceMutexName);
    EXPECT_EQ(mutex, nullptr) << "the instance lock went with the program";
    if (mutex != nullptr)
        CloseHandle(mutex);
}

TEST_F(TorvaneProcess, KillAsTheFirstStartEndsAtOnce)
{
    proc::ChildProcess* kill = Start({u"/kill"});
    ASSERT_NE(kill, nullptr);
    EXPECT_EQ(Finish(kill), 0u);
}

TEST_F(TorvaneProcess, ALaterStartThatIsNotLetInDropsItsLine)
{
    // This test holds the instance's objects and never releases the semaphore.
    HANDLE semaphore = CreateSemaphoreW(nullptr, 0, 1, app::kAllowWriteSemaphoreName);
    HANDLE mutex = CreateMutexW(nullptr, FALSE, app::kInstanceMutexName);
    ASSERT_NE(semaphore, nullptr);
    ASSERT_NE(mutex, nullptr);

    proc::ChildProcess* later = Start({u"/home/a.jpg"});
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(Finish(later), 0u);
    EXPECT_TRUE(HandOverValues().empty());
    CloseHandle(mutex);
    CloseHandle(semaphore);
}

} // namespace
