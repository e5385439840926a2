#include "platform/fs/FileHandle.h"

#include "platform/fs/FileTime.h"
#include "platform/fs/tests/FsTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using fstest::ReadText;
using fstest::ScopedHandle;
using fstest::TempFolder;
using fstest::Wide;
using fstest::WriteText;

constexpr DWORD R = GENERIC_READ;
constexpr DWORD W = GENERIC_WRITE;
constexpr DWORD RW = GENERIC_READ | GENERIC_WRITE;
constexpr DWORD SR = FILE_SHARE_READ;
constexpr DWORD SW = FILE_SHARE_WRITE;
constexpr DWORD SD = FILE_SHARE_DELETE;

ScopedHandle Open(const fstest::stdfs::path& path, DWORD access, DWORD share, DWORD disposition = OPEN_EXISTING)
{
    return ScopedHandle(
        CreateFileW(Wide(path).c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
}

bool IsOpen(const ScopedHandle& handle)
{
    return handle.get() != INVALID_HANDLE_VALUE;
}

// The share holder as a second process: it opens the file, reports, and keeps
// it open until its input closes or it is killed.
class HolderProcess {
public:
    HolderProcess(const fstest::stdfs::path& path, DWORD access, DWORD share)
    {
        int input[2];
        int output[2];
        if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        const std::string accessText = std::to_string(access);
        const std::string shareText = std::to_string(share);
        const std::string pathText = path.string();
        char* argv[] = {const_cast<char*>(FS_SHARE_HOLDER), const_cast<char*>(pathText.c_str()),
                        const_cast<char*>(accessText.c_str()), const_cast<char*>(shareText.c_str()), nullptr};
        const int spawned = posix_spawn(&m_pid, FS_SHARE_HOLDER, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        ::close(output[1]);
        m_input = input[1];
        m_output = output[0];
        if (spawned != 0)
            throw std::runtime_error("spawn failed");
    }
    ~HolderProcess()
    {
        Kill();
        ::close(m_output);
    }

    std::string ReadLine()
    {
        std::string line;
        char c;
        while (::read(m_output, &c, 1) == 1 && c != '\n')
            line.push_back(c);
        return line;
    }

    // Ends the holder without letting it close anything itself.
    void Kill()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        ::close(m_input);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_input = -1;
    int m_output = -1;
};

struct ShareCase {
    const char* what;
    DWORD firstAccess;
    DWORD firstShare;
    DWORD secondAccess;
    DWORD secondShare;
    bool allowed;
};

const ShareCase kShareCases[] = {
    {"two readers that share reading", R, SR, R, SR, true},
    {"a reader that refuses writers keeps a writer out", R, SR, W, SR | SW, false},
    {"a writer that refuses writers keeps a second writer out", W, SR, W, SR | SW, false},
    {"two writers that share writing", W, SR | SW, W, SR | SW, true},
    {"a new reader that refuses writers fails while one writes", W, SR | SW, R, SR, false},
    {"an exclusive open keeps a reader out", RW, 0, R, SR | SW | SD, false},
    {"an open that only asks about the file passes an exclusive one", RW, 0, 0, 0, true},
    {"an open that only asks about the file blocks nobody", 0, 0, RW, 0, true},
    {"a reader that shares writing lets a writer in", R, SR | SW, RW, SR | SW, true},
    {"a writer that shares only reading keeps a read-write open out", W, SR, RW, SR | SW, false},
};

TEST(FsShareMode, SecondOpenFollowsTheFirstOnesSharing)
{
    TempFolder folder;
    const auto path = folder / "shared.dat";
    WriteText(path, "data");
    for (const ShareCase& c : kShareCases) {
        SCOPED_TRACE(c.what);
        ScopedHandle first = Open(path, c.firstAccess, c.firstShare);
        ASSERT_TRUE(IsOpen(first));
        ScopedHandle second = Open(path, c.secondAccess, c.secondShare);
        EXPECT_EQ(IsOpen(second), c.allowed);
        if (!c.allowed) {
            EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
        }
        first.reset();
        second.reset();
        // Closing gives every claim back.
        EXPECT_TRUE(IsOpen(Open(path, c.secondAccess, c.secondShare)));
    }
}

TEST(FsShareMode, RefusedReplacementLeavesTheContentsAlone)
{
    TempFolder folder;
    const auto path = folder / "keep.dat";
    WriteText(path, "precious");
    ScopedHandle holder = Open(path, R, SR);
    ASSERT_TRUE(IsOpen(holder));
    for (const DWORD disposition : {CREATE_ALWAYS, TRUNCATE_EXISTING}) {
        ScopedHandle replacing = Open(path, W, SR, disposition);
        EXPECT_FALSE(IsOpen(replacing));
        EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    }
    EXPECT_EQ(ReadText(path), "precious");
}

TEST(FsShareMode, AnotherProcessIsKeptOutAndItsEndFreesTheFile)
{
    TempFolder folder;
    const auto path = folder / "process.dat";
    WriteText(path, "data");

    HolderProcess holder(path, RW, SR);
    ASSERT_EQ(holder.ReadLine(), "open");
    ScopedHandle writer = Open(path, W, SR | SW);
    EXPECT_FALSE(IsOpen(writer));
    EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    EXPECT_TRUE(IsOpen(Open(path, R, SR | SW)));

    holder.Kill(); // a crashed holder must not leave its claims behind
    EXPECT_TRUE(IsOpen(Open(path, W, SR | SW)));
}

TEST(FsShareMode, AnotherProcessIsRefusedByOurOpen)
{
    TempFolder folder;
    const auto path = folder / "ours.dat";
    WriteText(path, "data");
    ScopedHandle ours = Open(path, RW, 0);
    ASSERT_TRUE(IsOpen(ours));
    HolderProcess holder(path, R, SR | SW);
    EXPECT_EQ(holder.ReadLine(), "error " + std::to_string(ERROR_SHARING_VIOLATION));
}

TEST(FsShareMode, ExclusiveOpensRacingInThreadsNeverOverlap)
{
    TempFolder folder;
    const auto path = folder / "race.dat";
    WriteText(path, "data");
    std::atomic<int> inside{0};
    std::atomic<int> overlaps{0};
    std::atomic<int> successes{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                ScopedHandle handle = Open(path, RW, 0);
                if (!IsOpen(handle))
                    continue;
                if (inside.fetch_add(1) != 0)
                    overlaps.fetch_add(1);
                std::this_thread::yield();
                inside.fetch_sub(1);
                successes.fetch_add(1);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_GT(successes.load(), 0);
}

struct DispositionCase {
    DWORD disposition;
    bool exists;
    bool opens;
    DWORD error;
    const char* contentAfter; // null: no file afterwards
};

const DispositionCase kDispositionCases[] = {
    {CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
    {CREATE_NEW, false, true, ERROR_SUCCESS, ""},
    {CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
    {CREATE_ALWAYS, false, true, ERROR_SUCCESS, ""},
    {OPEN_EXISTING, true, true, ERROR_SUCCESS, "old"},
    {OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
    {OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
    {OPEN_ALWAYS, false, true, ERROR_SUCCESS, ""},
    {TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, ""},
    {TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
};

TEST(FsCreateFile, DispositionsCreateOpenAndTruncateAsAsked)
{
    for (const DispositionCase& c : kDispositionCases) {
        SCOPED_TRACE(testing::Message() << "disposition " << c.disposition << (c.exists ? " on a file" : " alone"));
        TempFolder folder;
        const auto path = folder / "file.txt";
        if (c.exists)
            WriteText(path, "old");
        SetLastError(12345);
        ScopedHandle handle = Open(path, RW, SR, c.disposition);
        EXPECT_EQ(IsOpen(handle), c.opens);
        EXPECT_EQ(GetLastError(), c.error);
        handle.reset();
        EXPECT_EQ(fstest::stdfs::exists(path), c.contentAfter != nullptr);
        if (c.contentAfter) {
            EXPECT_EQ(ReadText(path), c.contentAfter);
        }
    }
}

TEST(FsCreateFile, MissingFolderIsAMissingPath)
{
    TempFolder folder;
    for (const DWORD disposition : {CREATE_NEW, OPEN_EXISTING}) {
        EXPECT_FALSE(IsOpen(Open(folder / "no-such-folder" / "file", RW, 0, disposition)));
        EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    }
}

TEST(FsCreateFile, NewReadOnlyFileHasNoWriteBitsButTheHandleWrites)
{
    TempFolder folder;
    const auto path = folder / "ro.txt";
    ScopedHandle handle(CreateFileW(Wide(path).c_str(), W, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_READONLY, nullptr));
    ASSERT_TRUE(IsOpen(handle));
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(handle.get(), "abc", 3, &written, nullptr));
    handle.reset();
    EXPECT_EQ(fstest::ModeOf(path) & 0222, 0u);
    EXPECT_EQ(ReadText(path), "abc");
}

TEST(FsCreateFile, RefusesWhatIsNotAWritableRegularFile)
{
    TempFolder folder;
    fstest::stdfs::create_directory(folder / "folder");
    WriteText(folder / "readonly.txt", "x");
    ::chmod((folder / "readonly.txt").c_str(), 0444);
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    struct Case {
        const char* name;
        DWORD access;
        DWORD disposition;
    };
    const Case cases[] = {
        {"folder", R, OPEN_EXISTING},
        {"folder", RW, OPEN_ALWAYS},
        {"readonly.txt", RW, OPEN_EXISTING},
        {"readonly.txt", W, CREATE_ALWAYS},
        {"pipe", R, OPEN_EXISTING}, // must not wait for a writer either
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(IsOpen(Open(folder / c.name, c.access, SR, c.disposition)));
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    }
    EXPECT_EQ(ReadText(folder / "readonly.txt"), "x");
    EXPECT_TRUE(IsOpen(Open(folder / "readonly.txt", R, SR)));
}

TEST(FsCreateFile, BadArgumentsAreRefused)
{
    TempFolder folder;
    const std::u16string path = Wide(folder / "f");
    const std::u16string lone = path + char16_t(0xD800);
    struct Case {
        const WCHAR* name;
        DWORD access;
        DWORD share;
        DWORD disposition;
        DWORD flags;
        DWORD error;
    };
    const Case cases[] = {
        {path.c_str(), RW, 0, 0, 0, ERROR_INVALID_PARAMETER},
        {path.c_str(), RW, 0, 6, 0, ERROR_INVALID_PARAMETER},
        {path.c_str(), RW, 0x8, CREATE_NEW, 0, ERROR_INVALID_PARAMETER},
        {path.c_str(), RW, 0, CREATE_NEW, 0x40000000u, ERROR_INVALID_PARAMETER},
        {path.c_str(), R, 0, TRUNCATE_EXISTING, 0, ERROR_INVALID_PARAMETER},
        {nullptr, R, 0, OPEN_EXISTING, 0, ERROR_INVALID_PARAMETER},
        {u"", R, 0, OPEN_EXISTING, 0, ERROR_PATH_NOT_FOUND},
        {lone.c_str(), RW, 0, CREATE_NEW, 0, ERROR_INVALID_NAME},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "disposition " << c.disposition << " flags " << c.flags);
        EXPECT_EQ(CreateFileW(c.name, c.access, c.share, nullptr, c.disposition, c.flags, nullptr), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_TRUE(fstest::stdfs::is_empty(folder.Path()));
}

TEST(FsFileIo, ReadsWritesSeeksAndCutsTheFile)
{
    TempFolder folder;
    ScopedHandle file = Open(folder / "io.bin", RW, 0, CREATE_NEW);
    ASSERT_TRUE(IsOpen(file));
    DWORD done = 0;
    ASSERT_TRUE(WriteFile(file.get(), "0123456789", 10, &done, nullptr));
    EXPECT_EQ(done, 10u);

    LARGE_INTEGER position {};
    LARGE_INTEGER distance {};
    distance.QuadPart = -4;
    ASSERT_TRUE(SetFilePointerEx(file.get(), distance, &position, FILE_END));
    EXPECT_EQ(position.QuadPart, 6);
    char buffer[16] = {};
    ASSERT_TRUE(ReadFile(file.get(), buffer, sizeof buffer, &done, nullptr));
    EXPECT_EQ(std::string(buffer, done), "6789");
    // At the end a read succeeds with nothing.
    ASSERT_TRUE(ReadFile(file.get(), buffer, sizeof buffer, &done, nullptr));
    EXPECT_EQ(done, 0u);

    distance.QuadPart = -100;
    EXPECT_FALSE(SetFilePointerEx(file.get(), distance, &position, FILE_CURRENT));
    EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
    distance.QuadPart = 3;
    ASSERT_TRUE(SetFilePointerEx(file.get(), distance, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(file.get()));
    LARGE_INTEGER size {};
    ASSERT_TRUE(GetFileSizeEx(file.get(), &size));
    EXPECT_EQ(size.QuadPart, 3);
    ASSERT_TRUE(FlushFileBuffers(file.get()));
    file.reset();
    EXPECT_EQ(ReadText(folder / "io.bin"), "012");
}

TEST(FsFileIo, SizeAboveFourGigabytesComesInTwoHalves)
{
    TempFolder folder;
    ScopedHandle file = Open(folder / "big.bin", RW, 0, CREATE_NEW);
    ASSERT_TRUE(IsOpen(file));
    LARGE_INTEGER distance {};
    distance.QuadPart = 0x100000005LL; // sparse: only the last byte is written
    ASSERT_TRUE(SetFilePointerEx(file.get(), distance, nullptr, FILE_BEGIN));
    DWORD done = 0;
    ASSERT_TRUE(WriteFile(file.get(), "x", 1, &done, nullptr));
    DWORD high = 0;
    SetLastError(777);
    EXPECT_EQ(GetFileSize(file.get(), &high), 6u);
    EXPECT_EQ(high, 1u);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
}

TEST(FsFileIo, HandlesOnlyDoWhatTheyWereOpenedFor)
{
    TempFolder folder;
    const auto path = folder / "f.txt";
    WriteText(path, "abc");
    ScopedHandle reader = Open(path, R, SR | SW);
    ScopedHandle writer = Open(path, W, SR | SW);
    ScopedHandle asker = Open(path, 0, SR | SW);
    char buffer[4];
    DWORD done = 0;
    FILETIME now {};
    GetSystemTimeAsFileTime(&now);
    EXPECT_FALSE(WriteFile(reader.get(), "x", 1, &done, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(SetEndOfFile(reader.get()));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(SetFileTime(reader.get(), nullptr, nullptr, &now));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(ReadFile(writer.get(), buffer, 1, &done, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(ReadFile(asker.get(), buffer, 1, &done, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(GetFileSize(asker.get(), nullptr), 3u);
    EXPECT_FALSE(ReadFile(nullptr, buffer, 1, &done, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(ReadText(path), "abc");
}

TEST(FsFileIo, FileTimesAreSetAndReadBack)
{
    TempFolder folder;
    const auto path = folder / "times.txt";
    WriteText(path, "t");
    ScopedHandle file = Open(path, RW, SR);
    ASSERT_TRUE(IsOpen(file));
    const FILETIME written = fs::FileTimeFromTimespec(timespec{1234567890, 123456700});
    const FILETIME accessed = fs::FileTimeFromTimespec(timespec{1000000000, 0});
    ASSERT_TRUE(SetFileTime(file.get(), nullptr, &accessed, &written));

    FILETIME lastWrite {};
    FILETIME lastAccess {};
    ASSERT_TRUE(GetFileTime(file.get(), nullptr, &lastAccess, &lastWrite));
    EXPECT_EQ(CompareFileTime(&lastWrite, &written), 0);
    EXPECT_EQ(CompareFileTime(&lastAccess, &accessed), 0);
    struct stat st {};
    ::stat(path.c_str(), &st);
    EXPECT_EQ(st.st_mtim.tv_sec, 1234567890);
    EXPECT_EQ(st.st_mtim.tv_nsec, 123456700);

    // Null and zero leave a time as it is.
    const FILETIME zero {};
    ASSERT_TRUE(SetFileTime(file.get(), nullptr, &zero, nullptr));
    ASSERT_TRUE(GetFileTime(file.get(), nullptr, &lastAccess, &lastWrite));
    EXPECT_EQ(CompareFileTime(&lastWrite, &written), 0);
    EXPECT_EQ(CompareFileTime(&lastAccess, &accessed), 0);
}

} // namespace
