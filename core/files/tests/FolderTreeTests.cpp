#include "core/files/CanAllocate.h"
#include "core/files/FileInfo.h"
#include "core/files/FolderTree.h"
#include "core/files/ShellOpen.h"

#include "TempFolder.h"
#include "platform/sync/LastError.h"
#include "platform/ui/dlg/MessageBox.h"
#include "platform/ui/shell/ShellOpen.h"

#include <chrono>
#include <thread>
#include <unistd.h>
#include <vector>

// Huge requests must come back as failures here, not as sanitizer reports.
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1";
}
extern "C" const char* __tsan_default_options()
{
    return "allocator_may_return_null=1";
}

namespace {

class FolderTree : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        ui::SetMessageBoxSink([this](const ui::MessageBoxRequest& r) {
            m_boxes.push_back(r);
            return 1;
        });
    }
    void TearDown() override
    {
        ui::SetMessageBoxSink(nullptr);
        TempFolderTest::TearDown();
    }
    std::vector<ui::MessageBoxRequest> m_boxes;
};

TEST_F(FolderTree, CreatesOnlyTheMissingLevels)
{
    std::filesystem::create_directory(Path("a"));
    Write(Path("a/keep"), "x");
    ASSERT_TRUE(CreateDirectoryTree(WidePath("a/b/c/").c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(Path("a/b/c")));
    EXPECT_EQ(Read(Path("a/keep")), "x");
    EXPECT_TRUE(CreateDirectoryTree(WidePath("a/b/c").c_str())); // all there already

    // Relative to the current folder.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(Root());
    EXPECT_TRUE(CreateDirectoryTreeA("rel/sub"));
    std::filesystem::current_path(previous);
    EXPECT_TRUE(std::filesystem::is_directory(Path("rel/sub")));
}

TEST_F(FolderTree, AFileInTheWayFailsWithItsReason)
{
    Write(Path("file"), "x");
    EXPECT_FALSE(CreateDirectoryTree(WidePath("file").c_str()));
    EXPECT_FALSE(CreateDirectoryTree(WidePath("file/sub").c_str()));
    EXPECT_FALSE(CreateDirectoryTreeWithMessage(WidePath("file/sub").c_str(), true));
    EXPECT_TRUE(m_boxes.empty()); // quiet

    EXPECT_FALSE(CreateDirectoryTreeWithMessage(WidePath("file/sub").c_str(), false));
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].caption, u"New Folder Failed");
    EXPECT_EQ(m_boxes[0].text, FormatErrorText(GetLastError()));
}

TEST_F(FolderTree, ConcurrentCreatorsAllSucceed)
{
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&] {
            if (!CreateDirectoryTree(WidePath("x/y/z/w").c_str()))
                ++failures;
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_TRUE(std::filesystem::is_directory(Path("x/y/z/w")));
}

class StringModule final : public ResourceStrings {
public:
    std::optional<std::u16string> LoadString(UINT id) const override
    {
        if (id == IDS_NEW_FOLDER_FAILED)
            return u"New Folder Failed";
        if (id == IDS_INVALID_FOLDER_NAME)
            return u"The name is invalid.";
        return std::nullopt;
    }
};

TEST_F(FolderTree, FolderErrorMessageNamesInvalidNamesFromTheModule)
{
    const StringModule strings;
    SetLastError(ERROR_INVALID_NAME);
    EXPECT_EQ(ShowFolderErrorMessage(strings, nullptr, IDS_NEW_FOLDER_FAILED), 1);
    Write(Path("file"), "x");
    EXPECT_FALSE(CreateDirectoryTreeOrReport(WidePath("file/sub").c_str(), strings, nullptr));
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[0].text, u"The name is invalid.");
    EXPECT_EQ(m_boxes[1].caption, u"New Folder Failed");
    EXPECT_EQ(m_boxes[1].text, FormatErrorText(GetLastError()));
}

TEST_F(FolderTree, CreateEachFolderOfPathReportsTheLastLevel)
{
    EXPECT_TRUE(CreateEachFolderOfPath(WidePath("p/q/r/").c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(Path("p/q/r")));
    EXPECT_FALSE(CreateEachFolderOfPath(WidePath("p/q/r").c_str()));
}

TEST_F(FolderTree, DeleteDoesNotFollowLinksOutOfTheTree)
{
    std::filesystem::create_directories(Path("outside/deep"));
    Write(Path("outside/deep/precious"), "keep");
    std::filesystem::create_directories(Path("tree/sub"));
    Write(Path("tree/sub/file"), "x");
    std::filesystem::create_directory_symlink(Path("outside"), Path("tree/sub/link"));
    std::filesystem::create_symlink(Path("outside/deep/precious"), Path("tree/filelink"));
    std::filesystem::create_symlink(Path("nowhere"), Path("tree/dangling"));

    EXPECT_TRUE(DeleteFolderTree(WidePath("tree/").c_str()));
    EXPECT_FALSE(std::filesystem::exists(Path("tree")));
    EXPECT_EQ(Read(Path("outside/deep/precious")), "keep");
    EXPECT_TRUE(DeleteFolderTree(WidePath("tree").c_str())); // gone already
}

TEST_F(FolderTree, WritabilityProbeLeavesNothingBehind)
{
    EXPECT_TRUE(IsFolderWritable(text::ToUtf16(Root().string()).c_str()));
    EXPECT_TRUE(std::filesystem::is_empty(Root()));
    EXPECT_FALSE(IsFolderWritable(WidePath("missing").c_str()));
    EXPECT_FALSE(IsFolderWritable(u"/proc")); // a file system that takes no files
    if (::geteuid() != 0) {
        std::filesystem::create_directory(Path("ro"));
        std::filesystem::permissions(Path("ro"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_FALSE(IsFolderWritable(WidePath("ro").c_str()));
        std::filesystem::permissions(Path("ro"), std::filesystem::perms::owner_all);
        EXPECT_TRUE(std::filesystem::is_empty(Path("ro")));
    }
}

TEST_F(FolderTree, DiskAndFileInformation)
{
    ULONGLONG freeBytes = 0;
    ULONGLONG total = 0;
    ASSERT_TRUE(GetDiskSpace(WidePath("").c_str(), &freeBytes, &total));
    EXPECT_GT(total, 0u);
    EXPECT_LE(freeBytes, total);
    EXPECT_TRUE(GetDiskSpace(WidePath("").c_str(), nullptr, nullptr));
    EXPECT_FALSE(GetDiskSpace(u"", &freeBytes, &total));

    Write(Path("f"), "12345");
    FILETIME written{};
    ULONGLONG size = 0;
    ASSERT_TRUE(GetFileTimeAndSize(WidePath("f").c_str(), &written, &size));
    EXPECT_EQ(size, 5u);
    EXPECT_TRUE(IsFileTimeSet(written));
    EXPECT_FALSE(IsFileTimeSet(FILETIME{}));
    EXPECT_FALSE(GetFileTimeAndSize(WidePath("missing").c_str(), &written, &size));

    CString label;
    EXPECT_TRUE(GetVolumeLabel(u"/", label));
}

TEST_F(FolderTree, ShellOpenHandsThePathOverAsOneArgument)
{
    Write(Path("-odd name; rm -rf $HOME"), "x");
    const auto record = Path("opened.txt");
    ::setenv("KORVANE_OPEN_RECORD", record.c_str(), 1);
    ui::shell::SetOpener(OPEN_RECORDER);
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(Root());
    const bool opened = ShellOpenFile(u"-odd name; rm -rf $HOME");
    std::filesystem::current_path(previous);
    ASSERT_TRUE(opened);

    for (int i = 0; i < 200 && !std::filesystem::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Read(record), Path("-odd name; rm -rf $HOME").string() + "\n");

    ui::shell::SetOpener("/nonexistent/opener");
    EXPECT_FALSE(ShellOpenFile(WidePath("-odd name; rm -rf $HOME").c_str()));
    ui::shell::SetOpener({});
    EXPECT_FALSE(ShellOpenFile(nullptr));
}

TEST(CanAllocate, SmallYesImpossibleNo)
{
    EXPECT_TRUE(CanAllocate(1 << 20));
    EXPECT_FALSE(CanAllocate(static_cast<std::size_t>(-1) / 2));
}

} // namespace
