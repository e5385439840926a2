#include "platform/fs/ChangeNotification.h"

#include "platform/fs/tests/FsTestSupport.h"
#include "platform/sync/Event.h"
#include "platform/sync/Wait.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

// Found by the test framework next to the record type, for readable failures.
void PrintTo(const FileNotifyRecord& record, std::ostream* out)
{
    *out << record.Action << ":" << text::ToUtf8(record.FileName);
}

namespace {

using fstest::ScopedHandle;
using fstest::TempFolder;
using fstest::Wide;
using fstest::WriteText;
namespace stdfs = fstest::stdfs;

using Records = std::vector<FileNotifyRecord>;

// Generous upper bound for a change to arrive; a passing test never waits it out.
constexpr DWORD kArrival = 10000;

constexpr DWORD kNames = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME;
constexpr DWORD kEverything = kNames | FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SIZE |
                              FILE_NOTIFY_CHANGE_LAST_WRITE;

ScopedHandle Watch(const stdfs::path& folder, bool subtree, DWORD filter)
{
    return ScopedHandle(FindFirstChangeNotificationW(Wide(folder).c_str(), subtree, filter));
}

Records Changes(const ScopedHandle& watch)
{
    Records records;
    EXPECT_TRUE(ReadDirectoryChangesW(watch.get(), records, kArrival));
    return records;
}

// The process's inotify instances, as the kernel lists them, with the number
// of watches each holds.
std::vector<int> InotifyInstances()
{
    std::vector<int> watches;
    for (const auto& entry : stdfs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (stdfs::read_symlink(entry.path(), error) != "anon_inode:inotify")
            continue;
        std::ifstream info("/proc/self/fdinfo/" + entry.path().filename().string());
        int count = 0;
        for (std::string line; std::getline(info, line);)
            count += line.rfind("inotify wd:", 0) == 0;
        watches.push_back(count);
    }
    return watches;
}

TEST(FsChangeNotification, CreateRenameAndDeleteAreReportedInOrder)
{
    TempFolder folder;
    ScopedHandle watch = Watch(folder.Path(), false, kNames);
    ASSERT_NE(watch.get(), INVALID_HANDLE_VALUE);

    WriteText(folder / "a.jpg", "x");
    EXPECT_EQ(Changes(watch), (Records{{FILE_ACTION_ADDED, u"a.jpg"}}));
    stdfs::rename(folder / "a.jpg", folder / "b.jpg");
    EXPECT_EQ(Changes(watch), (Records{{FILE_ACTION_RENAMED_OLD_NAME, u"a.jpg"}, {FILE_ACTION_RENAMED_NEW_NAME, u"b.jpg"}}));
    stdfs::remove(folder / "b.jpg");
    EXPECT_EQ(Changes(watch), (Records{{FILE_ACTION_REMOVED, u"b.jpg"}}));
}

TEST(FsChangeNotification, HandleIsSignalledUntilRearmed)
{
    TempFolder folder;
    ScopedHandle watch = Watch(folder.Path(), false, kEverything);
    ASSERT_NE(watch.get(), INVALID_HANDLE_VALUE);
    ScopedHandle stop(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const HANDLE both[] = {stop.get(), watch.get()};
    EXPECT_EQ(WaitForSingleObject(watch.get(), 0), WAIT_TIMEOUT);

    WriteText(folder / "new.jpg", "x");
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, kArrival), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(WaitForSingleObject(watch.get(), 0), WAIT_OBJECT_0); // waiting does not consume the change
    ASSERT_TRUE(FindNextChangeNotification(watch.get()));
    EXPECT_EQ(WaitForSingleObject(watch.get(), 0), WAIT_TIMEOUT);

    std::ofstream(folder / "new.jpg", std::ios::app) << "more";
    EXPECT_EQ(WaitForSingleObject(watch.get(), kArrival), WAIT_OBJECT_0);
    EXPECT_TRUE(FindCloseChangeNotification(watch.release()));
}

TEST(FsChangeNotification, FilterDecidesWhatIsReported)
{
    TempFolder folder;
    WriteText(folder / "photo.jpg", "x");
    ScopedHandle names = Watch(folder.Path(), false, FILE_NOTIFY_CHANGE_FILE_NAME);
    ScopedHandle writes = Watch(folder.Path(), false, FILE_NOTIFY_CHANGE_LAST_WRITE);
    std::ofstream(folder / "photo.jpg", std::ios::app) << "more";
    stdfs::create_directory(folder / "album");
    WriteText(folder / "last.jpg", "x");
    EXPECT_EQ(Changes(names), (Records{{FILE_ACTION_ADDED, u"last.jpg"}}));
    const Records written = Changes(writes);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.front(), (FileNotifyRecord{FILE_ACTION_MODIFIED, u"photo.jpg"}));
    for (const FileNotifyRecord& record : written)
        EXPECT_EQ(record.Action, FILE_ACTION_MODIFIED);
}

TEST(FsChangeNotification, SubtreeFollowsNewAndRenamedFolders)
{
    TempFolder folder;
    ScopedHandle watch = Watch(folder.Path(), true, kNames);
    ASSERT_NE(watch.get(), INVALID_HANDLE_VALUE);

    stdfs::create_directory(folder / "sub");
    EXPECT_EQ(Changes(watch), (Records{{FILE_ACTION_ADDED, u"sub"}}));
    WriteText(folder / "sub" / "x.jpg", "x");
    EXPECT_EQ(Changes(watch), (Records{{FILE_ACTION_ADDED, u"sub/x.jpg"}}));
    stdfs::rename(folder / "sub", folder / "renamed");
    EXPECT_EQ(Changes(watch), (Records{{FILE_ACTION_RENAMED_OLD_NAME, u"sub"}, {FILE_ACTION_RENAMED_NEW_NAME, u"renamed"}}));
    WriteText(folder / "renamed" / "y.jpg", "y");
    EXPECT_EQ(Changes(watch), (Records{{FILE_ACTION_ADDED, u"renamed/y.jpg"}}));
}

TEST(FsChangeNotification, MovesAcrossTheWatchedTreeAreAdditionsAndRemovals)
{
    TempFolder outside;
    TempFolder folder;
    stdfs::create_directory(folder / "watched");
    ScopedHandle watch = Watch(folder / "watched", true, kNames);
    ASSERT_NE(watch.get(), INVALID_HANDLE_VALUE);

    WriteText(outside / "in.jpg", "x");
    stdfs::rename(outside / "in.jpg", folder / "watched" / "in.jpg");
    EXPECT_EQ(Changes(watch), (Records{{FILE_ACTION_ADDED, u"in.jpg"}}));
    stdfs::rename(folder / "watched" / "in.jpg", outside / "out.jpg");
    EXPECT_EQ(Changes(watch), (Records{{FILE_ACTION_REMOVED, u"in.jpg"}}));
}

TEST(FsChangeNotification, ChangesBelowAreIgnoredWithoutTheSubtree)
{
    TempFolder folder;
    stdfs::create_directory(folder / "sub");
    ScopedHandle watch = Watch(folder.Path(), false, kNames);
    WriteText(folder / "sub" / "deep.jpg", "x");
    WriteText(folder / "top.jpg", "x");
    EXPECT_EQ(Changes(watch), (Records{{FILE_ACTION_ADDED, u"top.jpg"}}));
}

TEST(FsChangeNotification, DeletedWatchedFolderSignalsTheHandle)
{
    TempFolder folder;
    stdfs::create_directory(folder / "gone");
    ScopedHandle watch = Watch(folder / "gone", false, kNames);
    ASSERT_NE(watch.get(), INVALID_HANDLE_VALUE);
    stdfs::remove(folder / "gone");
    EXPECT_EQ(WaitForSingleObject(watch.get(), kArrival), WAIT_OBJECT_0);
}

TEST(FsChangeNotification, ManyWatchersShareOneInstance)
{
    // Far more watchers than the per-user limit on inotify instances allows.
    constexpr int kWatchers = 500;
    TempFolder folder;
    std::vector<ScopedHandle> watches;
    for (int i = 0; i < kWatchers; ++i) {
        stdfs::create_directory(folder / std::to_string(i));
        watches.push_back(Watch(folder / std::to_string(i), false, kNames));
        ASSERT_NE(watches.back().get(), INVALID_HANDLE_VALUE) << i;
    }
    const std::vector<int> before = InotifyInstances();
    ASSERT_EQ(before.size(), 1u);
    EXPECT_GE(before.front(), kWatchers);

    for (const int i : {0, 137, 498, 499})
        WriteText(folder / std::to_string(i) / "new.jpg", "x");
    for (const int i : {0, 137, 498, 499})
        EXPECT_EQ(Changes(watches[i]), (Records{{FILE_ACTION_ADDED, u"new.jpg"}})) << i;
    Records quiet;
    EXPECT_TRUE(ReadDirectoryChangesW(watches[1].get(), quiet, 0));
    EXPECT_TRUE(quiet.empty());

    watches.resize(kWatchers / 2);
    EXPECT_EQ(InotifyInstances().front(), before.front() - kWatchers / 2);
}

TEST(FsChangeNotification, ClosingOneOfTwoWatchersOfAFolderKeepsTheOther)
{
    TempFolder folder;
    ScopedHandle kept = Watch(folder.Path(), true, kNames);
    ScopedHandle closed = Watch(folder.Path(), false, FILE_NOTIFY_CHANGE_LAST_WRITE);
    ASSERT_NE(closed.get(), INVALID_HANDLE_VALUE);
    const int watched = InotifyInstances().front();
    EXPECT_TRUE(FindCloseChangeNotification(closed.release()));
    EXPECT_EQ(InotifyInstances().front(), watched); // the kept watcher still needs the folder's watch

    WriteText(folder / "a.jpg", "x");
    EXPECT_EQ(Changes(kept), (Records{{FILE_ACTION_ADDED, u"a.jpg"}}));
    kept.reset();
    EXPECT_EQ(InotifyInstances().front(), watched - 1);
}

TEST(FsChangeNotification, RefusesWhatCannotBeWatched)
{
    TempFolder folder;
    WriteText(folder / "file.jpg", "x");
    struct Case {
        std::u16string path;
        DWORD filter;
        DWORD error;
    };
    const Case cases[] = {
        {Wide(folder / "missing"), kNames, ERROR_FILE_NOT_FOUND},
        {Wide(folder / "missing" / "deeper"), kNames, ERROR_PATH_NOT_FOUND},
        {Wide(folder / "file.jpg"), kNames, ERROR_DIRECTORY},
        {Wide(folder.Path()), 0, ERROR_INVALID_PARAMETER},
        {Wide(folder.Path()), 0x200, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text::ToUtf8(c.path));
        EXPECT_EQ(FindFirstChangeNotificationW(c.path.c_str(), FALSE, c.filter), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), c.error);
    }
    Records records;
    EXPECT_FALSE(ReadDirectoryChangesW(nullptr, records, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

} // namespace
