#include "platform/fs/FileMapping.h"

#include "platform/fs/FileHandle.h"
#include "platform/fs/tests/FsTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace {

using fstest::ReadText;
using fstest::ScopedHandle;
using fstest::TempFolder;
using fstest::Wide;
using fstest::WriteText;

const std::size_t kPage = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));

ScopedHandle Open(const fstest::stdfs::path& path, DWORD access)
{
    return ScopedHandle(CreateFileW(Wide(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

ScopedHandle Map(const ScopedHandle& file, DWORD protect, ULONGLONG size = 0)
{
    return ScopedHandle(CreateFileMappingW(file.get(), nullptr, protect, static_cast<DWORD>(size >> 32),
                                           static_cast<DWORD>(size), nullptr));
}

struct ViewUnmapper {
    void operator()(void* view) const { UnmapViewOfFile(view); }
};
using ScopedView = std::unique_ptr<void, ViewUnmapper>;

ScopedView View(const ScopedHandle& mapping, DWORD access, ULONGLONG offset = 0, SIZE_T bytes = 0)
{
    return ScopedView(
        MapViewOfFile(mapping.get(), access, static_cast<DWORD>(offset >> 32), static_cast<DWORD>(offset), bytes));
}

std::string Text(const ScopedView& view, std::size_t length)
{
    return std::string(static_cast<const char*>(view.get()), length);
}

TEST(FsFileMapping, SharedViewsAndFileCallsSeeEachOthersWrites)
{
    TempFolder folder;
    const auto path = folder / "shared.txt";
    WriteText(path, "hello world");
    ScopedHandle file = Open(path, GENERIC_READ | GENERIC_WRITE);
    ScopedHandle mapping = Map(file, PAGE_READWRITE);
    ASSERT_TRUE(mapping);
    ScopedView writable = View(mapping, FILE_MAP_WRITE);
    ScopedView readable = View(mapping, FILE_MAP_READ);
    ASSERT_TRUE(writable && readable);

    std::memcpy(writable.get(), "HELLO", 5);
    EXPECT_EQ(Text(readable, 11), "HELLO world");
    EXPECT_EQ(ReadText(path), "HELLO world");

    ScopedHandle other = Open(path, GENERIC_WRITE);
    LARGE_INTEGER at {};
    at.QuadPart = 6;
    DWORD done = 0;
    ASSERT_TRUE(SetFilePointerEx(other.get(), at, nullptr, FILE_BEGIN));
    ASSERT_TRUE(WriteFile(other.get(), "WORLD", 5, &done, nullptr));
    EXPECT_EQ(Text(readable, 11), "HELLO WORLD");
}

TEST(FsFileMapping, CopyOnWriteChangesNeverReachTheFile)
{
    TempFolder folder;
    const auto path = folder / "original.txt";
    WriteText(path, "original");
    ScopedHandle file = Open(path, GENERIC_READ | GENERIC_WRITE);
    ScopedHandle mapping = Map(file, PAGE_WRITECOPY);
    ASSERT_TRUE(mapping);
    ScopedView copy = View(mapping, FILE_MAP_COPY);
    ScopedView plain = View(mapping, FILE_MAP_READ);
    ASSERT_TRUE(copy && plain);

    std::memcpy(copy.get(), "CHANGED!", 8);
    EXPECT_EQ(Text(copy, 8), "CHANGED!");
    EXPECT_EQ(Text(plain, 8), "original");
    copy.reset();
    plain.reset();
    mapping.reset();
    file.reset();
    EXPECT_EQ(ReadText(path), "original");
}

TEST(FsFileMapping, ReadWriteMappingLargerThanTheFileGrowsIt)
{
    TempFolder folder;
    const auto path = folder / "grow.bin";
    WriteText(path, "0123456789");
    ScopedHandle file = Open(path, GENERIC_READ | GENERIC_WRITE);
    const ULONGLONG size = 3 * kPage + 5;
    ScopedHandle mapping = Map(file, PAGE_READWRITE, size);
    ASSERT_TRUE(mapping);
    EXPECT_EQ(fstest::stdfs::file_size(path), size);
    ScopedView view = View(mapping, FILE_MAP_ALL_ACCESS);
    ASSERT_TRUE(view);
    static_cast<char*>(view.get())[size - 1] = 'Z';
    view.reset();
    EXPECT_EQ(ReadText(path).back(), 'Z');
    EXPECT_EQ(ReadText(path).substr(0, 10), "0123456789");
}

TEST(FsFileMapping, ViewsStartAtPageOffsets)
{
    TempFolder folder;
    const auto path = folder / "pages.bin";
    std::string content;
    for (char c : {'a', 'b', 'c'})
        content.append(kPage, c);
    WriteText(path, content);
    ScopedHandle file = Open(path, GENERIC_READ);
    ScopedHandle mapping = Map(file, PAGE_READONLY);
    ASSERT_TRUE(mapping);

    ScopedView tail = View(mapping, FILE_MAP_READ, 2 * kPage);
    ASSERT_TRUE(tail);
    EXPECT_EQ(Text(tail, kPage), std::string(kPage, 'c'));
    ScopedView middle = View(mapping, FILE_MAP_READ, kPage, 10);
    ASSERT_TRUE(middle);
    EXPECT_EQ(Text(middle, 10), std::string(10, 'b'));
}

TEST(FsFileMapping, RefusesMappingsAndViewsItCannotGive)
{
    TempFolder folder;
    WriteText(folder / "data.bin", std::string(2 * kPage, 'd'));
    WriteText(folder / "empty.bin", "");
    ScopedHandle reader = Open(folder / "data.bin", GENERIC_READ);
    ScopedHandle writer = Open(folder / "data.bin", GENERIC_WRITE);
    ScopedHandle empty = Open(folder / "empty.bin", GENERIC_READ);

    struct MappingCase {
        const char* what;
        const ScopedHandle& file;
        DWORD protect;
        ULONGLONG size;
        DWORD error;
    };
    const MappingCase mappings[] = {
        {"read-write on a read-only handle", reader, PAGE_READWRITE, 0, ERROR_ACCESS_DENIED},
        {"any mapping on a write-only handle", writer, PAGE_READONLY, 0, ERROR_ACCESS_DENIED},
        {"read-only mapping past the end", reader, PAGE_READONLY, 3 * kPage, ERROR_ACCESS_DENIED},
        {"empty file at its own size", empty, PAGE_READONLY, 0, ERROR_FILE_INVALID},
        {"unknown protection", reader, 0x40, 0, ERROR_INVALID_PARAMETER},
    };
    for (const MappingCase& c : mappings) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Map(c.file, c.protect, c.size));
        EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_EQ(fstest::stdfs::file_size(folder / "data.bin"), 2 * kPage);
    EXPECT_EQ(CreateFileMappingW(reader.get(), nullptr, PAGE_READONLY, 0, 0, u"Global\\name"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);

    ScopedHandle mapping = Map(reader, PAGE_READONLY);
    ASSERT_TRUE(mapping);
    struct ViewCase {
        const char* what;
        DWORD access;
        ULONGLONG offset;
        SIZE_T bytes;
        DWORD error;
    };
    const ViewCase views[] = {
        {"writing a read-only mapping", FILE_MAP_WRITE, 0, 0, ERROR_ACCESS_DENIED},
        {"offset inside a page", FILE_MAP_READ, 100, 0, ERROR_MAPPED_ALIGNMENT},
        {"offset at the end", FILE_MAP_READ, 2 * kPage, 0, ERROR_ACCESS_DENIED},
        {"bytes past the end", FILE_MAP_READ, kPage, kPage + 1, ERROR_ACCESS_DENIED},
        {"no access", 0, 0, 0, ERROR_INVALID_PARAMETER},
    };
    for (const ViewCase& c : views) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(View(mapping, c.access, c.offset, c.bytes));
        EXPECT_EQ(GetLastError(), c.error);
    }
}

TEST(FsFileMapping, AnonymousMemoryIsSharedByTheMappingsViews)
{
    ScopedHandle mapping(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 2 * kPage, nullptr));
    ASSERT_TRUE(mapping);
    ScopedView first = View(mapping, FILE_MAP_WRITE);
    ScopedView second = View(mapping, FILE_MAP_WRITE, kPage);
    ASSERT_TRUE(first && second);
    static_cast<char*>(first.get())[kPage + 7] = 'q';
    EXPECT_EQ(static_cast<char*>(second.get())[7], 'q');

    EXPECT_EQ(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 0, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(FsFileMapping, ViewsOutliveTheirHandlesAndBlockCuttingTheFile)
{
    TempFolder folder;
    const auto path = folder / "held.txt";
    WriteText(path, "mapped contents");
    ScopedHandle file = Open(path, GENERIC_READ | GENERIC_WRITE);
    ScopedHandle mapping = Map(file, PAGE_READWRITE);
    ScopedView view = View(mapping, FILE_MAP_READ);
    ASSERT_TRUE(view);
    mapping.reset();

    // Cutting the file under a view would crash its next reader.
    ScopedHandle cutter = Open(path, GENERIC_WRITE);
    EXPECT_FALSE(SetEndOfFile(cutter.get()));
    EXPECT_EQ(GetLastError(), ERROR_USER_MAPPED_FILE);
    EXPECT_EQ(CreateFileW(Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          TRUNCATE_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_USER_MAPPED_FILE);
    file.reset();
    EXPECT_EQ(Text(view, 15), "mapped contents");

    view.reset();
    EXPECT_TRUE(SetEndOfFile(cutter.get()));
    EXPECT_EQ(ReadText(path), "");
}

TEST(FsFileMapping, ViewsGoWhereAskedAndUnmapOnlyOnce)
{
    ScopedHandle mapping(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kPage, nullptr));
    ASSERT_TRUE(mapping);
    void* spot = ::mmap(nullptr, kPage, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(spot, MAP_FAILED);
    EXPECT_EQ(MapViewOfFileEx(mapping.get(), FILE_MAP_WRITE, 0, 0, 0, spot), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_ADDRESS);
    ::munmap(spot, kPage);

    void* view = MapViewOfFileEx(mapping.get(), FILE_MAP_WRITE, 0, 0, 0, spot);
    EXPECT_EQ(view, spot);
    EXPECT_TRUE(UnmapViewOfFile(view));
    EXPECT_FALSE(UnmapViewOfFile(view));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_ADDRESS);
}

} // namespace
