#include "platform/fs/FileAttributes.h"

#include "platform/fs/FileTime.h"
#include "platform/fs/tests/FsTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

using fstest::ModeOf;
using fstest::TempFolder;
using fstest::Wide;
using fstest::WriteText;

TEST(FsFileAttributes, ComeFromTypePermissionsAndName)
{
    TempFolder folder;
    struct Case {
        const char* name;
        bool isFolder;
        mode_t mode;
        DWORD attributes;
    };
    const Case cases[] = {
        {"plain.jpg", false, 0644, FILE_ATTRIBUTE_NORMAL},
        {".hidden.jpg", false, 0644, FILE_ATTRIBUTE_HIDDEN},
        {"locked.jpg", false, 0444, FILE_ATTRIBUTE_READONLY},
        {".locked", false, 0400, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN},
        {"group-writable.jpg", false, 0464, FILE_ATTRIBUTE_NORMAL},
        {"Pictures", true, 0755, FILE_ATTRIBUTE_DIRECTORY},
        {".thumbnails", true, 0755, FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN},
        {"closed-folder", true, 0555, FILE_ATTRIBUTE_DIRECTORY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = folder / c.name;
        if (c.isFolder)
            fstest::stdfs::create_directory(path);
        else
            WriteText(path, "x");
        ::chmod(path.c_str(), c.mode);
        EXPECT_EQ(GetFileAttributesW(Wide(path).c_str()), c.attributes);
        EXPECT_EQ(GetFileAttributesW((Wide(path) + u"/").c_str()) == INVALID_FILE_ATTRIBUTES, !c.isFolder);
    }
}

TEST(FsFileAttributes, MissingEntriesTellFileFromFolder)
{
    TempFolder folder;
    EXPECT_EQ(GetFileAttributesW(Wide(folder / "missing.jpg").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(GetFileAttributesW(Wide(folder / "missing" / "a.jpg").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST(FsFileAttributes, ExtendedDataHoldsSizeAndTimes)
{
    TempFolder folder;
    const auto path = folder / "data.bin";
    WriteText(path, std::string(1234, 'z'));
    const timespec times[2] = {{1500000000, 0}, {1600000000, 500}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    WIN32_FILE_ATTRIBUTE_DATA data;
    ASSERT_TRUE(GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data));
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(data.nFileSizeLow, 1234u);
    EXPECT_EQ(data.nFileSizeHigh, 0u);
    EXPECT_EQ(fs::TimeTFromFileTime(data.ftLastWriteTime), 1600000000);
    EXPECT_EQ(fs::TimeTFromFileTime(data.ftLastAccessTime), 1500000000);
    EXPECT_FALSE(GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(FsFileAttributes, ReadOnlyClearsEveryWriteBitAndClearingRestoresTheOwners)
{
    TempFolder folder;
    const auto path = folder / "photo.jpg";
    WriteText(path, "x");
    ::chmod(path.c_str(), 0664);
    ASSERT_TRUE(SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(ModeOf(path), 0444u);
    EXPECT_EQ(GetFileAttributesW(Wide(path).c_str()), FILE_ATTRIBUTE_READONLY);
    ASSERT_TRUE(SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(ModeOf(path), 0644u);

    const auto sub = folder / "sub";
    fstest::stdfs::create_directory(sub);
    ::chmod(sub.c_str(), 0755);
    ASSERT_TRUE(SetFileAttributesW(Wide(sub).c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(ModeOf(sub), 0755u);
}

TEST(FsFileAttributes, HiddenFollowsTheNameAndCannotBeSet)
{
    TempFolder folder;
    WriteText(folder / "shown.jpg", "x");
    WriteText(folder / ".shy", "x");
    ::chmod((folder / ".shy").c_str(), 0444);

    EXPECT_FALSE(SetFileAttributesW(Wide(folder / "shown.jpg").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
    EXPECT_EQ(ModeOf(folder / "shown.jpg") & 0200, 0200u); // nothing changed
    EXPECT_FALSE(SetFileAttributesW(Wide(folder / ".shy").c_str(), FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);

    // NORMAL alone only makes the file writable.
    ASSERT_TRUE(SetFileAttributesW(Wide(folder / ".shy").c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributesW(Wide(folder / ".shy").c_str()), FILE_ATTRIBUTE_HIDDEN);
    EXPECT_TRUE(SetFileAttributesW(Wide(folder / ".shy").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY));
}

} // namespace

namespace {

TEST(FsFileAttributes, SymbolicLinksAreRecognisedWithoutFollowingThem)
{
    fstest::TempFolder folder;
    std::filesystem::create_directory(folder / "real");
    std::filesystem::create_directory_symlink(folder / "real", folder / "link");
    std::filesystem::create_symlink(folder / "missing", folder / "dangling");
    EXPECT_TRUE(IsSymbolicLinkW(fstest::Wide(folder / "link").c_str()));
    EXPECT_TRUE(IsSymbolicLinkW(fstest::Wide(folder / "dangling").c_str()));
    EXPECT_FALSE(IsSymbolicLinkW(fstest::Wide(folder / "real").c_str()));
    EXPECT_FALSE(IsSymbolicLinkW(fstest::Wide(folder / "absent").c_str()));
    EXPECT_EQ(GetFileAttributesW(fstest::Wide(folder / "link").c_str()), FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace
