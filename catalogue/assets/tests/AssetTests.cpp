#include "catalogue/assets/Asset.h"
#include "catalogue/data/tests/FakeCatalogue.h"
#include "catalogue/entries/tests/FakeDirEntry.h"
#include "catalogue/folders/tests/FakeVirtualFolder.h"
#include "plugins/host/tests/FakePlugInFormats.h"

#include <gtest/gtest.h>

namespace {

bool SamePayload(const CDBFieldValue::Payload& a, const CDBFieldValue::Payload& b)
{
    if (a.index() != b.index())
        return false;
    return std::visit(
        [&](const auto& value) {
            using Value = std::decay_t<decltype(value)>;
            const Value& other = std::get<Value>(b);
            if constexpr (std::is_same_v<Value, FILETIME>)
                return value.dwLowDateTime == other.dwLowDateTime && value.dwHighDateTime == other.dwHighDateTime;
            else
                return value == other;
        },
        a);
}

using cataloguetest::FakeDataManager;
using cataloguetest::FakeDirEntry;
using cataloguetest::FakeVirtualFolder;
using cataloguetest::MakeEntry;
using cataloguetest::MakeRootEntry;
using plugintest::FakePlugInFormats;

// A catalogued folder (catalogue folder 40) holding the assets under test.
class AssetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_manager.handler.AddFileType(u"JPG", 7);
        m_manager.handler.AddFileType(u"PNG", 8);
        m_manager.makeFolder = [this](const FolderObjectRequest&) { return m_folderObject; };
        m_folderObjectFake->folderId = 40;
        m_folder = MakeEntry(u"/photos", {}, &m_manager, true);
    }

    RefCountPtr<CAsset> FileAsset(const CString& name)
    {
        DirEntryRefCountPtr entry = MakeEntry(u"/photos/" + name, m_folder, &m_manager);
        m_entries.Append(entry);
        return entry->GetAsset();
    }

    int Requests() const { return m_manager.catalog.requests.load(); }

    FakePlugInFormats m_plugIns;
    FakeDataManager m_manager;
    FakeVirtualFolder* m_folderObjectFake = new FakeVirtualFolder;
    RefCountPtr<CVirtualFolder> m_folderObject{m_folderObjectFake};
    DirEntryRefCountPtr m_folder;
    CDirRefTable m_entries;
};

TEST_F(AssetTest, PathsJoinTheRootsCurrentPathAndTheStoredPath)
{
    DirEntryRefCountPtr root = MakeRootEntry(u"/media/card", &m_manager);
    EXPECT_EQ(root->GetAsset()->GetPath(), u"/media/card");
    EXPECT_EQ(root->GetAsset()->GetRelativePath(), u"");
    EXPECT_EQ(root->GetAsset()->GetRootPath(), u"/media/card");

    CAsset under(u"DCIM/a.jpg", root, root, &m_manager, false, false);
    EXPECT_EQ(under.GetPath(), u"/media/card/DCIM/a.jpg");
    EXPECT_EQ(under.GetRelativePath(), u"DCIM/a.jpg");
    EXPECT_EQ(under.GetFileName(), u"a.jpg");
    EXPECT_FALSE(under.IsUnmounted());

    DirEntryRefCountPtr system = MakeRootEntry(u"/", &m_manager);
    EXPECT_EQ(CAsset(u"etc", system, system, &m_manager, true, false).GetPath(), u"/etc");

    static_cast<FakeDirEntry*>(root.GetPtr())->SetRootPathText(u"<Unmounted [5]>");
    EXPECT_EQ(under.GetPath(), u"<Unmounted [5]>/DCIM/a.jpg");
    EXPECT_TRUE(under.IsUnmounted());
}

TEST_F(AssetTest, AssetIdsAreFoundInModeOneAndAddedOnceInModeTwo)
{
    m_manager.catalog.Store(40, u"known.jpg", {501, 0, {1, 0}});
    const RefCountPtr<CAsset> known = FileAsset(u"known.jpg");
    EXPECT_EQ(known->GetAssetID(0), 0) << "mode 0 only answers the cached identifier";
    EXPECT_EQ(Requests(), 0);
    EXPECT_EQ(known->GetAssetID(1), 501);
    EXPECT_EQ(m_manager.catalog.loads, 1) << "the scan time is loaded with the identifier";
    EXPECT_TRUE(known->IsScanComplete());
    EXPECT_EQ(m_manager.catalog.loads, 1);

    const RefCountPtr<CAsset> added = FileAsset(u"new.jpg");
    EXPECT_EQ(added->GetAssetID(1), 0);
    EXPECT_EQ(m_manager.catalog.adds, 0) << "mode 1 never adds";
    const LONG id = added->GetAssetID(2);
    EXPECT_NE(id, 0);
    EXPECT_EQ(added->GetAssetID(2), id);
    EXPECT_EQ(m_manager.catalog.adds, 1);
    EXPECT_EQ(m_manager.catalog.written.fileTypeId, 7);
    EXPECT_EQ(m_manager.catalog.written.folderId, 40);
    EXPECT_FALSE(added->IsScanComplete());

    const RefCountPtr<CAsset> bare = FileAsset(u"README");
    EXPECT_NE(bare->GetAssetID(2), 0);
    EXPECT_EQ(m_manager.catalog.written.fileTypeId, 2) << "a name without extension is file type 2";
    const RefCountPtr<CAsset> odd = FileAsset(u"data.xyz");
    EXPECT_NE(odd->GetAssetID(2), 0);
    EXPECT_EQ(m_manager.catalog.written.fileTypeId, 99) << "whatever type the table gives";
}

TEST_F(AssetTest, AClosedCatalogueGateAsksNothingAndChangesOnlyTheRow)
{
    m_folderObjectFake->catalogDisabled = true;
    const RefCountPtr<CAsset> asset = FileAsset(u"a.jpg");
    EXPECT_EQ(asset->GetAssetID(2), 0);
    asset->SetPath(u"/photos/b.jpg");
    asset->Commit(true);
    EXPECT_EQ(asset->GetFileName(), u"b.jpg");
    EXPECT_FALSE(asset->IsScanComplete());
    EXPECT_EQ(Requests(), 0);
}

TEST_F(AssetTest, RenamingToAnotherExtensionDerivesTheTypesAgain)
{
    m_manager.catalog.Store(40, u"a.jpg", {501});
    const RefCountPtr<CAsset> asset = FileAsset(u"a.jpg");
    ASSERT_EQ(asset->GetAssetID(1), 501);
    EXPECT_EQ(asset->GetFileTypeID(), 7);
    m_manager.handler.AddFileType(u"JPG", 70); // only a new derivation would see this
    m_manager.handler.AddImageType(120, 12);
    m_plugIns.AddOpenableFile(u"/photos/b.png", 12);
    // Not on disk: the folder opens it through the registry's entry.
    m_manager.SetEntryForPath(u"/photos/b.png", MakeEntry(u"/photos/b.png", {}, &m_manager));

    asset->SetPath(u"/photos/b.JPG");
    EXPECT_EQ(asset->GetFileTypeID(), 7) << "same extension: kept";
    EXPECT_EQ(m_manager.catalog.updates, 1) << "the renamed row is written";
    EXPECT_EQ(m_manager.catalog.written.name, u"b.JPG");

    asset->SetPath(u"/photos/b.png");
    EXPECT_EQ(asset->GetFileTypeID(), 8);
    EXPECT_EQ(m_manager.catalog.updates, 2);
    CDBAssetRec* row = asset->LockRecord();
    EXPECT_EQ(row->imageType, 120) << "the picture under the new name was opened for its type";
    EXPECT_TRUE(row->changedMask & AssetField::Bit(AssetField::ImageType));
    EXPECT_TRUE(row->changedMask & AssetField::Bit(AssetField::FileTypeId));
    asset->UnlockRecord();
}

TEST_F(AssetTest, ALeftAssetAnswersEmptyCatalogueFieldsWithoutAsking)
{
    auto row = std::make_unique<CDBAssetRec>();
    row->assetId = 12;
    row->folderId = 40;
    row->name = u"a.jpg";
    row->caption = u"Harbour";
    row->rating = 4;
    row->keywordCount = 3;
    row->tagged = 1;
    row->GetFieldValues().emplace(600, CDBFieldValue(DBFieldType::String)).first->second.Set(CString(u"x"));
    CAsset asset(std::move(row), m_folder, {}, &m_manager, false);

    asset.ResetCatalogState();
    EXPECT_EQ(asset.GetAssetID(0), 0);
    CDBAssetRec* reset = asset.LockRecord();
    EXPECT_TRUE(reset->caption.IsEmpty());
    EXPECT_EQ(reset->rating, 0);
    EXPECT_EQ(reset->keywordCount, 0);
    EXPECT_EQ(reset->tagged, 0xFF);
    EXPECT_EQ(reset->fieldValues->at(600).GetState(), 0u);
    const ULONGLONG notValid = ~reset->validMask;
    EXPECT_EQ(notValid, AssetField::Bit(AssetField::FileTypeId) | AssetField::Bit(27) | AssetField::Bit(28) |
                            AssetField::Bit(29) | AssetField::Bit(30) | AssetField::Bit(45) | AssetField::Bit(46));
    asset.UnlockRecord();
    EXPECT_EQ(Requests(), 0);
}

TEST_F(AssetTest, MergingTakesOnlyFieldsUnknownHereAndNeverTheProtectedOnes)
{
    m_manager.handler.AddImageType(30, 3, {GUID{0x51493775, 0xA5B1, 0x4CA7, {0xBB, 0x31, 0x7C, 0x46, 0x85, 0x6D, 0x35, 0xB9}}});
    const RefCountPtr<CAsset> asset = FileAsset(u"a.jpg");
    {
        CDBAssetRec* row = asset->LockRecord();
        row->rating = 2;
        row->MarkValid(AssetField::Rating, false);
        row->GetFieldValues().emplace(700, CDBFieldValue(DBFieldType::Integer)).first->second.Set(LONGLONG{1});
        row->changedMask = 0;
        asset->UnlockRecord();
    }
    CDBAssetRec other;
    other.assetId = 900;
    other.rating = 5;
    other.caption = u"Pier";
    other.imageType = 30;
    other.hasExifScan = 1;
    other.rowCreated = {7, 7};
    other.online = 1;
    for (int field : {AssetField::Rating, AssetField::Caption, AssetField::ImageType, AssetField::HasExifScan,
                      AssetField::RowCreated, AssetField::Online})
        other.MarkValid(field, true);
    CDBFieldValueRecMap& values = other.GetFieldValues();
    const CDBFieldValue::Payload payloads[] = {
        LONGLONG{5}, LONGLONG{6}, 2.5, FILETIME{1, 2}, CString(u"s"), CString(u"memo"), std::vector<BYTE>{1, 2},
        std::vector<LONG>{3}, std::vector<LONG>{4, 5}, DBRational{1, 3}, std::vector<CString>{u"a", u"b"}};
    for (int type = 0; type < 12; ++type) {
        CDBFieldValue value(static_cast<DBFieldType>(type));
        if (type < 11)
            value.Set(payloads[type]);
        value.SetState(type == 11 ? 0 : CDBFieldValue::kLoaded);
        values.emplace(800 + type, value);
    }
    values.emplace(700, CDBFieldValue(DBFieldType::Integer)).first->second.Set(LONGLONG{99});

    asset->MergeRecord(other);
    CDBAssetRec* row = asset->LockRecord();
    EXPECT_EQ(row->assetId, 900);
    EXPECT_EQ(row->rating, 2) << "known here: kept";
    EXPECT_EQ(row->caption, u"Pier");
    EXPECT_EQ(row->imageType, 30);
    EXPECT_FALSE(row->IsValid(AssetField::HasExifScan));
    EXPECT_FALSE(row->IsValid(AssetField::RowCreated));
    EXPECT_FALSE(row->IsValid(AssetField::Online));
    EXPECT_EQ(row->changedMask, 0u) << "merged fields are known, not changed";
    ASSERT_EQ(row->fieldValues->size(), 13u);
    EXPECT_EQ(std::get<LONGLONG>(row->fieldValues->at(700).Get()), 1) << "known here: kept";
    for (int type = 0; type < 12; ++type) {
        const CDBFieldValue& merged = row->fieldValues->at(800 + type);
        EXPECT_EQ(merged.GetType(), static_cast<DBFieldType>(type));
        EXPECT_EQ(merged.GetState(), type == 11 ? 0u : CDBFieldValue::kLoaded);
        EXPECT_TRUE(SamePayload(merged.Get(), values.at(800 + type).Get())) << "type " << type;
    }
    asset->UnlockRecord();
    bool exif = false;
    EXPECT_TRUE(asset->SupportsExifMetadata(&exif, 3));
    EXPECT_TRUE(exif) << "the merged image type brought its metadata kinds";
}

} // namespace
