#include "core/files/FileHelpers.h"
#include "core/files/SimpleFile.h"

#include "TempFolder.h"
#include "platform/fs/FileTime.h"

#include <cstring>
#include <thread>

namespace {

using SimpleFileTest = TempFolderTest;

TEST_F(SimpleFileTest, ReadsToEndOfFileAndRefusesWritesInReadMode)
{
    Write(Path("a.rpp"), "abcdef");
    SimpleFile file(WideString(WidePath("a.rpp").c_str()), SimpleFile::ModeRead);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_FALSE(file.IsWriteMode());
    EXPECT_FALSE(file.IsEof());
    EXPECT_EQ(file.Write("x", 1), 0u);

    char buffer[4];
    EXPECT_EQ(file.Read(buffer, 4), 4u);
    EXPECT_EQ(file.Read(buffer, 4), 2u);
    EXPECT_FALSE(file.IsEof());
    EXPECT_EQ(file.Read(buffer, 4), 0u);
    EXPECT_TRUE(file.IsEof());
    EXPECT_EQ(file.GetPath(), WidePath("a.rpp").c_str());

    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.GetPath(), u"");
    EXPECT_EQ(file.GetSize(), 0u);
}

TEST_F(SimpleFileTest, WriteTruncatesAppendExtends)
{
    const WideString path(WidePath("b.rpp").c_str());
    Write(Path("b.rpp"), "old content");
    {
        SimpleFile file(path, SimpleFile::ModeWrite);
        EXPECT_EQ(file.Write("12", 2), 2u);
        char buffer[2];
        EXPECT_EQ(file.Read(buffer, 2), 0u); // writers do not read
    }
    {
        SimpleFile file(path, SimpleFile::ModeAppend);
        EXPECT_EQ(file.Write("345", 3), 3u);
        EXPECT_EQ(file.GetSize(), 5u);
    }
    EXPECT_EQ(Read(Path("b.rpp")), "12345");

    SimpleFile reader(path, SimpleFile::ModeRead);
    const auto block = reader.ReadAlloc(8);
    ASSERT_TRUE(block);
    EXPECT_EQ(std::memcmp(block.get(), "12345\0\0\0", 8), 0);
}

TEST_F(SimpleFileTest, OpenFailuresLeaveTheFileClosed)
{
    SimpleFile file;
    EXPECT_FALSE(file.Open(WideString(WidePath("missing.rpp").c_str()), SimpleFile::ModeRead));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.GetPath(), u"");
    EXPECT_FALSE(file.ReadAlloc(4));

    // A writer shares with nobody, so a second writer is refused.
    SimpleFile writer(WideString(WidePath("c.rpp").c_str()), SimpleFile::ModeWrite);
    ASSERT_TRUE(writer.IsOpen());
    EXPECT_FALSE(file.Open(WideString(WidePath("c.rpp").c_str()), SimpleFile::ModeAppend));
}

TEST_F(SimpleFileTest, SizesBeyondFourGigabytesAreExact)
{
    const ULONGLONG length = (5ull << 30) + 7; // sparse: no disk space is used
    const WideString path(WidePath("big.bin").c_str());
    ASSERT_TRUE(CreateFileOfLength(path, length));
    EXPECT_EQ(GetFileSizeByPath(path), length);
    {
        SimpleFile file(path, SimpleFile::ModeRead);
        EXPECT_EQ(file.GetSize(), length);
    }
    ASSERT_TRUE(CreateFileOfLength(path, 0));
    EXPECT_EQ(GetFileSizeByPath(path), 0u);
    EXPECT_EQ(GetFileSizeByPath(WideString()), 0u);
}

TEST_F(SimpleFileTest, MappedWriteIsSeenByAMappedRead)
{
    const WideString path(WidePath("map.bin").c_str());
    ASSERT_TRUE(CreateFileOfLength(path, 4096));
    MappedFileView writable;
    ASSERT_TRUE(MapFileForWriting(path, writable));
    EXPECT_EQ(writable.size, 4096u);
    std::memcpy(static_cast<char*>(writable.view) + 4000, "mapped", 6);

    MappedFileView other;
    EXPECT_FALSE(MapFileForReading(path, other)); // the writer shares with nobody
    EXPECT_EQ(other.view, nullptr);
    EXPECT_TRUE(UnmapFile(writable));
    EXPECT_FALSE(UnmapFile(writable));

    MappedFileView readable;
    ASSERT_TRUE(MapFileForReading(path, readable));
    EXPECT_EQ(std::memcmp(static_cast<const char*>(readable.view) + 4000, "mapped", 6), 0);
    EXPECT_TRUE(UnmapFile(readable));

    ASSERT_TRUE(CreateFileOfLength(path, 0));
    EXPECT_FALSE(MapFileForReading(path, readable)); // nothing to map
    EXPECT_FALSE(MapFileForReading(WideString(), readable));
}

TEST_F(SimpleFileTest, TimeStamps)
{
    const WideString path(WidePath("stamp").c_str());
    EXPECT_FALSE(TouchFile(path));
    ASSERT_TRUE(CreateStampedFile(path));
    EXPECT_FALSE(CreateStampedFile(path)); // it exists now
    EXPECT_TRUE(FileExists(path));

    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
    std::filesystem::last_write_time(Path("stamp"), old);
    ASSERT_TRUE(TouchFile(path));
    EXPECT_GT(std::filesystem::last_write_time(Path("stamp")), old + std::chrono::hours(47));
}

struct PartCase {
    const char16_t* path;
    const char16_t* folder;
    const char16_t* name;
};

class PathParts : public ::testing::TestWithParam<PartCase> {};

TEST_P(PathParts, SplitAtTheLastSeparator)
{
    EXPECT_EQ(FolderPart(WideString(GetParam().path)), GetParam().folder);
    EXPECT_EQ(FileNamePart(WideString(GetParam().path)), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Cases, PathParts,
                         ::testing::Values(PartCase{u"/dir/file.txt", u"/dir", u"file.txt"},
                                           PartCase{u"file.txt", u"", u"file.txt"},
                                           PartCase{u"/a/b/c", u"/a/b", u"c"}));

} // namespace
