#include "platform/fs/FileOperations.h"

#include "platform/fs/FileHandle.h"
#include "platform/fs/tests/FsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

using fstest::ModeOf;
using fstest::ReadText;
using fstest::ScopedHandle;
using fstest::TempFolder;
using fstest::Wide;
using fstest::WriteText;
namespace stdfs = fstest::stdfs;

ScopedHandle OpenShared(const stdfs::path& path, DWORD share)
{
    return ScopedHandle(
        CreateFileW(Wide(path).c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

std::vector<std::string> Listing(const stdfs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : stdfs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FsFolders, CreateAndRemoveReportWhyTheyFail)
{
    TempFolder folder;
    const auto made = folder / "made";
    ASSERT_TRUE(CreateDirectoryW(Wide(made).c_str(), nullptr));
    EXPECT_TRUE(stdfs::is_directory(made));
    EXPECT_FALSE(CreateDirectoryW(Wide(made).c_str(), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_FALSE(CreateDirectoryW(Wide(folder / "no" / "parent").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

    WriteText(made / "inside.txt", "x");
    EXPECT_FALSE(RemoveDirectoryW(Wide(made).c_str()));
    EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);
    EXPECT_FALSE(RemoveDirectoryW(Wide(made / "inside.txt").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_DIRECTORY);
    stdfs::remove(made / "inside.txt");
    EXPECT_TRUE(RemoveDirectoryW(Wide(made).c_str()));
    EXPECT_FALSE(stdfs::exists(made));
}

TEST(FsDeleteFile, RefusesWhatMustNotGoAndKeepsIt)
{
    TempFolder folder;
    WriteText(folder / "locked.jpg", "x");
    ::chmod((folder / "locked.jpg").c_str(), 0444);
    WriteText(folder / "open.jpg", "x");
    stdfs::create_directory(folder / "folder");
    ScopedHandle holder = OpenShared(folder / "open.jpg", FILE_SHARE_READ | FILE_SHARE_WRITE);

    struct Case {
        const char* name;
        DWORD error;
    };
    const Case cases[] = {
        {"locked.jpg", ERROR_ACCESS_DENIED},
        {"open.jpg", ERROR_SHARING_VIOLATION},
        {"folder", ERROR_ACCESS_DENIED},
        {"missing.jpg", ERROR_FILE_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(DeleteFileW(Wide(folder / c.name).c_str()));
        EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_EQ(Listing(folder.Path()), (std::vector<std::string>{"folder", "locked.jpg", "open.jpg"}));

    holder.reset();
    EXPECT_TRUE(DeleteFileW(Wide(folder / "open.jpg").c_str()));
    EXPECT_FALSE(stdfs::exists(folder / "open.jpg"));
}

TEST(FsDeleteFile, OpenThatSharesDeletingAllowsItAndLinksGoAlone)
{
    TempFolder folder;
    WriteText(folder / "shared.jpg", "x");
    ScopedHandle holder = OpenShared(folder / "shared.jpg", FILE_SHARE_READ | FILE_SHARE_DELETE);
    EXPECT_TRUE(DeleteFileW(Wide(folder / "shared.jpg").c_str()));

    WriteText(folder / "target.jpg", "t");
    stdfs::create_symlink(folder / "target.jpg", folder / "link.jpg");
    EXPECT_TRUE(DeleteFileW(Wide(folder / "link.jpg").c_str()));
    EXPECT_EQ(ReadText(folder / "target.jpg"), "t");
}

enum class Target { None, File, ReadOnlyFile, Folder, OpenFile };

struct MoveCase {
    const char* what;
    Target target;
    DWORD flags;
    std::optional<DWORD> sourceShare; // the source is held open with this sharing
    DWORD error;                      // ERROR_SUCCESS: the move happens
};

const MoveCase kMoveCases[] = {
    {"to a free name", Target::None, 0, std::nullopt, ERROR_SUCCESS},
    {"onto a file without replacing", Target::File, 0, std::nullopt, ERROR_ALREADY_EXISTS},
    {"onto a file, replacing", Target::File, MOVEFILE_REPLACE_EXISTING, std::nullopt, ERROR_SUCCESS},
    {"onto a read-only file", Target::ReadOnlyFile, MOVEFILE_REPLACE_EXISTING, std::nullopt, ERROR_ACCESS_DENIED},
    {"onto a folder", Target::Folder, MOVEFILE_REPLACE_EXISTING, std::nullopt, ERROR_ACCESS_DENIED},
    {"onto a file held open", Target::OpenFile, MOVEFILE_REPLACE_EXISTING, std::nullopt, ERROR_SHARING_VIOLATION},
    {"while the source is held open", Target::None, 0, FILE_SHARE_READ, ERROR_SHARING_VIOLATION},
    {"while the source is open sharing deletion", Target::None, 0, FILE_SHARE_READ | FILE_SHARE_DELETE,
     ERROR_SUCCESS},
    {"with an unknown flag", Target::None, 0x4, std::nullopt, ERROR_INVALID_PARAMETER},
};

TEST(FsMoveFile, ReplacesOnlyWhatItMay)
{
    for (const MoveCase& c : kMoveCases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const auto source = folder / "source.jpg";
        const auto target = folder / "target.jpg";
        WriteText(source, "new");
        ScopedHandle targetHolder(INVALID_HANDLE_VALUE);
        if (c.target == Target::Folder)
            stdfs::create_directory(target);
        else if (c.target != Target::None)
            WriteText(target, "old");
        if (c.target == Target::ReadOnlyFile)
            ::chmod(target.c_str(), 0444);
        if (c.target == Target::OpenFile)
            targetHolder = OpenShared(target, FILE_SHARE_READ);
        ScopedHandle sourceHolder(c.sourceShare ? OpenShared(source, *c.sourceShare).release() : INVALID_HANDLE_VALUE);

        const BOOL moved = MoveFileExW(Wide(source).c_str(), Wide(target).c_str(), c.flags);
        EXPECT_EQ(moved != FALSE, c.error == ERROR_SUCCESS);
        if (c.error != ERROR_SUCCESS) {
            EXPECT_EQ(GetLastError(), c.error);
            EXPECT_EQ(ReadText(source), "new");
            if (c.target != Target::None && c.target != Target::Folder) {
                EXPECT_EQ(ReadText(target), "old");
            }
        } else {
            EXPECT_FALSE(stdfs::exists(source));
            EXPECT_EQ(ReadText(target), "new");
        }
    }
}

TEST(FsMoveFile, SecondLinkOfTheSameFileIsReplacedByRemovingTheFirst)
{
    TempFolder folder;
    WriteText(folder / "a.jpg", "same");
    stdfs::create_hard_link(folder / "a.jpg", folder / "b.jpg");
    ASSERT_TRUE(MoveFileExW(Wide(folder / "a.jpg").c_str(), Wide(folder / "b.jpg").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(Listing(folder.Path()), std::vector<std::string>{"b.jpg"});
}

// A folder on another file system than the test's temporary folder, or none.
std::optional<stdfs::path> OtherFileSystem(const stdfs::path& here)
{
    struct stat local {};
    struct stat shm {};
    if (::stat(here.c_str(), &local) != 0 || ::stat("/dev/shm", &shm) != 0 || local.st_dev == shm.st_dev ||
        ::access("/dev/shm", W_OK) != 0)
        return std::nullopt;
    return stdfs::path("/dev/shm");
}

TEST(FsMoveFile, CrossesFileSystemsOnlyByCopyWhenAllowed)
{
    TempFolder folder;
    const auto other = OtherFileSystem(folder.Path());
    if (!other)
        GTEST_SKIP() << "no second file system to move to";
    std::string pattern = (*other / "korvane-fs-move-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const stdfs::path away = pattern;

    const auto source = folder / "photo.jpg";
    WriteText(source, "pixels");
    ::chmod(source.c_str(), 0444);
    const timespec times[2] = {{1500000000, 0}, {1600000000, 0}};
    ::utimensat(AT_FDCWD, source.c_str(), times, 0);

    EXPECT_FALSE(MoveFileExW(Wide(source).c_str(), Wide(away / "photo.jpg").c_str(), 0));
    EXPECT_EQ(GetLastError(), ERROR_NOT_SAME_DEVICE);
    EXPECT_TRUE(stdfs::exists(source));

    ASSERT_TRUE(MoveFileW(Wide(source).c_str(), Wide(away / "photo.jpg").c_str()));
    EXPECT_FALSE(stdfs::exists(source));
    EXPECT_EQ(ReadText(away / "photo.jpg"), "pixels");
    EXPECT_EQ(ModeOf(away / "photo.jpg"), 0444u);
    struct stat st {};
    ::stat((away / "photo.jpg").c_str(), &st);
    EXPECT_EQ(st.st_mtim.tv_sec, 1600000000);
    EXPECT_EQ(Listing(away), std::vector<std::string>{"photo.jpg"});

    stdfs::create_directory(folder / "album");
    EXPECT_FALSE(MoveFileW(Wide(folder / "album").c_str(), Wide(away / "album").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_NOT_SAME_DEVICE);
    stdfs::remove_all(away);
}

TEST(FsCopyFile, CopiesContentsPermissionsAndTimes)
{
    TempFolder folder;
    const auto source = folder / "source.jpg";
    WriteText(source, "picture data");
    ::chmod(source.c_str(), 0444);
    const timespec times[2] = {{1500000000, 0}, {1600000000, 700}};
    ::utimensat(AT_FDCWD, source.c_str(), times, 0);

    ASSERT_TRUE(CopyFileW(Wide(source).c_str(), Wide(folder / "copy.jpg").c_str(), TRUE));
    EXPECT_EQ(ReadText(folder / "copy.jpg"), "picture data");
    EXPECT_EQ(ModeOf(folder / "copy.jpg"), 0444u);
    struct stat st {};
    ::stat((folder / "copy.jpg").c_str(), &st);
    EXPECT_EQ(st.st_mtim.tv_sec, 1600000000);
    EXPECT_EQ(st.st_mtim.tv_nsec, 700);
    EXPECT_EQ(Listing(folder.Path()), (std::vector<std::string>{"copy.jpg", "source.jpg"}));
}

TEST(FsCopyFile, ExistingTargetsAreReplacedOnlyWhenAllowed)
{
    TempFolder folder;
    const auto source = folder / "source.jpg";
    WriteText(source, "new");
    struct Case {
        const char* what;
        BOOL failIfExists;
        mode_t targetMode;
        bool targetHeld;
        DWORD error;
    };
    const Case cases[] = {
        {"fail if it exists", TRUE, 0644, false, ERROR_FILE_EXISTS},
        {"read-only target", FALSE, 0444, false, ERROR_ACCESS_DENIED},
        {"target open without write sharing", FALSE, 0644, true, ERROR_SHARING_VIOLATION},
        {"plain target", FALSE, 0644, false, ERROR_SUCCESS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto target = folder / "target.jpg";
        stdfs::remove(target);
        WriteText(target, "old");
        ::chmod(target.c_str(), c.targetMode);
        ScopedHandle holder(c.targetHeld ? OpenShared(target, FILE_SHARE_READ).release() : INVALID_HANDLE_VALUE);
        const BOOL copied = CopyFileW(Wide(source).c_str(), Wide(target).c_str(), c.failIfExists);
        EXPECT_EQ(copied != FALSE, c.error == ERROR_SUCCESS);
        if (!copied) {
            EXPECT_EQ(GetLastError(), c.error);
        }
        EXPECT_EQ(ReadText(target), copied ? "new" : "old");
        EXPECT_EQ(Listing(folder.Path()), (std::vector<std::string>{"source.jpg", "target.jpg"}));
    }
    EXPECT_FALSE(CopyFileW(Wide(folder / "missing.jpg").c_str(), Wide(folder / "x.jpg").c_str(), FALSE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST(FsFullPath, ResolvesDotsAgainstTheCurrentFolder)
{
    const std::u16string cwd = Wide(stdfs::current_path());
    struct Case {
        std::u16string in;
        std::u16string out;
        std::u16string filePart; // empty: none
    };
    const Case cases[] = {
        {u"a/../b/./c.jpg", cwd + u"/b/c.jpg", u"c.jpg"},
        {u"/x//y/", u"/x/y/", u""},
        {u"/x/y", u"/x/y", u"y"},
        {u"/..", u"/", u""},
        {u"/a/b/../../..", u"/", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text::ToUtf8(c.in));
        WCHAR buffer[512];
        LPWSTR filePart = buffer;
        const DWORD length = GetFullPathNameW(c.in.c_str(), 512, buffer, &filePart);
        ASSERT_EQ(length, c.out.size());
        EXPECT_EQ(std::u16string(buffer), c.out);
        EXPECT_EQ(filePart ? std::u16string(filePart) : std::u16string(), c.filePart);
    }
    WCHAR small[4] = {u'!', u'!', u'!', u'!'};
    EXPECT_EQ(GetFullPathNameW(u"/abcd", 4, small, nullptr), 6u);
    EXPECT_EQ(small[0], u'!');
}

} // namespace
