#include "platform/fs/FindFile.h"

#include "platform/fs/FileAttributes.h"
#include "platform/fs/Wildcard.h"
#include "platform/fs/tests/FsTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

using fstest::TempFolder;
using fstest::Wide;
using fstest::WriteText;

struct Found {
    std::u16string name;
    DWORD attributes;
    ULONGLONG size;
    friend bool operator==(const Found&, const Found&) = default;
};

void PrintTo(const Found& found, std::ostream* out)
{
    *out << text::ToUtf8(found.name) << " attributes " << found.attributes << " size " << found.size;
}

Found From(const WIN32_FIND_DATAW& data)
{
    return Found{data.cFileName, data.dwFileAttributes, (ULONGLONG(data.nFileSizeHigh) << 32) | data.nFileSizeLow};
}

// Every match of a pattern, in the order given; empty when the search fails.
std::vector<Found> Search(const std::u16string& pattern)
{
    std::vector<Found> found;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(pattern.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return found;
    do
        found.push_back(From(data));
    while (FindNextFileW(find, &data));
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(find));
    return found;
}

std::vector<std::u16string> Names(const std::vector<Found>& found)
{
    std::vector<std::u16string> names;
    for (const Found& f : found)
        names.push_back(f.name);
    return names;
}

struct WildcardCase {
    std::u16string_view pattern;
    std::u16string_view name;
    bool matches;
};

const WildcardCase kWildcardCases[] = {
    {u"*.jpg", u"A.JPG", true},
    {u"*.jpg", u"a.jpeg", false},
    {u"*.Jpg", u"photo.jpG", true},
    {u"a?c", u"abc", true},
    {u"a?c", u"ac", false},
    {u"a?c", u"abbc", false},
    {u"*", u"anything at all", true},
    {u"*.*", u"noextension", true},
    {u"QEL_5.*", u"QEL_5", true},
    {u"QEL_5.*", u"qel_5.tmp", true},
    {u"QEL_5.*", u"QEL_50", false},
    {u"*a*b*c", u"xxaYYbZZc", true},
    {u"*a*b*c", u"abcabd", false},
    {u"Qel*.wav", u"QELA1B2.WAV", true},
    {u"\u00c4BC*", u"\u00e4bcdef", true},
    {u"\U0001F600?", u"\U0001F600x", true}, // a character outside the basic plane is one character
    {u"exact.txt", u"exact.txt", true},
    {u"exact.txt", u"exact.txt2", false},
};

TEST(FsWildcard, MatchesWithoutRegardToCase)
{
    for (const WildcardCase& c : kWildcardCases) {
        SCOPED_TRACE(text::ToUtf8(c.pattern) + " / " + text::ToUtf8(c.name));
        EXPECT_EQ(fs::MatchesWildcard(c.pattern, c.name), c.matches);
    }
}

class FsFindFile : public testing::Test {
protected:
    void SetUp() override
    {
        WriteText(m_folder / "b.jpg", "bb");
        WriteText(m_folder / "A.JPG", "a");
        WriteText(m_folder / "c.png", "ccc");
        WriteText(m_folder / ".hidden.jpg", "h");
        fstest::stdfs::create_directory(m_folder / "sub");
    }

    std::u16string Pattern(const char* name) const { return Wide(m_folder / name); }

    TempFolder m_folder;
};

TEST_F(FsFindFile, WildcardsFindMatchesInNameOrder)
{
    const std::vector<Found> expected = {
        {u".hidden.jpg", FILE_ATTRIBUTE_HIDDEN, 1},
        {u"A.JPG", FILE_ATTRIBUTE_NORMAL, 1},
        {u"b.jpg", FILE_ATTRIBUTE_NORMAL, 2},
    };
    EXPECT_EQ(Search(Pattern("*.jpg")), expected);
    const std::vector<std::u16string> everything = {u".", u"..", u".hidden.jpg", u"A.JPG", u"b.jpg", u"c.png", u"sub"};
    EXPECT_EQ(Names(Search(Pattern("*"))), everything);
    EXPECT_EQ(Search(Pattern("s?b")), (std::vector<Found>{{u"sub", FILE_ATTRIBUTE_DIRECTORY, 0}}));
}

TEST_F(FsFindFile, NameWithoutWildcardsFindsThatEntryOnly)
{
    EXPECT_EQ(Search(Pattern("sub")), (std::vector<Found>{{u"sub", FILE_ATTRIBUTE_DIRECTORY, 0}}));
    EXPECT_EQ(Names(Search(Pattern("c.png"))), std::vector<std::u16string>{u"c.png"});
}

TEST_F(FsFindFile, FailuresSayWhatIsMissing)
{
    struct Case {
        const char* pattern;
        DWORD error;
    };
    const Case cases[] = {
        {"*.gif", ERROR_FILE_NOT_FOUND},
        {"none.jpg", ERROR_FILE_NOT_FOUND},
        {"missing/*", ERROR_PATH_NOT_FOUND},
        {"c.png/*", ERROR_PATH_NOT_FOUND},
        {"sub/", ERROR_FILE_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        WIN32_FIND_DATAW data;
        EXPECT_EQ(FindFirstFileW(Pattern(c.pattern).c_str(), &data), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), c.error);
    }
}

TEST_F(FsFindFile, EntriesRemovedDuringTheSearchAreSkipped)
{
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(Pattern("*.*").c_str(), &data);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    fstest::stdfs::remove(m_folder / "b.jpg");
    std::vector<std::u16string> names = {data.cFileName};
    while (FindNextFileW(find, &data))
        names.push_back(data.cFileName);
    FindClose(find);
    EXPECT_EQ(names, (std::vector<std::u16string>{u".", u"..", u".hidden.jpg", u"A.JPG", u"c.png", u"sub"}));
}

TEST_F(FsFindFile, NamesThatAreNotUtf8AreLeftOut)
{
    const std::string bad = (m_folder / "").string() + "\xff\xfe.jpg";
    const int fd = ::open(bad.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_EQ(Names(Search(Pattern("*.jpg"))), (std::vector<std::u16string>{u".hidden.jpg", u"A.JPG", u"b.jpg"}));
}

TEST(FsFindFileHandles, OnlySearchHandlesAreAccepted)
{
    WIN32_FIND_DATAW data;
    EXPECT_FALSE(FindNextFileW(INVALID_HANDLE_VALUE, &data));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(FindClose(nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

} // namespace
