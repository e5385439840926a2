#include "catalogue/assets/Asset.h"
#include "catalogue/data/tests/FakeCatalogue.h"
#include "catalogue/entries/BurnFileDirEntry.h"
#include "catalogue/entries/DirEntryURL.h"
#include "catalogue/entries/tests/FakeDirEntry.h"
#include "catalogue/entries/tests/FolderEntryFixture.h"
#include "catalogue/folders/tests/FakeVirtualFolder.h"
#include "core/shell/tests/TempFolder.h"
#include "imaging/dib/DIBFactory.h"
#include "imaging/testing/TestPictures.h"
#include "plugins/host/tests/FakePlugInFormats.h"
#include "platform/text/Utf.h"
#include "plugins/images/Image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>

namespace {

namespace fs = std::filesystem;

using cataloguetest::FakeDirEntry;
using cataloguetest::MakeEntry;
using cataloguetest::PathText;

// Answers and out-values as text, so that the answers of any two operations compare.
std::string Describe(const CString& text) { return text::ToUtf8(text.AsView()); }
std::string Describe(const std::vector<CString>& names)
{
    std::string text;
    for (const CString& name : names)
        text += Describe(name) + ";";
    return text;
}
std::string Describe(const std::unique_ptr<Image>& image) { return image ? "image" : "none"; }
std::string Describe(const DirEntryRefCountPtr& entry)
{
    CString path;
    if (entry)
        entry->GetPath(&path, 0);
    return entry ? Describe(path) : "null";
}
std::string Describe(const std::optional<ShellFolder>& folder) { return folder ? "folder" : "none"; }
std::string Describe(CDataManager* manager) { return std::to_string(reinterpret_cast<std::uintptr_t>(manager)); }
template <class T>
    requires std::is_arithmetic_v<T>
std::string Describe(T value)
{
    return std::to_string(value);
}
template <class T>
    requires(std::is_trivially_copyable_v<T> && std::is_class_v<T>)
std::string Describe(const T& value)
{
    std::string bytes(sizeof(T), '\0');
    std::memcpy(bytes.data(), &value, sizeof(T));
    return bytes;
}

// An argument of an operation: a default value, or for an out-pointer room
// for what the operation writes, which then belongs to its answer.
template <class T>
struct Arg {
    std::remove_cvref_t<T> value{};
    T Get() { return value; }
    std::string Out() const { return {}; }
};
template <class T>
struct Arg<T*> {
    T value{};
    T* Get() { return &value; }
    std::string Out() const { return Describe(value); }
};
template <>
struct Arg<CThumbnailCache*> {
    CThumbnailCache* Get() { return nullptr; }
    std::string Out() const { return {}; }
};

// The answer and out-values of op called on object with default arguments.
template <class Ret, class... A, class Object, class Op>
std::string Answer(Object& object, Op op)
{
    std::tuple<Arg<A>...> args;
    std::string answer;
    std::apply(
        [&](auto&... arg) {
            if constexpr (std::is_void_v<Ret>)
                std::invoke(op, object, arg.Get()...);
            else
                answer = Describe(std::invoke(op, object, arg.Get()...));
            ((answer += "|" + arg.Out()), ...);
        },
        args);
    return answer;
}

// What an operation answers that finds nothing: value-initialised results and out-values.
template <class Ret, class... A>
std::string NothingAnswer()
{
    std::tuple<Arg<A>...> args;
    std::string answer;
    if constexpr (!std::is_void_v<Ret>)
        answer = Describe(Ret{});
    std::apply([&](auto&... arg) { ((answer += "|" + arg.Out()), ...); }, args);
    return answer;
}

template <class Ret, class... A>
std::pair<std::string, std::string> UrlAnswer(CDirEntry& url, Ret (CDirEntry::*op)(A...))
{
    return {Answer<Ret, A...>(url, op), NothingAnswer<Ret, A...>()};
}

template <class Ret, class... A>
std::string EntryAnswer(CDirEntry& entry, Ret (CDirEntry::*op)(A...))
{
    return Answer<Ret, A...>(entry, op);
}

enum class Rule { Own, Link };

struct RowResult {
    std::string name;
    Rule rule;
    std::string plain, plainAsset;
    std::string viaShortcut, shortcutAsset, targetAsset;
};

template <class Ret, class... A, class AssetOp>
RowResult Check(const char* name, Rule rule, Ret (CDirEntry::*entryOp)(A...), AssetOp assetOp, CDirEntry& plain,
                CDirEntry& shortcut, CDirEntry& target)
{
    RowResult row{name, rule, {}, {}, {}, {}, {}};
    row.plain = Answer<Ret, A...>(plain, entryOp);
    row.plainAsset = Answer<Ret, A...>(*plain.GetAsset(), assetOp);
    row.viaShortcut = Answer<Ret, A...>(shortcut, entryOp);
    row.shortcutAsset = Answer<Ret, A...>(*shortcut.GetAsset(), assetOp);
    row.targetAsset = Answer<Ret, A...>(*target.GetAsset(), assetOp);
    return row;
}

// A target whose record knows a value for every field, each unlike a fresh asset's.
RefCountPtr<CAsset> KnownAsset(const CString& path, CDataManager* manager)
{
    auto row = std::make_unique<CDBAssetRec>();
    row->assetId = 77;
    row->name = u"target.jpg";
    row->path = path;
    row->sortOrder = 5;
    row->isReadOnly = row->isHidden = row->hasAudio = row->hasEmbeddedProfile = 1;
    row->attributes = 0x21;
    row->modified = row->created = row->accessed = row->catalogDate = row->exifDate = row->lastScanComplete =
        row->rawDate = FILETIME{1234, 30000000};
    row->size = 4096;
    row->width = 640;
    row->height = 480;
    row->bitsPerPixel = 24;
    row->pageCount = 3;
    row->caption = u"caption";
    row->author = u"author";
    row->notes = u"notes";
    row->label = u"red";
    row->rating = 4;
    row->hasExifScan = row->tagged = row->developSettingsUsed = row->thumbnailRotated = row->embedPending = 1;
    row->edited = row->developed = row->orphan = 1;
    row->categoryCount = 2;
    row->keywordCount = 6;
    row->collectionCount = 8;
    row->hasCatalogMetadata = 1;
    row->developSettings = u"<settings/>";
    row->snapshots = u"<snapshot>one</snapshot>";
    row->validMask = ~0ULL;
    return RefCountPtr<CAsset>(new CAsset(std::move(row), {}, {}, manager, false));
}

using DirEntryOperationTest = cataloguetest::FolderEntryTest;

TEST_F(DirEntryOperationTest, EveryAssetRowAnswersFromTheAssetAndLinkRowsFromTheShortcutsTarget)
{
    const fs::path targetPath = m_temp.Write("target.jpg", std::string(100, 'x'));
    const DirEntryRefCountPtr target(
        new FakeDirEntry(KnownAsset(PathText(targetPath), &m_manager), m_folder, &m_manager, 0, 0));
    m_manager.SetEntryForPath(PathText(targetPath), target);
    fs::create_symlink(targetPath, m_temp.Path() / "go.lnk");
    const DirEntryRefCountPtr shortcut = FileEntry(m_temp.Path() / "go.lnk");
    const DirEntryRefCountPtr plain = FileEntry(m_temp.Write("plain.png", "png"));

    std::vector<RowResult> rows;
#define KORVANE_CHECK_ROW(rule, ret, name, assetName, params, args)                                              \
    rows.push_back(Check(#name, Rule::rule, &CDirEntry::name, &CAsset::assetName, *plain, *shortcut, *target));
    KORVANE_DIRENTRY_ASSET_OPERATIONS(KORVANE_CHECK_ROW)
#undef KORVANE_CHECK_ROW

    int linkRowsTellingTheAssetsApart = 0;
    for (const RowResult& row : rows) {
        EXPECT_EQ(row.plain, row.plainAsset) << row.name << " answers as the entry's asset";
        const std::string& expected = row.rule == Rule::Link ? row.targetAsset : row.shortcutAsset;
        EXPECT_EQ(row.viaShortcut, expected) << row.name << (row.rule == Rule::Link ? " follows" : " stays");
        if (row.rule == Rule::Link && row.targetAsset != row.shortcutAsset)
            ++linkRowsTellingTheAssetsApart;
    }
    EXPECT_GE(linkRowsTellingTheAssetsApart, 30) << "the target's answers differ from the shortcut's own";
}

} // namespace

namespace {

// A root or item of the given root kind under parent.
DirEntryRefCountPtr KindEntry(int rootKind, DirEntryRefCountPtr parent = {}, CDataManager* manager = nullptr)
{
    RefCountPtr<CAsset> asset(new CAsset(u"/r/item", parent, {}, manager, false, false));
    return DirEntryRefCountPtr(new FakeDirEntry(asset, parent, manager, 0, rootKind));
}

TEST(DirEntryRootKinds, EachPredicateAnswersForItsKindsOnly)
{
    using Predicate = BOOL (CDirEntry::*)();
    const struct {
        const char* name;
        Predicate predicate;
        std::set<int> kinds;
    } predicates[] = {
        {"IsSpecialRoot", &CDirEntry::IsSpecialRoot, {1, 2, 3, 7, 9, 13, 16, 18}},
        {"IsRootKind1", &CDirEntry::IsRootKind1, {1}},
        {"IsRootKind2", &CDirEntry::IsRootKind2, {2}},
        {"IsRootKind3", &CDirEntry::IsRootKind3, {3}},
        {"IsRootKind4", &CDirEntry::IsRootKind4, {4}},
        {"IsRootKind5", &CDirEntry::IsRootKind5, {5}},
        {"IsRootKind6", &CDirEntry::IsRootKind6, {6}},
        {"IsRootKind7", &CDirEntry::IsRootKind7, {7}},
        {"IsRootKind8", &CDirEntry::IsRootKind8, {8}},
        {"IsRootKind9", &CDirEntry::IsRootKind9, {9}},
        {"IsRootKind10", &CDirEntry::IsRootKind10, {10}},
        {"IsRootKind15", &CDirEntry::IsRootKind15, {15}},
        {"IsRootKind16", &CDirEntry::IsRootKind16, {16}},
        {"IsOneDriveAltRoot", &CDirEntry::IsOneDriveAltRoot, {}},
        {"AlwaysFalse", &CDirEntry::AlwaysFalse, {}},
    };
    for (int kind = 0; kind <= 22; ++kind) {
        const DirEntryRefCountPtr entry = KindEntry(kind);
        for (const auto& p : predicates)
            EXPECT_EQ(((*entry).*p.predicate)() != FALSE, p.kinds.count(kind) != 0) << p.name << " kind " << kind;
    }
}

TEST(DirEntryRootKinds, UnderRootKindWalksTheParentsAndKindOneStopsAtKinds2And3And16)
{
    for (int stop : {2, 3, 16}) {
        const DirEntryRefCountPtr item = KindEntry(0, KindEntry(stop, KindEntry(1)));
        EXPECT_FALSE(item->IsUnderRootKind1()) << "stops at kind " << stop;
    }
    const DirEntryRefCountPtr deep = KindEntry(0, KindEntry(0, KindEntry(1)));
    EXPECT_TRUE(deep->IsUnderRootKind1());
    EXPECT_FALSE(deep->IsUnderRootKind7());

    const struct {
        int root;
        BOOL (CDirEntry::*under)();
    } walks[] = {{7, &CDirEntry::IsUnderRootKind7},
                 {2, &CDirEntry::IsUnderRootKind2},
                 {3, &CDirEntry::IsUnderRootKind3}};
    for (const auto& walk : walks) {
        const DirEntryRefCountPtr item = KindEntry(0, KindEntry(16, KindEntry(walk.root)));
        EXPECT_TRUE(((*item).*walk.under)()) << "kind " << walk.root << " is found past kind 16";
        EXPECT_FALSE(((*KindEntry(0)).*walk.under)()) << "no parent";
    }
}

TEST_F(DirEntryOperationTest, NewMetadataValueHandsOutOnlyAFilledValue)
{
    const DirEntryRefCountPtr photo = FileEntry(m_temp.Write("photo.jpg"));
    MetadataValue* value = reinterpret_cast<MetadataValue*>(0x1);
    constexpr int kNoSuchField = 99999;
    EXPECT_FALSE(photo->NewMetadataValue(kNoSuchField, &value, 3, 1));
    EXPECT_EQ(value, reinterpret_cast<MetadataValue*>(0x1)) << "the out argument is left alone";

    constexpr int kDisplayNameField = 4;
    ASSERT_TRUE(photo->NewMetadataValue(kDisplayNameField, &value, 3, 1));
    CString name;
    value->GetDisplayString(name);
    EXPECT_EQ(name, u"photo.jpg");
    photo->FreeMetadataValue(value);
}

TEST_F(DirEntryOperationTest, FolderAnswersNeedAFolderObjectButTheAssetIdDoesNot)
{
    const DirEntryRefCountPtr sub = MakeEntry(PathText(m_temp.Path() / "sub"), m_folder, &m_manager, true);
    EXPECT_TRUE(sub->HasNoFolder());
    EXPECT_EQ(sub->GetAssetID(0), 0);
    EXPECT_TRUE(sub->HasNoFolder()) << "mode 0 makes no folder object";
    EXPECT_EQ(m_manager.folderRequests, 0);

    m_folderFake->folderId = 42;
    EXPECT_TRUE(sub->HasFolder());
    EXPECT_FALSE(sub->HasNoFolder());
    EXPECT_EQ(sub->GetFolderIDValue(), 42);
    EXPECT_TRUE(sub->IsFileFolder());
    EXPECT_EQ(sub->FolderOption(), 7);
    EXPECT_TRUE(sub->IsNonRootFolder());
    EXPECT_TRUE(sub->IsContainer());

    const DirEntryRefCountPtr photo = FileEntry(m_temp.Write("photo.jpg"));
    EXPECT_FALSE(photo->HasFolder());
    EXPECT_EQ(photo->FolderOption(), 0);
    EXPECT_EQ(photo->GetParentFolderID(0), 42) << "the parent's folder identifier";
    EXPECT_TRUE(photo->IsContainer()) << "an item without a folder object asks its parent";
    EXPECT_TRUE(photo->IsFileLike(0, 1));
    EXPECT_FALSE(sub->IsFileLike(0, 1));

    m_folderFake->kind = FolderKind::PictureDisc;
    EXPECT_FALSE(sub->IsContainer()) << "a picture disc outside kinds 1 and 7";
    EXPECT_TRUE(sub->IsPictureDisc(0));
    EXPECT_FALSE(sub->IsArchive(0));
    m_folderFake->kind = FolderKind::Root;
    EXPECT_FALSE(sub->IsNonRootFolder());
    EXPECT_FALSE(sub->IsFileFolder());
}

TEST_F(DirEntryOperationTest, OfflineItemsAndNavigationFollowTheParentsFolder)
{
    const DirEntryRefCountPtr photo = FileEntry(m_temp.Write("photo.jpg"));
    EXPECT_FALSE(photo->IsOfflineItem());
    m_folderFake->kind = FolderKind::Offline;
    EXPECT_TRUE(photo->IsOfflineItem()) << "a file of offline media";
    m_folderFake->kind = FolderKind::FileFolder;
    m_manager.modeFlag = 1;
    EXPECT_TRUE(photo->IsOfflineItem()) << "every item of a data manager made with its mode flag";
    m_folderFake->catalogDisabled = true;
    EXPECT_FALSE(photo->IsOfflineItem()) << "never for items kept out of the catalogue";
}

TEST_F(DirEntryOperationTest, NavigableItemsHaveAnItemIdListOutsideTheSpecialRoots)
{
    const DirEntryRefCountPtr photo = FileEntry(m_temp.Write("photo.jpg"));
    EXPECT_TRUE(photo->IsNavigable());
    for (int kind : {1, 2, 3, 16}) {
        RefCountPtr<CAsset> asset(new CAsset(PathText(m_temp.Path() / "r"), m_folder, {}, &m_manager, true, false));
        const DirEntryRefCountPtr root(new FakeDirEntry(asset, m_folder, &m_manager, 0, kind));
        EXPECT_FALSE(root->IsNavigable()) << "root kind " << kind;
        if (kind == 16) {
            EXPECT_FALSE(MakeEntry(PathText(m_temp.Path() / "r/x.jpg"), root, &m_manager)->IsNavigable())
                << "items of a kind-16 root";
        }
    }
}

TEST_F(DirEntryOperationTest, TheOneDriveRootIsThePathTheDataManagerNames)
{
    const DirEntryRefCountPtr sub = MakeEntry(PathText(m_temp.Path() / "Cloud"), m_folder, &m_manager, true);
    EXPECT_FALSE(sub->IsOneDriveFolder());
    m_folderFake->catalogDisabled = true;
    EXPECT_TRUE(sub->IsCatalogDisabled(0, 1));
    m_manager.oneDriveFolder = PathText(m_temp.Path() / "cloud");
    EXPECT_TRUE(sub->IsOneDriveRoot());
    EXPECT_TRUE(sub->IsOneDriveFolder());
    EXPECT_FALSE(sub->IsOneDriveAltRoot());
    EXPECT_FALSE(sub->IsCatalogDisabled(0, 1)) << "the cloud-storage folder is always catalogued";
}

TEST_F(DirEntryOperationTest, ClosingAnOpenFolderNamesItsRootAndRelativePath)
{
    RefCountPtr<CAsset> asset(new CAsset(PathText(m_temp.Path() / "a/b"), m_folder, m_folder, &m_manager, true,
                                         false));
    const DirEntryRefCountPtr sub(new FakeDirEntry(asset, m_folder, &m_manager, 0, 0));
    sub->CloseOpenFolder();
    CString root, relative;
    sub->GetRootPath(&root);
    sub->GetRelativePath(&relative);
    EXPECT_EQ(m_manager.closedFolder, root + u"|" + relative);
    EXPECT_FALSE(relative.IsEmpty());
}

TEST_F(DirEntryOperationTest, ClearingAPositionSetsMinusOne)
{
    const DirEntryRefCountPtr photo = FileEntry(m_temp.Write("photo.jpg"));
    photo->SetCategoryPosition(3, 9, false);
    photo->SetCollectionPosition(4, 9, false);
    photo->ClearCategoryPosition(9, false);
    photo->ClearCollectionPosition(9, false);
    EXPECT_EQ(photo->GetCategoryPosition(), -1);
    EXPECT_EQ(photo->GetCollectionPosition(), -1);
}

} // namespace

namespace {

TEST(DirEntryURLTest, TheAddressIsItsPathAndNamesAndEveryAssetOperationFindsNothing)
{
    const CString address = u"https://example.org/a?b=1";
    const DirEntryRefCountPtr url(new CDirEntryURL(address));
    CString text;
    url->GetPath(&text, 0);
    EXPECT_EQ(text, address);
    url->GetFileName(&text, 1);
    EXPECT_EQ(text, address);
    url->GetDisplayName(&text);
    EXPECT_EQ(text, address);
    url->GetRelativePath(&text);
    EXPECT_TRUE(text.IsEmpty());
    url->GetRootPath(&text);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_FALSE(url->IsFolder(0, 1, 1));
    EXPECT_FALSE(url->IsLink());
    EXPECT_FALSE(url->IsNavigable());
    EXPECT_FALSE(url->HasFolder());
    EXPECT_TRUE(url->HasNoFolder());
    EXPECT_EQ(url->GetFolderKind(), FolderKind::FileFolder);
    EXPECT_EQ(url->GetAssetID(2), 0);
    EXPECT_TRUE(url->GetParent(1).IsNull());
    MetadataValue* value = nullptr;
    EXPECT_FALSE(url->NewMetadataValue(4, &value, 0, 1));

    const std::set<std::string> answeringNone = {"GetSortOrder", "GetCategoryPosition", "GetCollectionPosition",
                                                 "GetAssetUniqueID"};
#define KORVANE_URL_ROW(rule, ret, name, assetName, params, args)                                                  \
    {                                                                                                              \
        const auto [answer, nothing] = UrlAnswer(*url, &CDirEntry::name);                                          \
        if (answeringNone.count(#name) == 0)                                                                       \
            EXPECT_EQ(answer, nothing) << #name;                                                                   \
        else                                                                                                       \
            EXPECT_NE(answer.find("-1"), std::string::npos) << #name << " answers -1";                            \
    }
    KORVANE_DIRENTRY_ASSET_OPERATIONS(KORVANE_URL_ROW)
#undef KORVANE_URL_ROW
}

TEST(DirEntryURLTest, ItKeepsNoParentAndTakesNoNewPathOrName)
{
    const DirEntryRefCountPtr url(new CDirEntryURL(u"https://example.org/"));
    const DirEntryRefCountPtr parent(new CDirEntryURL(u"https://example.org/up"));
    url->SetParent(parent);
    EXPECT_TRUE(url->GetParent(0).IsNull());
    url->SetPath(u"/elsewhere");
    url->SetDisplayName(u"other");
    url->Rename(u"n", u"/n", nullptr);
    CString text;
    url->GetPath(&text, 0);
    EXPECT_EQ(text, u"https://example.org/");
    url->GetDisplayName(&text);
    EXPECT_EQ(text, u"https://example.org/");
}

} // namespace

namespace {

TEST_F(DirEntryOperationTest, ABasketEntryAnswersEveryForwardedOperationAsTheFilesEntry)
{
    const fs::path path = m_temp.Write("target.jpg", std::string(100, 'x'));
    const DirEntryRefCountPtr parent = KindEntry(1);
    const DirEntryRefCountPtr file(new FakeDirEntry(KnownAsset(PathText(path), &m_manager), parent, &m_manager, 3, 7));
    const DirEntryRefCountPtr basket(new CBurnFileDirEntry(nullptr, file));

    int rowsUnlikeAnEmptyEntry = 0;
#define KORVANE_BASKET_ROW(ret, name, params, args)                                                                \
    {                                                                                                              \
        const std::string answer = EntryAnswer(*basket, &CDirEntry::name);                                            \
        EXPECT_EQ(answer, EntryAnswer(*file, &CDirEntry::name)) << #name;                                             \
        if (answer != UrlAnswer(*basket, &CDirEntry::name).second)                                                 \
            ++rowsUnlikeAnEmptyEntry;                                                                              \
    }
    KORVANE_BURN_FILE_FORWARDED_OPERATIONS(KORVANE_BASKET_ROW)
#undef KORVANE_BASKET_ROW
    EXPECT_GE(rowsUnlikeAnEmptyEntry, 8) << "the file's entry answers what an entry of its own would not";

    EXPECT_FALSE(basket->IsReadOnly(3));
    file->GetAsset()->SetReadOnly(false, 2);
    EXPECT_FALSE(basket->IsReadOnly(3));
    file->GetAsset()->SetReadOnly(true, 2);
    EXPECT_TRUE(basket->IsReadOnly(3)) << "the file's entry answers at once";
}

} // namespace

namespace {

TEST_F(DirEntryOperationTest, ThumbnailsComeByAssetIdentifierElseByFolderAndName)
{
    CDIBFactory::CreateInstance();
    {
        const CDIBPtr byAsset = testpic::Make(4, 4, 24);
        const CDIBPtr byName = testpic::Make(2, 2, 24);
        m_manager.catalog.thumbnailsByAsset[77] = byAsset;
        m_folderFake->folderId = 5;
        m_manager.catalog.StoreThumbnailByName(5, u"new.jpg", byName);

        const fs::path knownPath = m_temp.Write("known.jpg");
        const DirEntryRefCountPtr known(
            new FakeDirEntry(KnownAsset(PathText(knownPath), &m_manager), m_folder, &m_manager, 0, 0));
        const DirEntryRefCountPtr fresh = FileEntry(m_temp.Write("new.jpg"));
        const DirEntryRefCountPtr missing = FileEntry(m_temp.Write("none.jpg"));

        CDIBPtr out;
        EXPECT_TRUE(m_folder->GetThumbnail(known, &out));
        EXPECT_EQ(out.Get(), byAsset.Get());
        EXPECT_EQ(m_manager.catalog.thumbnailKind, 2);
        EXPECT_TRUE(m_folder->GetThumbnail(fresh, &out)) << "no asset identifier: by folder and name";
        EXPECT_EQ(out.Get(), byName.Get());
        EXPECT_FALSE(m_folder->GetThumbnail(missing, &out));
        EXPECT_FALSE(m_folder->GetThumbnail(DirEntryRefCountPtr(), &out));

        m_manager.modeFlag = 1;
        const DirEntryRefCountPtr item = FileEntry(m_temp.Write("item.jpg"));
        EXPECT_TRUE(item->IsOfflineItem());
        EXPECT_TRUE(item->GetThumbnail(known, &out));
        EXPECT_EQ(m_manager.catalog.thumbnailKind, 1) << "offline items ask for the offline kind";
    }
    CDIBFactory::DestroyInstance();
}

} // namespace

namespace {

plugintest::FakePlugInFormats::Picture Sized(int formatId, int width, int height, std::optional<int> orientation = {})
{
    plugintest::FakePlugInFormats::Picture picture;
    picture.formatId = formatId;
    picture.width = width;
    picture.height = height;
    picture.orientation = orientation;
    return picture;
}

TEST_F(DirEntryOperationTest, ImageSizesComeFromTheOriginalAndTurnedRawPicturesSwapThem)
{
    plugintest::FakePlugInFormats plugIns;
    plugIns.AddDecoder(u"nef", 40, PlugInFormat::kRawCamera);
    plugIns.AddDecoder(u"jpg", 41, 0);
    plugIns.AddEncoder(u"jpg");
    const struct {
        const char* name;
        std::optional<int> orientation;
        int width, height, swapped;
    } cases[] = {
        {"turned.nef", 90, 3000, 4000, 1}, {"unknown.nef", std::nullopt, 3000, 4000, 1},
        {"upside.nef", 180, 4000, 3000, 0}, {"level.nef", 0, 4000, 3000, 0},
        {"turned.jpg", 270, 4000, 3000, 0},
    };
    for (const auto& c : cases) {
        const fs::path path = m_temp.Write(c.name);
        plugIns.AddPicture(PathText(path), Sized(40, 4000, 3000, c.orientation));
        int size[2] = {-1, -1};
        int swapped = -1;
        FileEntry(path)->GetImageSize(size, &swapped);
        EXPECT_EQ(size[0], c.width) << c.name;
        EXPECT_EQ(size[1], c.height) << c.name;
        EXPECT_EQ(swapped, c.swapped) << c.name;
    }

    const fs::path edited = m_temp.Write("edited.jpg");
    fs::create_directory(m_temp.Path() / "[Originals]");
    const fs::path original = m_temp.Write("[Originals]/edited.jpg");
    plugIns.AddPicture(PathText(edited), Sized(41, 40, 30));
    plugIns.AddPicture(PathText(original), Sized(41, 800, 600));
    const DirEntryRefCountPtr entry = FileEntry(edited);
    const std::unique_ptr<Image> opened = entry->OpenOriginalImage();
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->IsOriginal());
    int size[2] = {};
    int swapped = 0;
    entry->GetImageSize(size, &swapped);
    EXPECT_EQ(size[0], 800) << "the original's size";

    EXPECT_EQ(FileEntry(m_temp.Write("raw.nef"))->OpenOriginalImage(), nullptr) << "raw formats keep no original";
    FileEntry(m_temp.Write("closed.jpg"))->GetImageSize(size, &swapped);
    EXPECT_EQ(size[0], 0) << "nothing opens";
    EXPECT_EQ(size[1], 0);
}

} // namespace
