#include "CatalogFixture.h"

#include "catalogue/storage/DBResult.h"
#include "catalogue/storage/DBTableManager.h"
#include "platform/xbase/Errors.h"


namespace {

using ThumbTable = cattest::CatalogFixture;

LONGLONG AddAsset(CDBAssetTable& assets, const std::string& name) {
    xb::Table* t = assets.GetData();
    EXPECT_EQ(t->appendStart(), xb::kSuccess);
    t->setInt64("FOLDER_ID", 1);
    t->setText("NAME", name);
    EXPECT_EQ(t->append(), xb::kSuccess);
    return t->int64("ASSET_ID");
}

CDBThumbnailRec Thumbnail(LONGLONG asset, std::size_t bytes, BYTE seed) {
    CDBThumbnailRec rec;
    rec.m_AssetID = asset;
    rec.m_Width = 192;
    rec.m_Height = 128;
    rec.m_Quality = 90;
    rec.m_ClrTrfm = 7;
    rec.m_IsEmbed = 255;
    std::vector<BYTE> data(bytes);
    for (std::size_t i = 0; i < bytes; ++i)
        data[i] = BYTE((i * 31 + seed) % 251);   // zero bytes included
    rec.SetData(data.data(), int(data.size()));
    return rec;
}

std::vector<BYTE> Bytes(const CDBThumbnailRec& rec) {
    return rec.GetData() ? std::vector<BYTE>(rec.GetData(), rec.GetData() + rec.GetSize()) : std::vector<BYTE>{};
}

TEST_F(ThumbTable, AThumbnailIsAddedOnceAndReadBackWithItsBytes) {
    CDBConnectionCore core;
    CreateAndConnect(core);
    CDBThumbTable& thumbs = *core.GetTableManager()->GetThumbTable(2);
    const LONGLONG asset = AddAsset(*core.GetTableManager()->GetAssetTable(), "a.jpg");
    CDBThumbnailRec added = Thumbnail(asset, 40 * 1024, 3);
    ASSERT_EQ(thumbs.AddRecord(added), dbresult::kDone);
    EXPECT_GT(added.m_ThumbID, 0);
    EXPECT_FALSE(added.m_TS.IsEmpty());
    CDBThumbnailRec again = Thumbnail(asset, 10, 4);
    EXPECT_EQ(thumbs.AddRecord(again), dbresult::kExists);

    ASSERT_EQ(thumbs.FindByAssetID(asset), dbresult::kDone);
    CDBThumbnailRec read;
    thumbs.ReadRecord(read);
    EXPECT_EQ(read.m_ThumbID, added.m_ThumbID);
    EXPECT_EQ(read.m_DefnID, 2);
    EXPECT_EQ(read.m_TS, added.m_TS);
    EXPECT_EQ(std::tie(read.m_Width, read.m_Height, read.m_Quality, read.m_ClrTrfm, read.m_IsEmbed),
              std::make_tuple(192, 128, 90, 7, BYTE(255)));
    EXPECT_EQ(read.GetSize(), 40 * 1024);
    EXPECT_EQ(Bytes(read), Bytes(added));
    EXPECT_EQ(thumbs.GetData()->int64("SIZE"), 40 * 1024);
    EXPECT_EQ(thumbs.FindByAssetID(asset + 1), dbresult::kNotFound);
}

TEST_F(ThumbTable, TwoProcessesAddingTheSameThumbnailsMakeOneRowEach) {
    CDBConnectionCore core;
    CreateAndConnect(core);
    constexpr int kAssets = 150;
    for (int i = 0; i < kAssets; ++i)
        AddAsset(*core.GetTableManager()->GetAssetTable(), "p" + std::to_string(i) + ".jpg");
    EXPECT_TRUE(cattest::InConnectedChildren(Path(), 2, [&](CDBConnectionCore& own, int child) {
        CDBThumbTable& thumbs = *own.GetTableManager()->GetThumbTable(1);
        for (LONGLONG asset = 1; asset <= kAssets; ++asset) {
            CDBThumbnailRec rec = Thumbnail(asset, 64, BYTE(child));
            const int code = thumbs.AddRecord(rec);
            if (code != dbresult::kDone && code != dbresult::kExists)
                return 2;
        }
        return 0;
    }));
    CDBThumbTable& thumbs = *core.GetTableManager()->GetThumbTable(1);
    EXPECT_EQ(thumbs.GetRecordCount(), DWORD(kAssets));
    for (LONGLONG asset = 1; asset <= kAssets; ++asset)
        ASSERT_EQ(thumbs.FindByAssetID(asset), dbresult::kDone) << asset;
}

TEST_F(ThumbTable, EditsCheckTheStampAndTheAssetWhileUpdatesFindTheAssetsRow) {
    CDBConnectionCore core;
    CreateAndConnect(core);
    CDBThumbTable& thumbs = *core.GetTableManager()->GetThumbTable(1);
    const LONGLONG asset = AddAsset(*core.GetTableManager()->GetAssetTable(), "a.jpg");
    CDBThumbnailRec rec = Thumbnail(asset, 100, 1);
    ASSERT_EQ(thumbs.AddRecord(rec), dbresult::kDone);

    CDBThumbnailRec stale = rec;
    stale.m_TS.SubtractDays(1);
    stale.m_Width = 1;
    EXPECT_EQ(thumbs.EditRecord(stale), dbresult::kStale);
    CDBThumbnailRec orphan = rec;
    orphan.m_AssetID = asset + 100;
    EXPECT_EQ(thumbs.EditRecord(orphan), dbresult::kMissingRow);
    CDBThumbnailRec missing = rec;
    missing.m_ThumbID = 999;
    EXPECT_EQ(thumbs.EditRecord(missing), dbresult::kNotFound);

    CDBThumbnailRec edited = Thumbnail(asset, 300, 9);
    edited.m_ThumbID = rec.m_ThumbID;
    edited.m_TS = rec.m_TS;
    edited.m_Width = 48;
    ASSERT_EQ(thumbs.EditRecord(edited), dbresult::kDone);
    CDBThumbnailRec read;
    ASSERT_EQ(thumbs.FindByAssetID(asset), dbresult::kDone);
    thumbs.ReadRecord(read);
    EXPECT_EQ(read.m_Width, 48);
    EXPECT_EQ(read.m_TS, edited.m_TS);
    EXPECT_EQ(Bytes(read), Bytes(edited));

    CDBThumbnailRec update = Thumbnail(asset, 20, 5);   // no THUMB_ID: found by its asset
    update.m_Height = 33;
    update.m_TS.Clear();
    ASSERT_EQ(thumbs.UpdateRecord(update), dbresult::kDone);
    EXPECT_EQ(update.m_ThumbID, rec.m_ThumbID);
    ASSERT_EQ(thumbs.FindByAssetID(asset), dbresult::kDone);
    thumbs.ReadRecord(read);
    EXPECT_EQ(read.m_Height, 33);
    EXPECT_EQ(read.GetSize(), 20);
    CDBThumbnailRec none = Thumbnail(asset + 1, 20, 5);
    EXPECT_EQ(thumbs.UpdateRecord(none), dbresult::kNotFound);
}

TEST_F(ThumbTable, DeletingAnAssetsThumbnailsTakesEveryRowOfIt) {
    CDBConnectionCore core;
    CreateAndConnect(core);
    CDBThumbTable& thumbs = *core.GetTableManager()->GetThumbTable(3);
    for (LONGLONG asset : {4, 4, 5}) {
        CDBThumbnailRec rec = Thumbnail(asset, 8, 0);
        ASSERT_EQ(thumbs.AppendRecord(rec), dbresult::kDone);
    }
    ASSERT_EQ(thumbs.DeleteByAssetID(4), dbresult::kDone);
    EXPECT_EQ(thumbs.FindByAssetID(4), dbresult::kNotFound);
    EXPECT_EQ(thumbs.FindByAssetID(5), dbresult::kDone);
    EXPECT_EQ(thumbs.DeleteByAssetID(4), dbresult::kNotFound);
}

} // namespace

namespace {

TEST_F(ThumbTable, RowsAreCopiedWithTheirIDsAndBytesIntoATableOfTheSameLayout) {
    CDBConnectionCore core;
    CreateAndConnect(core);
    CDBThumbTable& thumbs = *core.GetTableManager()->GetThumbTable(1);
    std::vector<CDBThumbnailRec> added;
    for (LONGLONG asset : {11, 12, 13}) {
        added.push_back(Thumbnail(asset, std::size_t(asset * 100), BYTE(asset)));
        ASSERT_EQ(thumbs.AppendRecord(added.back()), dbresult::kDone);
    }
    const std::string target = PathA() + "/TempThumb1";
    ASSERT_EQ(thumbs.CreateCopyTarget(target), dbresult::kDone);
    for (LONGLONG asset : {11, 13}) {
        ASSERT_EQ(thumbs.FindByAssetID(asset), dbresult::kDone);
        ASSERT_EQ(thumbs.CopyRowToTarget(), dbresult::kDone);
    }
    ASSERT_EQ(thumbs.CloseCopyTarget(), dbresult::kDone);

    xb::Engine engine;
    const DBTableSchema layout = CDBThumbTable::Schema(1);
    auto copy = xb::Table::Open(engine, target + ".dbf", &layout.tags);
    EXPECT_EQ(copy->recordCount(), 2u);
    ASSERT_EQ(copy->selectTag("AID_ND_TAG"), xb::kSuccess);
    ASSERT_EQ(copy->seek("13"), xb::kSuccess);
    EXPECT_EQ(copy->int64("THUMB_ID"), added[2].m_ThumbID);
    EXPECT_EQ(copy->int64("SIZE"), 1300);
    EXPECT_EQ(copy->int64("IS_EMBED"), -1);
    const std::string bytes = copy->memo("THUMBNAIL");
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.end()), Bytes(added[2]));
    EXPECT_NE(copy->seek("12"), xb::kSuccess);
}

} // namespace
