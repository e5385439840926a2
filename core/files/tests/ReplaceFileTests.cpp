#include "core/files/ReplaceFileSafely.h"

#include "TempFolder.h"
#include "platform/sync/LastError.h"

#include <atomic>
#include <sys/stat.h>
#include <thread>

namespace {

using ReplaceFile = TempFolderTest;

bool NoBackupLeft(const std::filesystem::path& folder)
{
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().find(".bak") != std::string::npos ||
            entry.path().filename().string().rfind("qel", 0) == 0)
            return false;
    return true;
}

TEST_F(ReplaceFile, AbsentTargetIsAPlainMove)
{
    Write(Path("new.tmp"), "new");
    ASSERT_TRUE(ReplaceFileSafely(WidePath("photo.jpg").c_str(), WidePath("new.tmp").c_str()));
    EXPECT_EQ(Read(Path("photo.jpg")), "new");
    EXPECT_FALSE(std::filesystem::exists(Path("new.tmp")));
    EXPECT_TRUE(NoBackupLeft(Root()));
}

TEST_F(ReplaceFile, ExistingTargetIsReplacedAndLeftOversAreUntouched)
{
    Write(Path("photo.jpg"), "old");
    Write(Path("photo.jpg.bak"), "left over");
    Write(Path("new.tmp"), "new");
    ASSERT_TRUE(ReplaceFileSafely(WidePath("photo.jpg").c_str(), WidePath("new.tmp").c_str()));
    EXPECT_EQ(Read(Path("photo.jpg")), "new");
    EXPECT_EQ(Read(Path("photo.jpg.bak")), "left over");
    EXPECT_FALSE(std::filesystem::exists(Path("photo.jpg.bak1")));
    EXPECT_FALSE(std::filesystem::exists(Path("new.tmp")));
}

TEST_F(ReplaceFile, ReadOnlyTargetTakesTheSourcesAttributes)
{
    Write(Path("photo.jpg"), "old");
    Write(Path("new.tmp"), "new");
    ::chmod(Path("photo.jpg").c_str(), 0444);
    ::chmod(Path("new.tmp").c_str(), 0640);
    ASSERT_TRUE(ReplaceFileSafely(WidePath("photo.jpg").c_str(), WidePath("new.tmp").c_str()));
    EXPECT_EQ(Read(Path("photo.jpg")), "new");
    struct stat st {};
    ASSERT_EQ(::stat(Path("photo.jpg").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(ReplaceFile, MissingSourceLeavesTargetAsItWas)
{
    Write(Path("photo.jpg"), "old");
    ::chmod(Path("photo.jpg").c_str(), 0444);
    EXPECT_FALSE(ReplaceFileSafely(WidePath("photo.jpg").c_str(), WidePath("gone.tmp").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(Read(Path("photo.jpg")), "old");
    struct stat st {};
    ASSERT_EQ(::stat(Path("photo.jpg").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    EXPECT_FALSE(ReplaceFileSafely(nullptr, WidePath("gone.tmp").c_str()));
}

TEST_F(ReplaceFile, FolderTargetIsRefusedAndSourceKept)
{
    std::filesystem::create_directory(Path("album"));
    Write(Path("new.tmp"), "new");
    EXPECT_FALSE(ReplaceFileSafely(WidePath("album").c_str(), WidePath("new.tmp").c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(Path("album")));
    EXPECT_EQ(Read(Path("new.tmp")), "new");
}

TEST_F(ReplaceFile, SourceOnAnotherFileSystem)
{
    const std::filesystem::path shm = "/dev/shm";
    struct stat here {};
    struct stat there {};
    if (::stat(shm.c_str(), &there) != 0 || ::stat(Root().c_str(), &here) != 0 || here.st_dev == there.st_dev)
        GTEST_SKIP() << "needs a second file system at /dev/shm";
    const auto source = shm / ("core-files-replace-" + std::to_string(::getpid()));
    Write(source, "from elsewhere");
    Write(Path("photo.jpg"), "old");
    ASSERT_TRUE(ReplaceFileSafely(WidePath("photo.jpg").c_str(), text::ToUtf16(source.string()).c_str()));
    EXPECT_EQ(Read(Path("photo.jpg")), "from elsewhere");
    EXPECT_FALSE(std::filesystem::exists(source));
    EXPECT_TRUE(NoBackupLeft(Root()));
}

// A reader looking at the target while replacements run must always find it,
// with either the old or the new content and never a missing or empty file.
TEST_F(ReplaceFile, TargetNeverGoesMissingWhileReplaced)
{
    Write(Path("photo.jpg"), "version 0");
    std::atomic<bool> done{false};
    std::atomic<int> gaps{0};
    std::thread reader([&] {
        while (!done) {
            const std::string content = Read(Path("photo.jpg"));
            if (content.rfind("version ", 0) != 0)
                ++gaps;
        }
    });
    for (int i = 1; i <= 200; ++i) {
        const std::string name = "new" + std::to_string(i) + ".tmp";
        Write(Path(name), "version " + std::to_string(i));
        ASSERT_TRUE(ReplaceFileSafely(WidePath("photo.jpg").c_str(), WidePath(name).c_str()));
    }
    done = true;
    reader.join();
    EXPECT_EQ(gaps.load(), 0);
    EXPECT_EQ(Read(Path("photo.jpg")), "version 200");
}

} // namespace
