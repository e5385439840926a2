#include "platform/fs/TempFiles.h"

#include "platform/fs/PrivateTempFolder.h"
#include "platform/fs/tests/FsTestSupport.h"

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using fstest::ModeOf;
using fstest::TempFolder;
using fstest::Wide;
namespace stdfs = fstest::stdfs;

std::u16string TempPath()
{
    WCHAR buffer[MAX_PATH];
    const DWORD length = GetTempPathW(MAX_PATH, buffer);
    return length > 0 && length < MAX_PATH ? std::u16string(buffer, length) : std::u16string();
}

TEST(FsTempPath, IsOurOwnPrivateFolder)
{
    const std::u16string path = TempPath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), u'/');
    struct stat st {};
    ASSERT_EQ(::lstat(text::ToUtf8(path).c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(st.st_uid, ::geteuid());

    WCHAR tiny[2];
    EXPECT_EQ(GetTempPathW(2, tiny), path.size() + 1);
}

TEST(FsTempFileName, CreatesUnpredictableEmptyPrivateFiles)
{
    TempFolder folder;
    std::set<std::u16string> names;
    for (int i = 0; i < 50; ++i) {
        WCHAR name[MAX_PATH];
        const UINT number = GetTempFileNameW(Wide(folder.Path()).c_str(), u"QELIGNORED", 0, name);
        ASSERT_NE(number, 0u);
        const std::u16string path = name;
        names.insert(path);
        const std::string native = text::ToUtf8(path);
        EXPECT_EQ(stdfs::path(native).parent_path(), folder.Path());
        const std::string file = stdfs::path(native).filename().string();
        EXPECT_EQ(file.substr(0, 3), "QEL");
        EXPECT_EQ(file.substr(file.size() - 4), ".tmp");
        EXPECT_EQ(stdfs::file_size(native), 0u);
        EXPECT_EQ(ModeOf(native), 0600u);
    }
    EXPECT_EQ(names.size(), 50u);
}

TEST(FsTempFileName, GivenNumberOnlyFormsTheName)
{
    TempFolder folder;
    WCHAR name[MAX_PATH];
    EXPECT_EQ(GetTempFileNameW(Wide(folder.Path()).c_str(), u"QEL", 0x1A, name), 0x1Au);
    EXPECT_EQ(std::u16string(name), Wide(folder / "QEL1A.tmp"));
    EXPECT_TRUE(stdfs::is_empty(folder.Path()));
}

TEST(FsTempFileName, RefusesNamesOutsideTheFolderAndMissingFolders)
{
    TempFolder folder;
    WCHAR name[MAX_PATH];
    EXPECT_EQ(GetTempFileNameW(Wide(folder.Path()).c_str(), u"../x", 0, name), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
    EXPECT_EQ(GetTempFileNameW(Wide(folder / "missing").c_str(), u"qel", 0, name), 0u);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_TRUE(stdfs::is_empty(folder.Path()));
    EXPECT_TRUE(fs::MakeTempFile(u"../escape", u".wav").empty());
    EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
}

TEST(FsMakeTempFile, ThreadsGetDistinctFilesInThePrivateFolder)
{
    constexpr int kThreads = 8;
    constexpr int kEach = 25;
    std::mutex mutex;
    std::vector<std::u16string> made;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kEach; ++i) {
                std::u16string path = fs::MakeTempFile(u"Audio", u".wav");
                const std::lock_guard lock(mutex);
                made.push_back(std::move(path));
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    const std::u16string folder = TempPath();
    std::set<std::u16string> distinct(made.begin(), made.end());
    EXPECT_EQ(distinct.size(), made.size());
    for (const std::u16string& path : made) {
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(path.substr(0, folder.size()), folder);
        EXPECT_EQ(path.substr(folder.size(), 5), u"Audio");
        EXPECT_EQ(path.substr(path.size() - 4), u".wav");
        EXPECT_EQ(ModeOf(text::ToUtf8(path)), 0600u);
        stdfs::remove(text::ToUtf8(path));
    }
}

enum class Squat { Nothing, OursAlready, WideOpen, Link, ForeignOwner, PlainFile };

TEST(FsPrivateTempFolder, UsesOnlyAFolderThatIsOursAlone)
{
    const std::string name = "korvane-" + std::to_string(::geteuid());
    const Squat cases[] = {Squat::Nothing, Squat::OursAlready, Squat::WideOpen, Squat::Link, Squat::ForeignOwner,
                           Squat::PlainFile};
    for (const Squat squat : cases) {
        SCOPED_TRACE(static_cast<int>(squat));
        if (squat == Squat::ForeignOwner && ::geteuid() != 0)
            continue; // only root can give a folder away
        TempFolder base;
        const auto stem = base / name;
        const auto elsewhere = base / "elsewhere";
        stdfs::create_directory(elsewhere);
        ::chmod(elsewhere.c_str(), 0700);
        switch (squat) {
        case Squat::Nothing: break;
        case Squat::OursAlready: ::mkdir(stem.c_str(), 0700); break;
        case Squat::WideOpen: ::mkdir(stem.c_str(), 0777); ::chmod(stem.c_str(), 0777); break;
        case Squat::Link: stdfs::create_directory_symlink(elsewhere, stem); break;
        case Squat::ForeignOwner: ::mkdir(stem.c_str(), 0700); ASSERT_EQ(::chown(stem.c_str(), 65534, 65534), 0); break;
        case Squat::PlainFile: fstest::WriteText(stem, "x"); break;
        }
        const std::string prepared = fs::PreparePrivateTempFolder(base.Path().string());
        ASSERT_FALSE(prepared.empty());
        const bool usable = squat == Squat::Nothing || squat == Squat::OursAlready;
        EXPECT_EQ(prepared == stem.string(), usable);
        EXPECT_EQ(stdfs::path(prepared).parent_path(), base.Path());
        struct stat st {};
        ASSERT_EQ(::lstat(prepared.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, 0700u);
        EXPECT_EQ(st.st_uid, ::geteuid());
        EXPECT_TRUE(stdfs::is_empty(elsewhere));
    }
}

} // namespace
