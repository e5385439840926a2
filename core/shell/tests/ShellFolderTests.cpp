#include "core/shell/ShellFolder.h"
#include "core/shell/tests/TempFolder.h"
#include "platform/text/Utf.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

constexpr ULONG kAllAsked = SFGAO_LINK | SFGAO_READONLY | SFGAO_HIDDEN | SFGAO_FILESYSANCESTOR | SFGAO_FOLDER |
                            SFGAO_FILESYSTEM | SFGAO_HASSUBFOLDER;

std::u16string Wide(const fs::path& p) { return text::ToUtf16(p.string()); }

class ShellFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir.Write("album/2024/photo.jpg");
        fs::create_directories(m_dir.Path() / "empty");
        m_dir.Write("album/.thumbs");
        m_dir.Write("locked.jpg");
        fs::permissions(m_dir.Path() / "locked.jpg", fs::perms::owner_read);
        fs::create_symlink(m_dir.Path() / "album", m_dir.Path() / "album-link");
    }

    fs::path Path(const std::string& relative) const { return m_dir.Path() / relative; }
    ShellFolder Album() const
    {
        auto folder = BindToFolder(PathToPidl(Path("album")).get());
        EXPECT_TRUE(folder.has_value());
        return folder.value_or(ShellFolder::Desktop());
    }

    TempFolder m_dir;
};

TEST_F(ShellFolderTest, AttributesAnswerWhatWasAsked)
{
    const struct {
        std::string item;
        ULONG asked;
        ULONG expected;
    } cases[] = {
        {"album", kAllAsked, SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR | SFGAO_HASSUBFOLDER},
        {"album/2024", kAllAsked, SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR},
        {"empty", kAllAsked, SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR},
        {"album/2024/photo.jpg", kAllAsked, SFGAO_FILESYSTEM},
        {"album/2024/photo.jpg", SFGAO_FOLDER, 0},
        {"album/.thumbs", kAllAsked, SFGAO_FILESYSTEM | SFGAO_HIDDEN},
        {"locked.jpg", kAllAsked, SFGAO_FILESYSTEM | SFGAO_READONLY},
        {"album-link", kAllAsked,
         SFGAO_LINK | SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR | SFGAO_HASSUBFOLDER},
        {"album-link", SFGAO_LINK | SFGAO_HIDDEN, SFGAO_LINK},
    };
    for (const auto& c : cases) {
        ULONG attributes = c.asked;
        const PidlPtr list = PathToPidl(Path(c.item), &attributes);
        ASSERT_NE(list, nullptr) << c.item;
        EXPECT_EQ(PidlToPath(list.get()), Path(c.item));
        EXPECT_EQ(attributes, c.expected) << c.item << " asked " << std::hex << c.asked;
    }
}

TEST_F(ShellFolderTest, ParsingStaysInsideTheFolderAndNeedsAnExistingItem)
{
    const ShellFolder album = Album();
    const struct {
        std::u16string name;
        const char* expected; // relative to the album; null when refused
    } cases[] = {
        {u"2024", "2024"},
        {u"2024/photo.jpg", "2024/photo.jpg"},
        {u"2024/../2024/./photo.jpg", "2024/photo.jpg"},
        {u"2024/", "2024"},
        {Wide(Path("album/2024")), "2024"}, // absolute, inside
        {u"", nullptr},
        {u".", "."},
        {Wide(Path("album")), "."},
        {u"..", nullptr},
        {u"../locked.jpg", nullptr},  // exists, but outside
        {Wide(Path("locked.jpg")), nullptr},
        {u"2024/missing.jpg", nullptr},
        {std::u16string(u"2024\0/photo.jpg", 15), nullptr},
    };
    for (const auto& c : cases) {
        const PidlPtr list = ParseDisplayNameToPidl(album, c.name);
        if (c.expected == nullptr) {
            EXPECT_EQ(list, nullptr) << text::ToUtf8(c.name);
            continue;
        }
        ASSERT_NE(list, nullptr) << text::ToUtf8(c.name);
        EXPECT_TRUE(ComparePidls(list.get(), PidlFromPath(c.expected).get())) << text::ToUtf8(c.name);
        // The folder's list and the relative one together name the item.
        const PidlPtr full = ConcatPidls(PathToPidl(album.Path()).get(), list.get());
        EXPECT_EQ(PidlToPath(full.get()), std::string(c.expected) == "." ? Path("album") : Path("album") / c.expected);
    }
}

TEST_F(ShellFolderTest, RelativeNamesOnTheDesktopCountFromTheTop)
{
    const PidlPtr list = PathToPidl(Path("album").relative_path());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(PidlToPath(list.get()), Path("album"));
    EXPECT_EQ(PidlSize(PathToPidl("/").get()), 2u); // the top itself: the desktop's empty list
}

TEST_F(ShellFolderTest, DeepPathsBeyondTheOldLimitGetAList)
{
    // Deeper than 260 wide characters: Linux paths may be, and no stored
    // field limits an item id list, so they parse and bind like any other.
    fs::path deep = m_dir.Path();
    for (int level = 0; level < 6; ++level)
        deep /= std::string(60, static_cast<char>('a' + level));
    fs::create_directories(deep);
    ASSERT_GT(Wide(deep).size(), MAX_PATH);

    ULONG attributes = SFGAO_FOLDER;
    const PidlPtr list = PathToPidl(deep, &attributes);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(attributes, SFGAO_FOLDER);
    EXPECT_EQ(PidlToPath(list.get()), deep);
    const auto folder = BindToFolder(list.get());
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(folder->Path(), deep);
}

TEST_F(ShellFolderTest, BindingGivesFoldersOnly)
{
    const auto album = BindToFolder(PathToPidl(Path("album")).get());
    ASSERT_TRUE(album.has_value());
    EXPECT_EQ(album->Path(), Path("album"));
    const auto year = album->BindToObject(album->ParseDisplayName(u"2024").get());
    ASSERT_TRUE(year.has_value());
    EXPECT_EQ(year->Path(), Path("album/2024"));

    EXPECT_FALSE(album->BindToObject(PidlFromPath("2024/photo.jpg").get()).has_value());
    EXPECT_FALSE(album->BindToObject(PidlFromPath("gone").get()).has_value());
    EXPECT_FALSE(album->BindToObject(PidlFromPath(".").get()).has_value()); // itself
    EXPECT_FALSE(BindToFolder(PidlFromPath(Path("album/2024/photo.jpg")).get()).has_value());
    EXPECT_FALSE(BindToFolder(nullptr).has_value());
    const BYTE malformed[] = {1, 0, 0, 0};
    EXPECT_FALSE(BindToFolder(malformed).has_value());

    // The desktop's own list cannot be bound below the desktop, and falls back to it.
    const auto desktop = BindToFolder(PidlFromPath("/").get());
    ASSERT_TRUE(desktop.has_value());
    EXPECT_EQ(desktop->Path(), fs::path("/"));
}

TEST_F(ShellFolderTest, DisplayNamesByKind)
{
    const ShellFolder album = Album();
    const PidlPtr photo = PidlFromPath("2024/photo.jpg");
    const PidlPtr itself = PidlFromPath(".");
    const struct {
        const BYTE* item;
        DWORD flags;
        std::u16string expected;
    } cases[] = {
        {photo.get(), SHGDN_NORMAL, u"photo.jpg"},
        {photo.get(), SHGDN_INFOLDER, u"photo.jpg"},
        {photo.get(), SHGDN_FORPARSING | SHGDN_INFOLDER, u"photo.jpg"},
        {photo.get(), SHGDN_FORPARSING, Wide(Path("album/2024/photo.jpg"))},
        {itself.get(), SHGDN_NORMAL, u"album"},
        {itself.get(), SHGDN_FORPARSING, Wide(Path("album"))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetDisplayNameOfPidl(album, c.item, c.flags), c.expected) << std::hex << c.flags;

    EXPECT_EQ(GetDisplayNameOfPidl(ShellFolder::Desktop(), itself.get(), SHGDN_NORMAL), u"/");
    EXPECT_EQ(GetDisplayNameOfPidl(ShellFolder::Desktop(), PidlFromPath(Path("album")).get(), SHGDN_FORPARSING),
              Wide(Path("album")));
    const BYTE dotDot[] = {5, 0, 1, '.', '.', 0, 0};
    EXPECT_FALSE(GetDisplayNameOfPidl(album, dotDot, SHGDN_FORPARSING).has_value());
    EXPECT_FALSE(GetDisplayNameOfPidl(album, nullptr, SHGDN_NORMAL).has_value());
}

} // namespace
