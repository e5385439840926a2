#include "core/shell/FolderPicker.h"
#include "core/shell/ItemIdList.h"
#include "core/shell/Shortcuts.h"
#include "platform/ui/testkit/UiTest.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <fstream>

namespace fs = std::filesystem;

namespace {

class TempFolder {
public:
    TempFolder()
    {
        char pattern[] = "/tmp/korvane-shell-XXXXXX";
        m_path = mkdtemp(pattern);
    }
    ~TempFolder() { fs::remove_all(m_path); }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

TEST(ItemIdList, PathRoundTripAndFraming)
{
    const PidlPtr list = PathToPidl("/home/anna/Pictures");
    ASSERT_NE(list, nullptr);
    // Three items of 3 + name bytes, then the terminator.
    EXPECT_EQ(PidlSize(list.get()), (3 + 4) + (3 + 4) + (3 + 8) + 2u);
    EXPECT_EQ(PidlToPath(list.get()), fs::path("/home/anna/Pictures"));
    EXPECT_EQ(GetDisplayNameOfPidl(list.get()), u"Pictures");
    EXPECT_EQ(PidlToPath(PathToPidl("/a/./b/../c/").get()), fs::path("/a/c"));
    const PidlPtr desktop = PathToPidl("/");
    EXPECT_EQ(PidlSize(desktop.get()), 2u);
    EXPECT_EQ(GetDisplayNameOfPidl(desktop.get()), u"/");
}

TEST(ItemIdList, SplitAndConcat)
{
    const PidlPtr two = PathToPidl("/photos/2024");
    PidlPtr last;
    const PidlPtr parent = SplitPidl(two.get(), &last);
    EXPECT_EQ(PidlToPath(parent.get()), fs::path("/photos"));
    EXPECT_EQ(PidlToPath(last.get()), fs::path("/2024"));
    EXPECT_TRUE(ComparePidls(ConcatPidls(parent.get(), last.get()).get(), two.get()));

    PidlPtr only;
    const PidlPtr empty = SplitPidl(PathToPidl("/photos").get(), &only);
    EXPECT_EQ(PidlSize(empty.get()), 2u);
    EXPECT_EQ(PidlToPath(only.get()), fs::path("/photos"));
    EXPECT_EQ(SplitPidl(PathToPidl("/").get()), nullptr);

    EXPECT_TRUE(ComparePidls(ConcatPidls(nullptr, two.get()).get(), two.get()));
    EXPECT_TRUE(ComparePidls(ConcatPidls(two.get(), nullptr).get(), two.get()));
    EXPECT_EQ(ConcatPidls(nullptr, nullptr), nullptr);
}

TEST(ItemIdList, ComparisonAndNull)
{
    const PidlPtr a = PathToPidl("/x/y");
    EXPECT_TRUE(ComparePidls(a.get(), a.get()));
    EXPECT_TRUE(ComparePidls(a.get(), ClonePidl(a.get()).get()));
    EXPECT_FALSE(ComparePidls(a.get(), PathToPidl("/x/Y").get()));
    EXPECT_FALSE(ComparePidls(a.get(), nullptr));
    EXPECT_FALSE(ComparePidls(nullptr, nullptr));
    EXPECT_EQ(PidlSize(nullptr), 0u);
    EXPECT_EQ(ClonePidl(nullptr), nullptr);
}

TEST(ItemIdList, MalformedListsFromOutsideAreRefused)
{
    const BYTE sizeOne[] = {1, 0, 0, 0};                      // an item too short to hold its own size
    const BYTE dotDot[] = {5, 0, 1, '.', '.', 0, 0};          // a component leaving the tree
    const BYTE slash[] = {6, 0, 1, 'a', '/', 'b', 0, 0};      // two components in one
    const BYTE otherKind[] = {4, 0, 9, 'a', 0, 0};
    EXPECT_EQ(PidlSize(sizeOne), 0u);
    EXPECT_FALSE(PidlToPath(sizeOne).has_value());
    EXPECT_FALSE(PidlToPath(dotDot).has_value());
    EXPECT_FALSE(PidlToPath(slash).has_value());
    EXPECT_FALSE(PidlToPath(otherKind).has_value());
    const BYTE unterminated[] = {4, 0, 1, 'a', 4, 0, 1, 'b'};
    EXPECT_EQ(PidlSize(unterminated, sizeof unterminated), 0u);
}

TEST(Shortcuts, ResolveEachKind)
{
    TempFolder dir;
    const fs::path target = dir.Path() / "photo.jpg";
    std::ofstream(target) << "x";
    std::u16string resolved;

    ASSERT_EQ(CreateShortcutToPath(target, dir.Path() / "photo-link", u""), S_OK);
    EXPECT_EQ(ResolveShortcut(dir.Path() / "photo-link", resolved, false), S_OK);
    EXPECT_EQ(resolved, target.u16string());

    ASSERT_EQ(CreateShortcutToPath(target, dir.Path() / "photo.desktop", u"My photo"), S_OK);
    resolved.clear();
    EXPECT_EQ(ResolveShortcut(dir.Path() / "photo.desktop", resolved, false), S_OK);
    EXPECT_EQ(resolved, target.u16string());
    EXPECT_EQ(CreateShortcutToPath(target, dir.Path() / "photo.desktop", u"again"), E_FAIL); // never replaced

    std::ofstream(dir.Path() / "site.url") << "[InternetShortcut]\r\nURL=https://example.org/a b\r\n";
    resolved.clear();
    EXPECT_EQ(ResolveShortcut(dir.Path() / "site.url", resolved, false), E_FAIL);
    EXPECT_EQ(ResolveShortcut(dir.Path() / "site.url", resolved, true), S_OK);
    EXPECT_EQ(resolved, u"https://example.org/a b");

    std::ofstream(dir.Path() / "empty.url") << "[InternetShortcut]\nIconIndex=0\n";
    EXPECT_EQ(ResolveShortcut(dir.Path() / "empty.url", resolved, true), E_FAIL);
    EXPECT_EQ(ResolveShortcut(target, resolved, true), E_FAIL);
}

TEST(FolderPicker, NearestExistingParent)
{
    TempFolder dir;
    fs::create_directories(dir.Path() / "a");
    EXPECT_EQ(NearestExistingFolder(dir.Path() / "a" / "gone" / "deeper"), dir.Path() / "a");
    EXPECT_EQ(NearestExistingFolder(dir.Path() / "a"), dir.Path() / "a");
    EXPECT_EQ(NearestExistingFolder(""), fs::path());
}

using FolderPickerDialog = ui::test::UiTest;

TEST_F(FolderPickerDialog, StartsAtTheNearestParentAndReturnsTheChoice)
{
    TempFolder dir;
    fs::create_directories(dir.Path() / "a" / "chosen");
    fs::path folder = dir.Path() / "a" / "x" / "y";
    QString startedAt;
    QTimer::singleShot(50, [&] {
        auto* picker = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        startedAt = picker->directory().absolutePath();
        picker->setDirectory(QString::fromStdString((dir.Path() / "a" / "chosen").string()));
        static_cast<QDialog*>(picker)->accept();
    });
    ASSERT_TRUE(BrowseForFolder(nullptr, folder, u"Choose", false));
    EXPECT_EQ(startedAt.toStdString(), (dir.Path() / "a").string());
    EXPECT_EQ(folder, dir.Path() / "a" / "chosen");

    fs::path unchanged = dir.Path() / "a";
    QTimer::singleShot(50, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_FALSE(BrowseForFolder(nullptr, unchanged, u"Choose", true));
    EXPECT_EQ(unchanged, dir.Path() / "a");
}

} // namespace
