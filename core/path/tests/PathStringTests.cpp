#include "core/path/OwnedStrings.h"
#include "core/path/PathStrings.h"

#include <gtest/gtest.h>

#include "platform/fs/MountTable.h"
#include "platform/text/Utf.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <unistd.h>

namespace {

std::string U8(const CString& s)
{
    return text::ToUtf8(std::u16string_view(s.GetString(), s.GetLength()));
}

CString W(const std::string& s)
{
    return CString(text::ToUtf16(s));
}

// Quotes both strings in test names, so that a failing case is easy to find.
std::string Q(const char* s)
{
    return s ? testing::PrintToString(std::string(s)) : "null";
}

struct SplitCase {
    int mode;
    const char* path;
    const char* folder;
    const char* name;
    friend void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.mode << ' ' << Q(c.path); }
};

class SplitPathTable : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitPathTable, SplitsWithoutTheSeparator)
{
    const SplitCase& c = GetParam();
    CString folder = u"old", name = u"old";
    SplitPath(W(c.path), folder, name, c.mode);
    EXPECT_EQ(U8(folder), c.folder);
    EXPECT_EQ(U8(name), c.name);

    CStringA folderA, nameA;
    SplitPathA(c.path, folderA, nameA, c.mode);
    EXPECT_EQ(std::string(folderA.GetString()), c.folder);
    EXPECT_EQ(std::string(nameA.GetString()), c.name);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitPathTable,
                         testing::Values(SplitCase{0, "file.jpg", "", "file.jpg"},
                                         SplitCase{-1, "file.jpg", "file.jpg", ""},
                                         SplitCase{0, "/a/b.jpg", "/a", "b.jpg"},
                                         SplitCase{-1, "/srv/share/dir", "/srv", "share/dir"},
                                         SplitCase{-1, "//srv/share", "//srv", "share"},
                                         SplitCase{0, "/", "", ""}, SplitCase{0, "a\\b", "", "a\\b"},
                                         SplitCase{0, "/d/\u00e9t\u00e9.png", "/d", "\u00e9t\u00e9.png"},
                                         SplitCase{0, "", "", ""}));

struct CombineCase {
    const char* folder;
    const char* relative;
    const char* result;
    friend void PrintTo(const CombineCase& c, std::ostream* os) { *os << Q(c.folder) << " + " << Q(c.relative); }
};

class CombinePathTable : public testing::TestWithParam<CombineCase> {};

TEST_P(CombinePathTable, JoinsWithOneSeparatorAndResolvesDots)
{
    const CombineCase& c = GetParam();
    const CString relative = c.relative ? W(c.relative) : CString();
    CString destination;
    CombinePath(destination, W(c.folder), c.relative ? relative.GetString() : nullptr);
    EXPECT_EQ(U8(destination), c.result);

    CStringA narrow;
    CombinePathA(narrow, c.folder, c.relative);
    EXPECT_EQ(std::string(narrow.GetString()), c.result);
}

INSTANTIATE_TEST_SUITE_P(Cases, CombinePathTable,
                         testing::Values(CombineCase{"/a/b", "c.jpg", "/a/b/c.jpg"},
                                         CombineCase{"/a/b/", "/c", "/a/b/c"},
                                         CombineCase{"/a/b", "../c", "/a/c"},
                                         CombineCase{"/a", "../../..", "/"},
                                         CombineCase{"a", "../../b", "../b"}, CombineCase{"a", "..", "."},
                                         CombineCase{"/a/./b//c/", nullptr, "/a/./b//c/"},
                                         CombineCase{"/a/./b", "", "/a/./b"},
                                         CombineCase{"/a", "./b//", "/a/b/"}, CombineCase{"", "x", "x"},
                                         CombineCase{"/x/..a/b..", "..b", "/x/..a/b../..b"}));

TEST(CombinePath, NeedsAFolderAndMayReuseIt)
{
    CString destination = u"kept";
    CombinePath(destination, nullptr, u"x");
    EXPECT_EQ(U8(destination), "kept");

    CString path = u"/photos";
    CombinePath(path, path, u"2024/a.jpg");
    EXPECT_EQ(U8(path), "/photos/2024/a.jpg");
}

struct ParentCase {
    const char* source;
    const char* parent;
    bool result;
    friend void PrintTo(const ParentCase& c, std::ostream* os) { *os << Q(c.source); }
};

class ParentFolderTable : public testing::TestWithParam<ParentCase> {};

TEST_P(ParentFolderTable, RemovesTheLastComponent)
{
    CString parent = u"old";
    EXPECT_EQ(GetParentFolder(W(GetParam().source), parent), GetParam().result);
    EXPECT_EQ(U8(parent), GetParam().parent);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParentFolderTable,
                         testing::Values(ParentCase{"/a/b", "/a", true}, ParentCase{"/a/b/", "/a", true},
                                         ParentCase{"/a", "/", true}, ParentCase{"/", "/", false},
                                         ParentCase{"name", "", true}, ParentCase{"", "", false},
                                         ParentCase{"a//b", "a", true}, ParentCase{"//a", "/", true}));

// A mount point other than "/" whose path has no links in it, so that the
// roots the system reports for paths below it are written the same way.
std::optional<std::string> SomeMountPoint()
{
    for (const fs::MountEntry& m : fs::ReadMountTable()) {
        if (m.mountPoint == "/" || m.mountPoint.find(' ') != std::string::npos)
            continue;
        std::unique_ptr<char, decltype(&std::free)> real(::realpath(m.mountPoint.c_str(), nullptr), &std::free);
        if (real && m.mountPoint == real.get() && std::filesystem::is_directory(m.mountPoint))
            return m.mountPoint;
    }
    return std::nullopt;
}

TEST(PathRoots, MountPointsAreRoots)
{
    EXPECT_TRUE(IsRootFolder(u"/"));
    EXPECT_TRUE(IsRootFolder(u"//"));
    EXPECT_FALSE(IsRootFolder(u""));
    EXPECT_FALSE(IsRootFolder(u"relative/"));
    EXPECT_FALSE(IsRootFolder(nullptr));

    const auto mount = SomeMountPoint();
    ASSERT_TRUE(mount) << "the test system has more than one mount";
    EXPECT_TRUE(IsRootFolder(W(*mount)));
    EXPECT_TRUE(IsRootFolder(W(*mount + "/")));
    EXPECT_FALSE(IsRootFolder(W(*mount + "/no-such-folder-here/")));

    CString parent;
    EXPECT_FALSE(GetParentFolder(W(*mount + "/"), parent)) << "a root is its own parent";
    EXPECT_EQ(U8(parent), *mount + "/");

    CString path = W(*mount + "/no-such-folder/file.jpg");
    ASSERT_TRUE(StripToRoot(path));
    EXPECT_EQ(U8(path), *mount + "/");

    CStringA narrow = (*mount + "/x/y").c_str();
    ASSERT_TRUE(StripToRootA(narrow));
    EXPECT_EQ(std::string(narrow.GetString()), *mount + "/");
}

TEST(PathRoots, FoldersInsideAFileSystemAreNot)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("korvane-path-root-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "sub");
    const std::string real = std::filesystem::canonical(folder).string();

    EXPECT_FALSE(IsRootFolder(W(real + "/sub")));
    CString root = W(real + "/sub/file.jpg");
    ASSERT_TRUE(StripToRoot(root));
    EXPECT_TRUE(IsRootFolder(root));
    EXPECT_EQ(real.rfind(U8(root), 0), 0u) << U8(root) << " is not a prefix of " << real;

    for (const char* unchanged : {"", "relative/file"}) {
        CString path = W(unchanged);
        EXPECT_FALSE(StripToRoot(path));
        EXPECT_EQ(U8(path), unchanged);
    }
    std::filesystem::remove_all(folder);
}

struct ExtensionCase {
    const char* path;
    const char* extension;
    bool has;
    friend void PrintTo(const ExtensionCase& c, std::ostream* os) { *os << Q(c.path) << ' ' << Q(c.extension); }
};

class HasExtensionTable : public testing::TestWithParam<ExtensionCase> {};

TEST_P(HasExtensionTable, ComparesTheLastExtensionIgnoringCase)
{
    EXPECT_EQ(HasExtension(W(GetParam().path), W(GetParam().extension)), GetParam().has);
}

INSTANTIATE_TEST_SUITE_P(Cases, HasExtensionTable,
                         testing::Values(ExtensionCase{"photo", "", true}, ExtensionCase{"photo", "jpg", false},
                                         ExtensionCase{"PHOTO.JPG", ".jpg", true},
                                         ExtensionCase{"/my.dir/file", "dir", false},
                                         ExtensionCase{"/my.dir/file", "", true},
                                         ExtensionCase{"a.tar.gz", "gz", true},
                                         ExtensionCase{"a.tar.gz", "tar.gz", false},
                                         ExtensionCase{"x.\u00c9JPG", "\u00e9jpg", true},
                                         ExtensionCase{"photo.jpg", "", false}));

struct ChangeCase {
    const char* path;
    const char* extension; // null for none
    const char* result;
    friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << Q(c.path) << ' ' << Q(c.extension); }
};

class AppendExtensionTable : public testing::TestWithParam<ChangeCase> {};

TEST_P(AppendExtensionTable, AddsExactlyOneDot)
{
    const ChangeCase& c = GetParam();
    CString output = u"untouched";
    const CString extension = c.extension ? W(c.extension) : CString();
    AppendExtension(W(c.path), c.extension ? extension.GetString() : nullptr, output);
    EXPECT_EQ(U8(output), c.result);
}

INSTANTIATE_TEST_SUITE_P(Cases, AppendExtensionTable,
                         testing::Values(ChangeCase{"photo", ".jpg", "photo.jpg"},
                                         ChangeCase{"photo", "jpg", "photo.jpg"},
                                         ChangeCase{"photo.", "jpg", "photo.jpg"},
                                         ChangeCase{"photo", "..x", "photo..x"},
                                         ChangeCase{"", "jpg", "untouched"}, ChangeCase{"photo", "", "untouched"},
                                         ChangeCase{"photo", nullptr, "untouched"}));

class ReplaceExtensionTable : public testing::TestWithParam<ChangeCase> {};

TEST_P(ReplaceExtensionTable, ReplacesOnlyTheLastComponentsExtension)
{
    const ChangeCase& c = GetParam();
    CString output;
    const CString extension = c.extension ? W(c.extension) : CString();
    ReplaceExtension(W(c.path), c.extension ? extension.GetString() : nullptr, output);
    EXPECT_EQ(U8(output), c.result);

    CStringA narrow;
    ReplaceExtensionA(c.path, c.extension, narrow);
    EXPECT_EQ(std::string(narrow.GetString()), c.result);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplaceExtensionTable,
                         testing::Values(ChangeCase{"/my.dir/file", "jpg", "/my.dir/file.jpg"},
                                         ChangeCase{"/my.dir/file", "", "/my.dir/file"},
                                         ChangeCase{"a.png", "jpg", "a.jpg"}, ChangeCase{"a.png", "", "a"},
                                         ChangeCase{"a.png", nullptr, "a"}, ChangeCase{"a.png", ".jpg", "a..jpg"},
                                         ChangeCase{"a.", "jpg", "a.jpg"},
                                         ChangeCase{"\u00e9t\u00e9.png", "jpg", "\u00e9t\u00e9.jpg"}));

TEST(ReplaceExtension, WorksInPlace)
{
    CString path = u"/p/a.raw";
    ReplaceExtension(path, u"xmp", path);
    EXPECT_EQ(U8(path), "/p/a.xmp");
}

struct TrailingCase {
    const char* path;
    bool add;
    const char* result;
    friend void PrintTo(const TrailingCase& c, std::ostream* os) { *os << Q(c.path) << (c.add ? " add" : " remove"); }
};

class TrailingSeparatorTable : public testing::TestWithParam<TrailingCase> {};

TEST_P(TrailingSeparatorTable, AddsOrRemovesOne)
{
    const TrailingCase& c = GetParam();
    CString path = W(c.path);
    SetTrailingBackslash(path, c.add);
    EXPECT_EQ(U8(path), c.result);

    CStringA narrow = c.path;
    SetTrailingBackslashA(narrow, c.add);
    EXPECT_EQ(std::string(narrow.GetString()), c.result);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrailingSeparatorTable,
                         testing::Values(TrailingCase{"/dir/", false, "/dir"}, TrailingCase{"/dir//", false, "/dir/"},
                                         TrailingCase{"/dir", true, "/dir/"}, TrailingCase{"/dir/", true, "/dir/"},
                                         TrailingCase{"/", false, "/"}, TrailingCase{"", true, ""},
                                         TrailingCase{"a\\", true, "a\\/"}, TrailingCase{"a\\", false, "a\\"}));

TEST(OwnedStrings, DuplicatesAreOwnedAndNeverNull)
{
    std::unique_ptr<WCHAR[]> empty(DuplicateString(nullptr));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty[0], 0);
    std::unique_ptr<char[]> copy(DuplicateStringA("abc"));
    EXPECT_STREQ(copy.get(), "abc");
}

TEST(OwnedStrings, ConversionsCountTheTerminator)
{
    char* utf8 = nullptr;
    ASSERT_EQ(WideToUtf8(u"", &utf8, -1), 1);
    std::unique_ptr<char[]> emptyOwned(utf8);
    EXPECT_EQ(utf8[0], '\0');

    ASSERT_EQ(WideToUtf8(u"\u00e9\U0001F600", &utf8, -1), 7);
    std::unique_ptr<char[]> owned(utf8);
    EXPECT_STREQ(utf8, "\u00e9\U0001F600");

    WCHAR* wide = nullptr;
    ASSERT_EQ(Utf8ToWide(utf8, &wide, -1), 4);
    std::unique_ptr<WCHAR[]> ownedWide(wide);
    EXPECT_EQ(std::u16string(wide), u"\u00e9\U0001F600");

    char small[6];
    char* into = small;
    EXPECT_EQ(WideToUtf8(u"\u00e9\U0001F600", &into, sizeof small), 0) << "never cut";
    char big[8];
    into = big;
    EXPECT_EQ(WideToUtf8(u"\u00e9\U0001F600", &into, sizeof big), 7);
    EXPECT_STREQ(big, "\u00e9\U0001F600");

    char* none = big;
    EXPECT_EQ(WideToUtf8(nullptr, &none, -1), 0);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(Utf8ToWide("x", nullptr, 4), 0);
}

} // namespace
