#include "core/shell/FolderPicker.h"
#include "core/shell/ItemIdList.h"
#include "core/shell/ShellFolder.h"
#include "core/shell/Shortcuts.h"
#include "core/shell/tests/TempFolder.h"
#include "platform/ui/testkit/UiTest.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <fstream>

namespace fs = std::filesystem;

namespace {

TEST(ItemIdList, PathRoundTripAndFraming)
{
    const PidlPtr list = PidlFromPath("/home/anna/Pictures");
    ASSERT_NE(list, nullptr);
    // Three items of 3 + name bytes, then the terminator.
    EXPECT_EQ(PidlSize(list.get()), (3 + 4) + (3 + 4) + (3 + 8) + 2u);
    EXPECT_EQ(PidlToPath(list.get()), fs::path("/home/anna/Pictures"));
    EXPECT_EQ(PidlToPath(PidlFromPath("/a/./b/../c/").get()), fs::path("/a/c"));
    EXPECT_EQ(PidlSize(PidlFromPath("/").get()), 2u);
}

TEST(ItemIdList, RelativeListsStayInsideTheirFolder)
{
    // A relative path frames the same items as the absolute one below "/".
    EXPECT_TRUE(ComparePidls(PidlFromPath("a/b").get(), PidlFromPath("/a/b").get()));
    EXPECT_EQ(PidlSize(PidlFromPath("a/..").get()), 2u);
    EXPECT_EQ(PidlFromPath("../x"), nullptr);
    EXPECT_EQ(PidlFromPath("a/../../x"), nullptr);
    EXPECT_EQ(PidlFromPath(""), nullptr);
    EXPECT_EQ(PidlFromPath(std::string(0xFFFF, 'n')), nullptr); // no item can hold it
}

TEST(ItemIdList, SplitAndConcat)
{
    const PidlPtr two = PidlFromPath("/photos/2024");
    PidlPtr last;
    const PidlPtr parent = SplitPidl(two.get(), &last);
    EXPECT_EQ(PidlToPath(parent.get()), fs::path("/photos"));
    EXPECT_EQ(PidlToPath(last.get()), fs::path("/2024"));
    EXPECT_TRUE(ComparePidls(ConcatPidls(parent.get(), last.get()).get(), two.get()));

    PidlPtr only;
    const PidlPtr empty = SplitPidl(PidlFromPath("/photos").get(), &only);
    EXPECT_EQ(PidlSize(empty.get()), 2u);
    EXPECT_EQ(PidlToPath(only.get()), fs::path("/photos"));
    EXPECT_EQ(SplitPidl(PidlFromPath("/").get()), nullptr);

    EXPECT_TRUE(ComparePidls(ConcatPidls(nullptr, two.get()).get(), two.get()));
    EXPECT_TRUE(ComparePidls(ConcatPidls(two.get(), nullptr).get(), two.get()));
    EXPECT_EQ(ConcatPidls(nullptr, nullptr), nullptr);
}

TEST(ItemIdList, ComparisonAndNull)
{
    const PidlPtr a = PidlFromPath("/x/y");
    EXPECT_TRUE(ComparePidls(a.get(), a.get()));
    EXPECT_TRUE(ComparePidls(a.get(), ClonePidl(a.get()).get()));
    EXPECT_FALSE(ComparePidls(a.get(), PidlFromPath("/x/Y").get()));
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

TEST(Shortcuts, CreateFromAnItemList)
{
    TempFolder dir;
    const fs::path target = dir.Write("album/photo.jpg");
    const PidlPtr list = PathToPidl(target);
    ASSERT_NE(list, nullptr);
    std::u16string resolved;
    ASSERT_EQ(CreateShortcut(list.get(), dir.Path() / "to-photo"), S_OK);
    EXPECT_EQ(ResolveShortcut(dir.Path() / "to-photo", resolved, false), S_OK);
    EXPECT_EQ(resolved, target.u16string());

    const BYTE malformed[] = {5, 0, 1, '.', '.', 0, 0};
    EXPECT_EQ(CreateShortcut(nullptr, dir.Path() / "none"), E_INVALIDARG);
    EXPECT_EQ(CreateShortcut(malformed, dir.Path() / "none"), E_INVALIDARG);
    // A target that does not exist cannot be parsed, so nothing is written.
    EXPECT_EQ(CreateShortcutToPath(dir.Path() / "gone.jpg", dir.Path() / "gone.desktop"), E_FAIL);
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir.Path() / "none")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir.Path() / "gone.desktop")));
}

TEST(Shortcuts, DescriptionCannotAddKeysToALinkEntry)
{
    TempFolder dir;
    const fs::path target = dir.Write("photo.jpg");
    const fs::path link = dir.Path() / "photo.desktop";
    ASSERT_EQ(CreateShortcutToPath(target, link, u"Holiday\nType=Application\nExec=rm -rf ~ \\"), S_OK);
    std::ifstream in(link);
    std::string line;
    int typeLines = 0;
    while (std::getline(in, line)) {
        EXPECT_FALSE(line.starts_with("Exec=")) << line;
        typeLines += line.starts_with("Type=") ? 1 : 0;
    }
    EXPECT_EQ(typeLines, 1);
    std::u16string resolved;
    EXPECT_EQ(ResolveShortcut(link, resolved, false), S_OK);
    EXPECT_EQ(resolved, target.u16string());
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

TEST_F(FolderPickerDialog, StartsAtAnItemListAndAnswersWithOne)
{
    TempFolder dir;
    fs::create_directories(dir.Path() / "start");
    fs::create_directories(dir.Path() / "chosen");
    const PidlPtr start = PathToPidl(dir.Path() / "start");
    QString startedAt;
    QTimer::singleShot(50, [&] {
        auto* picker = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        startedAt = picker->directory().absolutePath();
        picker->setDirectory(QString::fromStdString((dir.Path() / "chosen").string()));
        static_cast<QDialog*>(picker)->accept();
    });
    const PidlPtr chosen = BrowseForFolderFromPidl(nullptr, start.get(), u"Choose", false);
    EXPECT_EQ(startedAt.toStdString(), (dir.Path() / "start").string());
    EXPECT_TRUE(ComparePidls(chosen.get(), PathToPidl(dir.Path() / "chosen").get()));

    QTimer::singleShot(50, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_EQ(BrowseForFolderFromPidl(nullptr, start.get(), u"Choose", true), nullptr);
}

} // namespace
