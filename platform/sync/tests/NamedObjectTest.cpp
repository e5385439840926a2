#include "platform/sync/Event.h"
#include "platform/sync/LastError.h"
#include "platform/sync/Mutex.h"
#include "platform/sync/Semaphore.h"
#include "platform/sync/Thread.h"
#include "platform/sync/Wait.h"
#include "platform/sync/tests/HelperProcess.h"
#include "platform/sync/tests/ScopedHandle.h"
#include "platform/sync/tests/TempDir.h"
#include "platform/text/Utf.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <thread>

namespace {

// Every test gets a runtime folder of its own, so that tests and earlier runs
// never share a name.
class NamedObjects : public ::testing::Test {
protected:
    void SetUp() override { setenv("KORVANE_RUNTIME_DIR", m_folder.Path().c_str(), 1); }
    void TearDown() override { unsetenv("KORVANE_RUNTIME_DIR"); }

    const std::filesystem::path& Folder() const { return m_folder.Path(); }

private:
    TempDir m_folder;
};

struct KindCase {
    std::string label;
    std::function<HANDLE(const WCHAR*)> create;
    std::function<HANDLE(const WCHAR*)> open; // empty for kinds that are only created
};

void PrintTo(const KindCase& c, std::ostream* os)
{
    *os << c.label;
}

class NamedKind : public NamedObjects, public ::testing::WithParamInterface<KindCase> {};

TEST_P(NamedKind, ReportsWhetherTheNameWasOpenAlready)
{
    const WCHAR* name = u"VantixKor90-Instance";
    ScopedHandle first(GetParam().create(name));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    ScopedHandle second(GetParam().create(name));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    if (GetParam().open) {
        ScopedHandle opened(GetParam().open(name));
        EXPECT_NE(opened, nullptr);
    }

    first.reset();
    second.reset();
    if (GetParam().open) {
        EXPECT_EQ(GetParam().open(name), nullptr) << "the last handle is gone";
        EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    }
    ScopedHandle again(GetParam().create(name));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
}

TEST_P(NamedKind, NamesStayInsideTheFolder)
{
    const std::u16string names[] = {u"Local\\VantixKor90-AllowWrite", u"../../escape", u"/etc/passwd",
                                    u".hidden", u"\u540D\u524D \u00DCber"};
    std::vector<ScopedHandle> handles;
    for (const std::u16string& name : names) {
        handles.emplace_back(GetParam().create(name.c_str()));
        ASSERT_NE(handles.back(), nullptr) << text::ToUtf8(name);
        EXPECT_EQ(GetLastError(), ERROR_SUCCESS) << "distinct names are distinct objects";
    }
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
        ++files;
        EXPECT_TRUE(entry.is_regular_file());
        EXPECT_EQ(entry.path().filename().string().find_first_not_of(
                      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-%"),
                  std::string::npos)
            << entry.path();
    }
    EXPECT_EQ(files, std::size(names));

    EXPECT_EQ(GetParam().create(std::u16string(300, u'x').c_str()), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILENAME_EXCED_RANGE);
}

INSTANTIATE_TEST_SUITE_P(
    Names, NamedKind,
    ::testing::Values(KindCase{"Mutex", [](const WCHAR* name) { return CreateMutexW(nullptr, FALSE, name); },
                               [](const WCHAR* name) { return OpenMutexW(MUTEX_ALL_ACCESS, FALSE, name); }},
                      KindCase{"Semaphore",
                               [](const WCHAR* name) { return CreateSemaphoreW(nullptr, 0, 1, name); },
                               [](const WCHAR* name) { return OpenSemaphoreW(SEMAPHORE_ALL_ACCESS, FALSE, name); }},
                      KindCase{"Event", [](const WCHAR* name) { return CreateEventW(nullptr, TRUE, FALSE, name); },
                               {}}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return info.param.label; });

struct FolderCase {
    std::string label;
    std::function<std::filesystem::path(const std::filesystem::path& base)> prepare;
};

void PrintTo(const FolderCase& c, std::ostream* os)
{
    *os << c.label;
}

class UnsafeFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(UnsafeFolder, IsRefused)
{
    TempDir base;
    setenv("KORVANE_RUNTIME_DIR", GetParam().prepare(base.Path()).c_str(), 1);
    EXPECT_EQ(CreateMutexW(nullptr, FALSE, u"Refused"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    unsetenv("KORVANE_RUNTIME_DIR");
}

INSTANTIATE_TEST_SUITE_P(
    Names, UnsafeFolder,
    ::testing::Values(FolderCase{"OpenToOthers",
                                 [](const std::filesystem::path& base) {
                                     chmod(base.c_str(), 0755);
                                     return base;
                                 }},
                      FolderCase{"Link",
                                 [](const std::filesystem::path& base) {
                                     std::filesystem::create_directory(base / "real");
                                     std::filesystem::create_directory_symlink(base / "real", base / "link");
                                     return base / "link";
                                 }}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return info.param.label; });

TEST_F(NamedObjects, MissingFolderIsCreatedPrivate)
{
    const std::filesystem::path folder = Folder() / "runtime";
    setenv("KORVANE_RUNTIME_DIR", folder.c_str(), 1);
    ScopedHandle mutex(CreateMutexW(nullptr, FALSE, u"Fresh"));
    ASSERT_NE(mutex, nullptr);
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

class HolderEnd : public NamedObjects, public ::testing::WithParamInterface<bool> {};

// A holder that is killed, or that ends without releasing, frees the mutex.
TEST_P(HolderEnd, MutexHeldByAnotherProcessIsRefusedUntilTheHolderEnds)
{
    const bool kill = GetParam();
    HelperProcess holder({"hold-mutex", "VantixKor90-Instance"});
    ASSERT_EQ(holder.ReadLine(), "new");
    ASSERT_EQ(holder.ReadLine(), "held");

    ScopedHandle mutex(CreateMutexW(nullptr, TRUE, u"VantixKor90-Instance"));
    ASSERT_NE(mutex, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(WaitForSingleObject(mutex.get(), 100), WAIT_TIMEOUT)
        << "initial ownership of an existing name is not granted";

    if (kill)
        holder.Kill();
    else
        holder.CloseInput();
    holder.Wait();
    EXPECT_EQ(WaitForSingleObject(mutex.get(), 10000), WAIT_OBJECT_0);
    EXPECT_TRUE(ReleaseMutex(mutex.get()));
}

INSTANTIATE_TEST_SUITE_P(Names, HolderEnd, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Killed" : "EndedWithoutRelease";
                         });

TEST_F(NamedObjects, MutexHeldHereIsRefusedToAnotherProcessUntilReleased)
{
    ScopedHandle mutex(CreateMutexW(nullptr, TRUE, u"Shared"));
    ASSERT_NE(mutex, nullptr);
    std::vector<std::string> lines;
    EXPECT_EQ(HelperProcess::Run({"wait-mutex", "Shared", "100"}, &lines), 1);
    EXPECT_EQ(lines, std::vector<std::string>{"existed"});
    ASSERT_TRUE(ReleaseMutex(mutex.get()));
    EXPECT_EQ(HelperProcess::Run({"wait-mutex", "Shared", "10000"}), 0);
}

TEST_F(NamedObjects, MutexAbandonedByAThreadIsFreeForOtherProcessesOnceReleased)
{
    ScopedHandle mutex(CreateMutexW(nullptr, FALSE, u"Shared"));
    std::thread([&] { WaitForSingleObject(mutex.get(), 0); }).join();
    EXPECT_EQ(HelperProcess::Run({"wait-mutex", "Shared", "10000"}), 0)
        << "the ending thread gave the mutex up to other processes";
    EXPECT_EQ(WaitForSingleObject(mutex.get(), 0), WAIT_ABANDONED);
    EXPECT_EQ(HelperProcess::Run({"wait-mutex", "Shared", "100"}), 1);
    ASSERT_TRUE(ReleaseMutex(mutex.get()));
}

// The hand-over between instances: the first instance raises the count, a
// later process takes it and ends without giving it back, and the next later
// process must wait until the first instance raises it again.
TEST_F(NamedObjects, SemaphoreCountIsSharedAndOutlivesTheTaker)
{
    ScopedHandle semaphore(CreateSemaphoreW(nullptr, 0, 1, u"VantixKor90-AllowWrite"));
    ASSERT_NE(semaphore, nullptr);
    EXPECT_EQ(HelperProcess::Run({"take-semaphore", "VantixKor90-AllowWrite", "100"}), 1);

    ASSERT_TRUE(ReleaseSemaphore(semaphore.get(), 1, nullptr));
    EXPECT_EQ(HelperProcess::Run({"take-semaphore", "VantixKor90-AllowWrite", "10000"}), 0);
    EXPECT_EQ(HelperProcess::Run({"take-semaphore", "VantixKor90-AllowWrite", "100"}), 1)
        << "the ended taker did not give its count back";
    EXPECT_EQ(WaitForSingleObject(semaphore.get(), 0), WAIT_TIMEOUT);

    std::vector<std::string> lines;
    EXPECT_EQ(HelperProcess::Run({"release-semaphore", "VantixKor90-AllowWrite"}, &lines), 0);
    EXPECT_EQ(lines, std::vector<std::string>{"previous 0"});
    lines.clear();
    EXPECT_EQ(HelperProcess::Run({"release-semaphore", "VantixKor90-AllowWrite"}, &lines), 4);
    EXPECT_EQ(lines, std::vector<std::string>{"error 298"});
    EXPECT_EQ(WaitForSingleObject(semaphore.get(), 0), WAIT_OBJECT_0);
}

TEST_F(NamedObjects, WaiterInAnotherProcessTakesTheCountReleasedWhileItWaits)
{
    ScopedHandle semaphore(CreateSemaphoreW(nullptr, 0, 1, u"AllowWrite"));
    HelperProcess taker({"take-semaphore", "AllowWrite", "20000"});
    ASSERT_EQ(taker.ReadLine(), "waiting");
    ASSERT_TRUE(ReleaseSemaphore(semaphore.get(), 1, nullptr));
    EXPECT_EQ(taker.Wait(), 0);
    EXPECT_EQ(WaitForSingleObject(semaphore.get(), 0), WAIT_TIMEOUT);
}

TEST_F(NamedObjects, ExistingSemaphoreKeepsItsOwnCountAndMaximum)
{
    ScopedHandle first(CreateSemaphoreW(nullptr, 0, 1, u"Counts"));
    ScopedHandle second(CreateSemaphoreW(nullptr, 5, 10, u"Counts"));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(WaitForSingleObject(second.get(), 0), WAIT_TIMEOUT);
    LONG previous = -1;
    ASSERT_TRUE(ReleaseSemaphore(second.get(), 1, &previous));
    EXPECT_EQ(previous, 0);
    EXPECT_FALSE(ReleaseSemaphore(first.get(), 1, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_TOO_MANY_POSTS);
    EXPECT_EQ(WaitForSingleObject(first.get(), 0), WAIT_OBJECT_0);
}

TEST_F(NamedObjects, EventSetByAnotherProcessReleasesOneWaiterHere)
{
    ScopedHandle event(CreateEventW(nullptr, FALSE, FALSE, u"VantixBurnBasketWizard"));
    ASSERT_NE(event, nullptr);
    std::vector<std::string> lines;
    EXPECT_EQ(HelperProcess::Run({"set-event", "VantixBurnBasketWizard"}, &lines), 0);
    EXPECT_EQ(lines, std::vector<std::string>{"existed"});
    EXPECT_EQ(WaitForSingleObject(event.get(), 10000), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(event.get(), 0), WAIT_TIMEOUT) << "the auto-reset signal was consumed";
}

TEST_F(NamedObjects, WaitForAllGivesBackSharedStateItCouldNotUse)
{
    ScopedHandle semaphore(CreateSemaphoreW(nullptr, 1, 1, u"Count"));
    ScopedHandle event(CreateEventW(nullptr, FALSE, TRUE, u"Signal"));
    ScopedHandle missing(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    const HANDLE handles[] = {semaphore.get(), event.get(), missing.get()};
    EXPECT_EQ(WaitForMultipleObjects(3, handles, TRUE, 0), WAIT_TIMEOUT);
    EXPECT_EQ(HelperProcess::Run({"take-semaphore", "Count", "0"}), 0) << "the count was given back";
    EXPECT_EQ(WaitForSingleObject(event.get(), 0), WAIT_OBJECT_0) << "the signal was given back";
}

TEST_F(NamedObjects, OpeningANameThatNoProcessHasOpenFails)
{
    std::vector<std::string> lines;
    EXPECT_EQ(HelperProcess::Run({"take-semaphore", "Nobody", "0"}, &lines), 3);
    EXPECT_EQ(lines, std::vector<std::string>{"missing 2"});
    EXPECT_EQ(OpenMutexW(MUTEX_ALL_ACCESS, FALSE, u"Nobody"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

} // namespace
