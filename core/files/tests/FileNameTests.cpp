#include "core/files/FileNames.h"

#include "TempFolder.h"

#include <memory>
#include <vector>

namespace {

using FileNames = TempFolderTest;

struct UniqueCase {
    std::vector<const char*> existing;
    const char* requested;
    WCHAR separator;
    bool prefixMatch;
    const char* expected;
};

class UniqueName : public TempFolderTest, public ::testing::WithParamInterface<UniqueCase> {};

TEST_P(UniqueName, FindsTheFirstFreeName)
{
    for (const char* name : GetParam().existing)
        Write(Path(name), "");
    CString output;
    ASSERT_TRUE(MakeUniqueFileName(WidePath(GetParam().requested).c_str(), output, GetParam().separator,
                                   GetParam().prefixMatch));
    EXPECT_EQ(text::ToUtf8(output.GetString()), Path(GetParam().expected).string());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UniqueName,
    ::testing::Values(UniqueCase{{}, "photo.jpg", 0, false, "photo.jpg"},
                      UniqueCase{{"photo.jpg"}, "photo.jpg", 0, false, "photo_2.jpg"},
                      UniqueCase{{"photo.jpg", "photo_2.jpg"}, "photo.jpg", 0, false, "photo_3.jpg"},
                      UniqueCase{{"photo_7.jpg"}, "photo_7.jpg", 0, false, "photo_8.jpg"},
                      UniqueCase{{"shot5.jpg"}, "shot5.jpg", 0, false, "shot5_2.jpg"},
                      UniqueCase{{"scan"}, "scan", u'-', false, "scan-2"},
                      UniqueCase{{"photo.jpg.bak"}, "photo.jpg", 0, true, "photo_2.jpg"},
                      UniqueCase{{"photo.jpg.bak"}, "photo.jpg", 0, false, "photo.jpg"},
                      UniqueCase{{"a_.txt"}, "a_.txt", 0, false, "a_1.txt"}));

TEST_F(FileNames, LongPathTakesTheStoredSpelling)
{
    std::filesystem::create_directories(Path("DCIM/Camera"));
    Write(Path("DCIM/Camera/IMG_1.JPG"), "");
    CString expanded;
    ASSERT_TRUE(ExpandToLongPath(WidePath("dcim/camera/img_1.jpg").c_str(), expanded));
    EXPECT_EQ(text::ToUtf8(expanded.GetString()), Path("DCIM/Camera/IMG_1.JPG").string());

    EXPECT_FALSE(ExpandToLongPath(WidePath("DCIM/missing").c_str(), expanded));
    ASSERT_TRUE(ExpandToLongPath(u"/", expanded));
    EXPECT_EQ(std::u16string(expanded.GetString()), u"/");
    ASSERT_TRUE(ExpandToLongPath(WidePath("DCIM//*.JPG").c_str(), expanded));
    EXPECT_EQ(text::ToUtf8(expanded.GetString()), Path("DCIM/*.JPG").string());
}

TEST_F(FileNames, ShortAnsiPathIsTheUtf8Path)
{
    const std::unique_ptr<char[]> path(GetShortAnsiPath(u"/nowhere/Grüße.dbf"));
    EXPECT_STREQ(path.get(), "/nowhere/Grüße.dbf");
}

} // namespace
