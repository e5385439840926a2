#include "catalogue/assets/Asset.h"
#include "catalogue/assets/tests/AssetFolderTest.h"
#include "catalogue/data/tests/FakeCatalogue.h"
#include "catalogue/entries/tests/FakeDirEntry.h"
#include "catalogue/folders/tests/FakeVirtualFolder.h"
#include "plugins/host/tests/FakePlugInFormats.h"

#include <gtest/gtest.h>

#include <array>

#include <cstdio>
#include <filesystem>
#include <thread>

namespace {

using cataloguetest::FakeDataManager;
using cataloguetest::FakeVirtualFolder;
using cataloguetest::MakeEntry;
using plugintest::FakePlugInFormats;

using cataloguetest::kAudioKind;
using cataloguetest::kCommentKind;
using cataloguetest::kExifKind;
using cataloguetest::kIptcKind;
using cataloguetest::kMediaKind;
using cataloguetest::kOwnKind;
using cataloguetest::kProfileKind;

class AssetKindTest : public ::testing::Test {
protected:
    // A file asset with no folder above it.
    CAsset& Loose(const CString& path, bool folder = false, bool online = false)
    {
        m_assets.emplace_back(new CAsset(path, {}, {}, &m_manager, folder, online));
        return *m_assets.back();
    }

    // An asset read from the catalogue with its image type's code.
    CAsset& FromCatalogue(const CString& name, LONG imageTypeCode)
    {
        auto row = std::make_unique<CDBAssetRec>();
        row->name = name;
        row->path = u"/p/" + name;
        row->imageType = imageTypeCode;
        row->MarkValid(AssetField::ImageType, false);
        m_assets.emplace_back(new CAsset(std::move(row), {}, {}, &m_manager, false));
        return *m_assets.back();
    }

    FakePlugInFormats m_plugIns;
    FakeDataManager m_manager;
    std::vector<RefCountPtr<CAsset>> m_assets;
};

TEST_F(AssetKindTest, LinksAreKnownByTheirExtension)
{
    const struct {
        const char16_t* path;
        bool link;
    } cases[] = {
        {u"/p/Home.URL", true}, {u"/p/tool.lnk", true}, {u"/p/README", false},
        {u"/p/a.url.jpg", false}, {u"/p/links.d/a", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Loose(c.path).IsLink(), c.link) << CStringA(c.path).GetString();
}

TEST_F(AssetKindTest, ArchivesAreDeclaredExtensionsThatAreNoFolders)
{
    m_plugIns.AddArchive(u"zip");
    EXPECT_TRUE(Loose(u"/p/a.ZIP").IsArchive());
    EXPECT_FALSE(Loose(u"/p/b.zip", true).IsArchive()) << "a folder named like an archive";
    EXPECT_FALSE(Loose(u"/p/c.rar").IsArchive());
    EXPECT_TRUE(Loose(u"/p/d.zip").IsFolder(true)) << "an archive counts as a folder when asked";
    EXPECT_FALSE(Loose(u"/p/e.zip").IsFolder(false));
}

TEST_F(AssetKindTest, PicturesAreKnownByImageTypeExtensionOrOpeningWhenProbingIsOn)
{
    m_manager.handler.AddImageType(30, 3);
    m_manager.handler.AddImageType(31, 1);
    m_plugIns.AddDecoder(u"jpg", 10, 0);
    m_plugIns.AddOpenableFile(u"/p/mystery.dat", 10);

    EXPECT_TRUE(FromCatalogue(u"a.dat", 3).IsImage()) << "the image type decides";
    EXPECT_FALSE(FromCatalogue(u"b.jpg", 1).IsImage()) << "the image type decides even against the extension";
    EXPECT_TRUE(Loose(u"/p/c.JPG").IsImage());
    EXPECT_FALSE(Loose(u"/p/mystery.dat").IsImage());
    EXPECT_EQ(m_plugIns.opened, 0) << "nothing is opened while probing is off";

    m_plugIns.contentProbe = true;
    CAsset& probed = Loose(u"/p/mystery.dat");
    EXPECT_TRUE(probed.IsImage());
    EXPECT_TRUE(probed.IsImage());
    EXPECT_EQ(m_plugIns.opened, 1) << "the answer is kept";
    EXPECT_FALSE(Loose(u"/p/other.dat").IsImage());
}

TEST_F(AssetKindTest, RawLikeAndWritableFormatsFollowTheDecoderAndEncoder)
{
    m_plugIns.AddDecoder(u"nef", 20, PlugInFormat::kRawCamera | 4, 0x40);
    m_plugIns.AddDecoder(u"jpg", 10, 8);
    m_plugIns.AddDecoder(u"tif", 30, 0, 0, u"TIFF images");
    m_plugIns.AddDecoder(u"cam", 40, 0, 0, u"Camera raw plug-in");
    for (const char16_t* extension : {u"nef", u"jpg", u"tif"})
        m_plugIns.AddEncoder(extension);
    m_plugIns.AddOpenableFile(u"/p/plain.tif", 30);
    m_plugIns.AddOpenableFile(u"/p/camera.tif", 40);

    const struct {
        const char16_t* path;
        bool rawLike, writable, flag4, flag8, plugInFlag;
    } cases[] = {
        {u"/p/a.NEF", true, false, true, false, true},
        {u"/p/b.jpg", false, true, false, true, false},
        {u"/p/plain.tif", false, true, false, false, false},
        {u"/p/camera.tif", true, false, false, false, false},
        {u"/p/unknown.xyz", false, false, false, false, false},
        {u"/p/noextension", false, false, false, false, false},
    };
    for (const auto& c : cases) {
        CAsset& asset = Loose(c.path);
        const std::string what = CStringA(c.path).GetString();
        EXPECT_EQ(asset.IsRawLike(), c.rawLike) << what;
        EXPECT_EQ(asset.IsWritableFormat(), c.writable) << what;
        EXPECT_EQ(asset.HasFormatFlag4(), c.flag4) << what;
        EXPECT_EQ(asset.HasFormatFlag8(), c.flag8) << what;
        EXPECT_EQ(asset.IsMediaFormat(), c.flag4 || c.flag8) << what;
        EXPECT_EQ(asset.IsPluginFlagged(), c.plugInFlag) << what;
    }
}

TEST_F(AssetKindTest, ExistenceIsAskedOfTheDiskOnceUntilRefreshed)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("asset-kind-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "later.jpg";
    const CString path(file.u16string());

    CAsset& asset = Loose(path);
    EXPECT_FALSE(asset.Exists(false));
    std::FILE* created = std::fopen(file.c_str(), "w");
    ASSERT_NE(created, nullptr);
    std::fclose(created);
    EXPECT_FALSE(asset.Exists(false)) << "the no is kept";
    EXPECT_TRUE(asset.Exists(true));

    EXPECT_FALSE(Loose(path, false, true).Exists(true)) << "online items never exist here";
    std::filesystem::remove_all(folder);
}

TEST_F(AssetKindTest, ExistenceIsAskedOfTheFolderWithTheAssetUnlocked)
{
    auto* folderObject = new FakeVirtualFolder;
    RefCountPtr<CVirtualFolder> held(folderObject);
    m_manager.makeFolder = [&](const FolderObjectRequest&) { return held; };
    DirEntryRefCountPtr folder = MakeEntry(u"/p", {}, &m_manager, true);
    DirEntryRefCountPtr file = MakeEntry(u"/p/a.jpg", folder, &m_manager);
    const RefCountPtr<CAsset> asset = file->GetAsset();
    folderObject->existing.insert(u"/p/a.jpg");
    // A folder object that reaches the asset from another thread: it would
    // wait forever if the asset kept its lock.
    folderObject->onPathExists = [&] { std::thread([&] { asset->GetFileName(); }).join(); };

    EXPECT_TRUE(asset->Exists(false));
    EXPECT_EQ(folderObject->existenceQuestions, 1);
}

TEST_F(AssetKindTest, UnderAListingRootExistenceIsFoundInTheListing)
{
    auto* listing = new FakeVirtualFolder;
    RefCountPtr<CVirtualFolder> held(listing);
    m_manager.makeFolder = [&](const FolderObjectRequest&) { return held; };
    RefCountPtr<CAsset> rootAsset(new CAsset(u"/devices/phone", {}, &m_manager, false));
    DirEntryRefCountPtr root(new cataloguetest::FakeDirEntry(rootAsset, {}, &m_manager, 0, 16));
    listing->contents.Append(MakeEntry(u"/devices/phone/IMG_1.JPG", root, &m_manager));

    CAsset listed(u"/devices/phone/img_1.jpg", root, {}, &m_manager, false, false);
    CAsset missing(u"/devices/phone/img_2.jpg", root, {}, &m_manager, false, false);
    EXPECT_TRUE(listed.Exists(false));
    EXPECT_FALSE(missing.Exists(false));
    EXPECT_EQ(listing->existenceQuestions, 0);
    listing->contents.RemoveAll();
}

TEST_F(AssetKindTest, MetadataKindsComeFromTheImageTypesList)
{
    m_manager.handler.AddImageType(30, 3, {kExifKind, kIptcKind, kOwnKind});
    m_manager.handler.AddImageType(40, 4, {kCommentKind, kProfileKind, kAudioKind, kMediaKind});
    m_manager.handler.AddImageType(50, 5, {}, false);

    using Test = bool (CAsset::*)(bool*, int);
    const std::array<Test, 7> tests = {&CAsset::SupportsCommentMetadata, &CAsset::SupportsExifMetadata,
                          &CAsset::SupportsIptcMetadata,    &CAsset::SupportsOwnMetadata,
                          &CAsset::SupportsColorProfile,    &CAsset::SupportsAudioMetadata,
                          &CAsset::SupportsMediaMetadata};
    const struct {
        LONG code;
        std::array<bool, 7> expected;
    } cases[] = {
        {3, {false, true, true, true, false, false, false}},
        {4, {true, false, false, false, true, true, true}},
        {5, {false, false, false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        CAsset& asset = FromCatalogue(u"a.jpg", c.code);
        for (std::size_t kind = 0; kind < c.expected.size(); ++kind) {
            bool supported = !c.expected[kind];
            EXPECT_TRUE((asset.*tests[kind])(&supported, 0));
            EXPECT_EQ(supported, c.expected[kind]) << "code " << c.code << ", kind " << kind;
        }
    }

    bool supported = true;
    EXPECT_TRUE(Loose(u"/p/b.jpg").SupportsExifMetadata(&supported, 3)) << "cached only answers at once";
    EXPECT_FALSE(supported);
}

} // namespace
