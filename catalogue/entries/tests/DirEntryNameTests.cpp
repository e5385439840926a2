#include "catalogue/assets/AssetPaths.h"
#include "catalogue/data/tests/FakeCatalogue.h"
#include "catalogue/entries/tests/FakeDirEntry.h"
#include "catalogue/entries/tests/FolderEntryFixture.h"
#include "catalogue/folders/tests/FakeVirtualFolder.h"
#include "core/shell/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

using cataloguetest::FakeDataManager;
using cataloguetest::FakeDirEntry;
using cataloguetest::FakeVirtualFolder;
using cataloguetest::MakeEntry;

using cataloguetest::PathText;

// An entry at path whose record has the asset identifier.
DirEntryRefCountPtr MakeFakeEntryAt(const CString& path, LONG assetId)
{
    auto row = std::make_unique<CDBAssetRec>();
    row->assetId = assetId;
    row->name = FileNameOf(path);
    row->path = path;
    RefCountPtr<CAsset> asset(new CAsset(std::move(row), {}, {}, nullptr, false));
    return DirEntryRefCountPtr(new FakeDirEntry(asset, {}, nullptr, 0, 0));
}

// Entries of real files in a temporary folder whose entry is a file folder.
class DirEntryNameTest : public cataloguetest::FolderEntryTest {
protected:
    CString DisplayName(const DirEntryRefCountPtr& entry)
    {
        CString name;
        entry->GetDisplayName(&name);
        return name;
    }
};

TEST_F(DirEntryNameTest, FilesShowTheirNamesAndFoldersAnswerByTheirKind)
{
    EXPECT_EQ(DisplayName(FileEntry(m_temp.Write("photo.jpg"))), u"photo.jpg")
        << "the desktops here show extensions";
    EXPECT_EQ(DisplayName(FileEntry(m_temp.Path() / "README")), u"README");
    EXPECT_EQ(DisplayName(m_folder), PathText(m_temp.Path().filename()));

    const struct {
        int kind;
        const char16_t* path;
        const char16_t* expected;
    } cases[] = {
        {FolderKind::Null, u"/mnt/nothing", u"nothing"},
        {FolderKind::Null, u"bare", u"?"},
        {FolderKind::Archive, u"/p/trip.zip", u"trip.zip"},
        {FolderKind::Online, u"/online/album", u"album"},
        {FolderKind::Root, u"/media/card", u"/media/card"},
    };
    for (const auto& c : cases) {
        FakeDataManager manager;
        manager.makeFolder = [&](const FolderObjectRequest&) {
            return RefCountPtr<CVirtualFolder>(new FakeVirtualFolder(c.kind));
        };
        EXPECT_EQ(DisplayName(MakeEntry(c.path, {}, &manager, true)), c.expected) << "kind " << c.kind;
    }
}

TEST_F(DirEntryNameTest, ANewPathClearsTheDisplayName)
{
    const DirEntryRefCountPtr entry = FileEntry(m_temp.Write("a.jpg"));
    EXPECT_EQ(DisplayName(entry), u"a.jpg");
    entry->SetPath(PathText(m_temp.Path() / "b.png"));
    EXPECT_EQ(DisplayName(entry), u"b.png");
    entry->SetDisplayName(u"Given");
    EXPECT_EQ(DisplayName(entry), u"Given");
}

TEST_F(DirEntryNameTest, AShortcutIsResolvedOnceAndItsTargetAnswersFollowingOperations)
{
    const fs::path target = m_temp.Write("target.jpg");
    fs::create_symlink(target, m_temp.Path() / "go.lnk");
    DirEntryRefCountPtr targetEntry = MakeFakeEntryAt(PathText(target), 321);
    m_manager.SetEntryForPath(PathText(target), targetEntry);
    const DirEntryRefCountPtr shortcut = FileEntry(m_temp.Path() / "go.lnk");

    DirEntryRefCountPtr resolved;
    shortcut->GetLinkTarget(&resolved, FALSE, FALSE);
    EXPECT_TRUE(resolved == targetEntry);
    shortcut->GetLinkTarget(&resolved, FALSE, FALSE);
    EXPECT_EQ(m_manager.pathLookups, 1) << "resolved once";

    CString path;
    shortcut->GetPath(&path, 1);
    EXPECT_EQ(path, PathText(target));
    shortcut->GetPath(&path, 0);
    EXPECT_EQ(path, PathText(m_temp.Path() / "go.lnk"));
    EXPECT_EQ(shortcut->GetAssetID(0), 321);

    shortcut->GetLinkTarget(&resolved, TRUE, FALSE);
    EXPECT_EQ(m_manager.pathLookups, 2) << "a refresh reads the shortcut again";
}

// The folder object answers for existence: the fake's set stands for the disk.
TEST_F(DirEntryNameTest, ExistenceSizeAndCaptionAreTheAssetsAndAShortcutPassesThemToItsTarget)
{
    const fs::path target = m_temp.Write("sea.jpg", std::string(1536, 'x'));
    const DirEntryRefCountPtr targetEntry = FileEntry(target);
    m_manager.SetEntryForPath(PathText(target), targetEntry);
    fs::create_symlink(target, m_temp.Path() / "sea.lnk");
    const DirEntryRefCountPtr shortcut = FileEntry(m_temp.Path() / "sea.lnk");

    double size = 0;
    EXPECT_TRUE(targetEntry->GetFileSize(&size, 5));
    EXPECT_EQ(size, static_cast<double>(fs::file_size(target)));
    EXPECT_TRUE(targetEntry->IsSameAsset(targetEntry));
    EXPECT_FALSE(targetEntry->IsSameAsset(shortcut));
    EXPECT_FALSE(targetEntry->IsSameAsset(DirEntryRefCountPtr()));

    EXPECT_TRUE(shortcut->SetCaption(u"Low tide", 2, 0));
    CString caption;
    EXPECT_TRUE(targetEntry->GetAsset()->GetCaption(&caption, 3));
    EXPECT_EQ(caption, u"Low tide") << "a shortcut's caption is its target's";

    m_folderFake->existing.insert(PathText(target));
    EXPECT_TRUE(shortcut->Exists(1, 1));
    m_folderFake->existing.clear();
    EXPECT_TRUE(targetEntry->Exists(0, 0)) << "remembered until refreshed";
    EXPECT_FALSE(targetEntry->Exists(1, 0));
    EXPECT_FALSE(shortcut->Exists(1, 1));
}

TEST_F(DirEntryNameTest, AShortcutWithoutTargetAnswersFromItsOwnAssetUntilRefreshed)
{
    const fs::path target = m_temp.Path() / "later.jpg";
    fs::create_symlink(target, m_temp.Path() / "dangling.lnk");
    const DirEntryRefCountPtr shortcut = FileEntry(m_temp.Path() / "dangling.lnk");
    m_manager.SetEntryForPath(PathText(target), MakeFakeEntryAt(PathText(target), 5));

    DirEntryRefCountPtr resolved;
    shortcut->GetLinkTarget(&resolved, FALSE, FALSE);
    EXPECT_TRUE(resolved.IsNull());
    CString path = u"left over";
    shortcut->GetPath(&path, 1);
    EXPECT_TRUE(path.IsEmpty());
    EXPECT_EQ(shortcut->GetAssetID(0), 0) << "its own asset answers";
    CString name;
    shortcut->GetFileName(&name, 1);
    EXPECT_EQ(name, u"dangling.lnk");

    m_temp.Write("later.jpg");
    shortcut->GetLinkTarget(&resolved, FALSE, FALSE);
    EXPECT_TRUE(resolved.IsNull()) << "not read again without a refresh";
    shortcut->GetLinkTarget(&resolved, TRUE, FALSE);
    EXPECT_FALSE(resolved.IsNull());

    const fs::path web = m_temp.Write("site.url", "[InternetShortcut]\nURL=https://example.org/\n");
    const DirEntryRefCountPtr webShortcut = FileEntry(web);
    webShortcut->GetLinkTarget(&resolved, FALSE, FALSE);
    ASSERT_FALSE(resolved.IsNull()) << "a web shortcut's target carries its address";
    CString address;
    webShortcut->GetPath(&address, 1);
    EXPECT_EQ(address, u"https://example.org/");
    EXPECT_FALSE(webShortcut->IsFolder(0, 1, 1));
}

TEST_F(DirEntryNameTest, ItemIdListsJoinTheParentsListAndTheItem)
{
    const fs::path file = m_temp.Write("a.jpg");
    const DirEntryRefCountPtr entry = FileEntry(file);
    const PidlPtr pidl = entry->GetPidl(0);
    const std::optional<fs::path> back = PidlToPath(pidl.get());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, file);
    PidlPtr copy;
    EXPECT_EQ(entry->CopyPidl(&copy), 1);
    EXPECT_TRUE(ComparePidls(copy.get(), pidl.get()));
    EXPECT_TRUE(m_folder->GetShellFolder().has_value());
    EXPECT_FALSE(entry->GetShellFolder().has_value()) << "a file is no folder";

    const DirEntryRefCountPtr orphan = MakeEntry(PathText(file), {}, &m_manager);
    EXPECT_EQ(PidlSize(orphan->GetPidl(0).get()), 0u) << "no parent, no list";
}

TEST_F(DirEntryNameTest, ItemsInsideAnArchiveKeepAnEmptyListWithoutRetrying)
{
    m_folderFake->kind = FolderKind::Archive;
    const DirEntryRefCountPtr entry = FileEntry(m_temp.Write("a.jpg"));
    EXPECT_EQ(PidlSize(entry->GetPidl(0).get()), 0u);
    m_folderFake->kind = FolderKind::FileFolder;
    EXPECT_EQ(PidlSize(entry->GetPidl(0).get()), 0u) << "the empty list is kept";
}

TEST_F(DirEntryNameTest, RenamingGivesTheFolderObjectItsNameAndTakesTheNewList)
{
    FakeVirtualFolder* renamed = new FakeVirtualFolder;
    RefCountPtr<CVirtualFolder> held(renamed);
    m_manager.makeFolder = [&](const FolderObjectRequest&) { return held; };
    const fs::path old = m_temp.Path() / "old";
    fs::create_directory(old);
    const DirEntryRefCountPtr folder = MakeEntry(PathText(old), m_folder, &m_manager, true);
    ASSERT_TRUE(folder->EnsureFolder());
    EXPECT_EQ(DisplayName(folder), u"old");

    const fs::path now = m_temp.Path() / "new";
    fs::rename(old, now);
    folder->Rename(u"new", PathText(now), PathToPidl(now));
    EXPECT_EQ(renamed->lastName, u"new");
    EXPECT_EQ(renamed->lastPath, PathText(now));
    EXPECT_EQ(DisplayName(folder), u"new");
    EXPECT_EQ(PidlToPath(folder->GetPidl(0).get()), now);

    folder->Rename(u"again", PathText(m_temp.Path() / "again"), nullptr);
    fs::rename(now, m_temp.Path() / "again");
    EXPECT_EQ(PidlToPath(folder->GetPidl(0).get()), m_temp.Path() / "again") << "built again when next asked";
}

} // namespace
