#include "CatalogFixture.h"

#include "catalogue/requests/DBNotificationQueue.h"
#include "catalogue/storage/DBResult.h"
#include "catalogue/storage/DBTableManager.h"
#include "platform/xbase/Errors.h"

namespace {

using AssetTable = cattest::CatalogFixture;

LONGLONG AddAsset(CDBAssetTable& assets, LONGLONG folder, const std::string& name, LONGLONG fileType = 2) {
    xb::Table* t = assets.GetData();
    EXPECT_EQ(t->appendStart(), xb::kSuccess);
    t->setInt64("FOLDER_ID", folder);
    t->setInt64("FILE_TP_ID", fileType);
    t->setText("NAME", name);
    EXPECT_EQ(t->append(), xb::kSuccess);
    return t->int64("ASSET_ID");
}

void AddSubRow(CDBSubTableBase& sub, LONGLONG asset) {
    xb::Table* t = sub.GetData();
    ASSERT_EQ(t->appendStart(), xb::kSuccess);
    t->setInt64("ASSET_ID", asset);
    ASSERT_EQ(t->append(), xb::kSuccess);
}

TEST_F(AssetTable, NamesAreFoundExactlyInTheirFolder) {
    CDBConnectionCore core;
    CreateAndConnect(core);
    CDBAssetTable& assets = *core.GetTableManager()->GetAssetTable();
    const std::string longName = std::string(230, 'a') + ".jpg";
    const std::string longTwin = std::string(230, 'a') + ".png";   // the same key: differs after byte 223
    const LONGLONG upper = AddAsset(assets, 5, "IMG.JPG");
    const LONGLONG lower = AddAsset(assets, 5, "img.jpg");
    const LONGLONG elsewhere = AddAsset(assets, 6, "IMG.JPG");
    const LONGLONG gone = AddAsset(assets, 5, "gone.jpg");
    const LONGLONG first = AddAsset(assets, 5, longName);
    const LONGLONG second = AddAsset(assets, 5, longTwin);
    const LONGLONG accented = AddAsset(assets, 5, "Été.jpg");
    ASSERT_EQ(assets.DeleteByID(gone), dbresult::kDone);

    const struct {
        LONGLONG folder;
        std::u16string name;
        LONGLONG id;   // 0: not found
    } cases[] = {
        {5, u"IMG.JPG", upper},  {5, u"img.jpg", lower},       {6, u"IMG.JPG", elsewhere},
        {6, u"img.jpg", 0},      {5, u"Img.jpg", 0},           {5, u"gone.jpg", 0},
        {5, u"IMG", 0},          {7, u"IMG.JPG", 0},           {5, u"Été.jpg", accented},
        {5, u"ÉTÉ.JPG", 0},
    };
    for (const auto& c : cases) {
        LONGLONG id = -1;
        EXPECT_EQ(assets.FindIDByName(c.folder, c.name, id), c.id ? dbresult::kDone : dbresult::kNotFound);
        EXPECT_EQ(id, c.id ? c.id : -1);
    }
    LONGLONG id = 0;
    ASSERT_EQ(assets.FindIDByName(5, std::u16string(longName.begin(), longName.end()), id), dbresult::kDone);
    EXPECT_EQ(id, first);
    ASSERT_EQ(assets.FindIDByName(5, std::u16string(longTwin.begin(), longTwin.end()), id), dbresult::kDone);
    EXPECT_EQ(id, second);
}

TEST_F(AssetTable, FolderCountsFollowMovesAndDeletions) {
    CDBConnectionCore core;
    CreateAndConnect(core);
    CDBAssetTable& assets = *core.GetTableManager()->GetAssetTable();
    AddAsset(assets, 3, "sub", 1);   // a folder entry counts too
    const LONGLONG a = AddAsset(assets, 3, "a.jpg");
    const LONGLONG b = AddAsset(assets, 3, "b.jpg");
    AddAsset(assets, 4, "c.jpg");
    LONGLONG count = -1;
    ASSERT_EQ(assets.CountInFolder(3, count), dbresult::kDone);
    EXPECT_EQ(count, 3);
    ASSERT_EQ(assets.SetAssetFolder(a, 4), dbresult::kDone);
    ASSERT_EQ(assets.DeleteByID(b), dbresult::kDone);
    ASSERT_EQ(assets.CountInFolder(3, count), dbresult::kDone);
    EXPECT_EQ(count, 1);
    ASSERT_EQ(assets.CountInFolder(4, count), dbresult::kDone);
    EXPECT_EQ(count, 2);
    ASSERT_EQ(assets.CountInFolder(9, count), dbresult::kDone);
    EXPECT_EQ(count, 0);
    LONGLONG id = 0;
    ASSERT_EQ(assets.FindIDByName(4, u"a.jpg", id), dbresult::kDone);
    EXPECT_EQ(id, a);
    EXPECT_EQ(assets.SetAssetFolder(b, 4), dbresult::kNotFound);
}

TEST_F(AssetTable, DeletingAnAssetTakesItsSubTableRowsAndTellsEveryView) {
    CDBConnectionCore core;
    CreateAndConnect(core);
    CDBAssetTable& assets = *core.GetTableManager()->GetAssetTable();
    const LONGLONG kept = AddAsset(assets, 1, "kept.jpg");
    const LONGLONG doomed = AddAsset(assets, 1, "doomed.jpg");
    for (LONGLONG fsTable : {1, 3, 5})
        AddSubRow(*assets.GetSubTable(fsTable), doomed);
    AddSubRow(*assets.GetSubTable(1), kept);
    EXPECT_EQ(assets.HasFieldSetRow(doomed, 3), 1);
    EXPECT_EQ(assets.HasFieldSetRow(doomed, 2), 0);
    EXPECT_EQ(assets.HasFieldSetRow(doomed, 9), 0);
    DrainNotifications(core);

    ASSERT_EQ(assets.DeleteRecordByID(doomed, 0), dbresult::kDone);
    for (LONGLONG fsTable : {1, 3, 5})
        EXPECT_EQ(assets.HasFieldSetRow(doomed, fsTable), 0) << fsTable;
    EXPECT_EQ(assets.HasFieldSetRow(kept, 1), 1);
    EXPECT_EQ(assets.CheckIDExists("Test", "ASSET_ID", doomed), dbresult::kMissingRow);
    EXPECT_EQ(assets.CheckIDExists("Test", "ASSET_ID", kept), dbresult::kDone);
    auto n = CDBNotificationQueue::Instance().Pop();
    ASSERT_TRUE(n);
    EXPECT_EQ(static_cast<CDBUpdateNotif&>(*n).m_changeMask, 4095u);
    EXPECT_EQ(static_cast<CDBUpdateNotif&>(*n).m_deliveryFlag, 0u);
    EXPECT_EQ(assets.DeleteRecordByID(doomed, 1), dbresult::kNotFound);
}

} // namespace
