#include "CatalogFixture.h"

#include "catalogue/requests/DBNotificationQueue.h"
#include "catalogue/storage/DBAssetColumns.h"
#include "catalogue/storage/DBResult.h"
#include "catalogue/storage/DBTableManager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using AssetRecords = cattest::CatalogFixture;
namespace F = AssetField;

constexpr LONG kFolder = 7;

FILETIME Time(int seconds) {
    const ULONGLONG ticks = 132'000'000'000'000'000ULL + ULONGLONG(seconds) * 10'000'000ULL;
    return {DWORD(ticks), DWORD(ticks >> 32)};
}

// An asset record whose every column field differs from what a new row holds.
CDBAssetRec Sample() {
    CDBAssetRec r;
    r.fileTypeId = 4; r.folderId = kFolder; r.name = u"Été 2024.JPG"; r.crc = 0xDEADBEEF; r.sortOrder = 9;
    r.isReadOnly = 1; r.isHidden = 255; r.hasAudio = 1; r.hasEmbeddedProfile = 255; r.attributes = 0x80000021;
    r.modified = Time(1); r.created = Time(2); r.accessed = Time(3); r.catalogDate = Time(4);
    r.exifDate = Time(5); r.lastScanComplete = Time(6); r.size = 12345678901.0; r.width = 6000;
    r.height = 4000; r.bitsPerPixel = 24; r.pageCount = 3; r.imageType = 11; r.caption = u"A \"quoted\" caption";
    r.author = u"Ana"; r.notes = std::u16string(3000, u'n'); r.rating = 5; r.hasExifScan = 1;
    r.rowCreated = Time(7); r.tagged = 1; r.rawDate = Time(8); r.developSettings = u"<rpp/>";
    r.developSettingsUsed = 1; r.thumbnailRotated = 1; r.embedPending = 255; r.catalogScan = 1; r.edited = 1;
    r.developed = 255; r.online = 1; r.catalogChanged = Time(9); r.metadataDirty = 77; r.label = u"Red";
    r.lookupPending = 1; r.snapshots = u"snap"; r.orphan = 1; r.reservedBool[0] = 1; r.reservedBool[1] = 255;
    r.reservedBool[2] = 1; r.reservedMemo = u"memo"; r.reservedInt[0] = -1; r.reservedInt[1] = 2;
    r.reservedInt[2] = 3;
    r.validMask = dbasset::ColumnMask();
    return r;
}

LONGLONG AddNamed(CDBAssetTable& assets, const std::u16string& name, LONG folder = kFolder, LONG fileType = 4) {
    CDBAssetRec rec;
    rec.folderId = folder;
    rec.fileTypeId = fileType;
    rec.name = name;
    EXPECT_EQ(assets.AddRecord(rec), dbresult::kDone);
    return rec.assetId;
}

// A column of the asset's row as the engine keeps it.
std::string Stored(CDBAssetTable& assets, LONGLONG id, const std::string& column) {
    EXPECT_EQ(assets.CheckIDExists("Test", "ASSET_ID", id), dbresult::kDone);
    CDBAssetRec positioned;
    EXPECT_EQ(assets.ReadByID(id, 0, positioned), dbresult::kDone);
    const xb::Table& t = *assets.GetData();
    const auto& fields = t.fields();
    const auto field = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.name == column; });
    switch (field->type) {
    case 'C': return t.text(column);
    case 'M': return t.memo(column);
    case 'T': return std::to_string(t.dateTime(column).totalMs());
    default: return std::to_string(t.number(column));
    }
}

TEST_F(AssetRecords, EveryMaskBitReadsAndWritesItsOwnColumnAndNoOther) {
    CDBConnectionCore core;
    CreateAndConnect(core);
    CDBAssetTable& assets = *core.GetTableManager()->GetAssetTable();
    CDBAssetRec sample = Sample();
    ASSERT_EQ(assets.AddRecord(sample), dbresult::kDone);
    const LONGLONG pristine = AddNamed(assets, u"pristine");

    for (int bit = 0; bit < 64; ++bit) {
        SCOPED_TRACE(bit);
        const auto column = std::find_if(dbasset::Columns().begin(), dbasset::Columns().end(),
                                         [&](const DBAssetColumn& c) { return c.bit == bit; });
        const bool hasColumn = column != dbasset::Columns().end();
        // Read from the sample's row with this bit alone, written to a new row with it alone.
        CDBAssetRec read;
        ASSERT_EQ(assets.ReadByID(sample.assetId, F::Bit(bit), read), dbresult::kDone);
        EXPECT_EQ(read.validMask, hasColumn ? F::Bit(bit) : 0);
        EXPECT_EQ(read.assetId, sample.assetId);
        const LONGLONG target = AddNamed(assets, u"target" + std::u16string(1, char16_t(u'A' + bit)));
        read.assetId = LONG(target);
        read.changedMask = F::Bit(bit);
        ASSERT_EQ(assets.UpdateRecord(read), dbresult::kDone);
        EXPECT_EQ(read.changedMask, 0u);
        for (const DBAssetColumn& other : dbasset::Columns()) {
            if (other.bit == bit) {
                EXPECT_EQ(Stored(assets, target, other.name), Stored(assets, sample.assetId, other.name));
            } else if (other.bit != F::Name) {
                EXPECT_EQ(Stored(assets, target, other.name), Stored(assets, pristine, other.name)) << other.name;
            }
            if (other.bit != F::FolderId && other.bit != F::FileTypeId) {   // the sample differs from a new row
                EXPECT_NE(Stored(assets, sample.assetId, other.name), Stored(assets, pristine, other.name))
                    << other.name;
            }
        }
    }
}

TEST_F(AssetRecords, FlagsTimesAndTextsComeBackAsTheRecordHeldThem) {
    CDBConnectionCore core;
    CreateAndConnect(core);
    CDBAssetTable& assets = *core.GetTableManager()->GetAssetTable();
    CDBAssetRec sample = Sample();
    sample.tagged = 0;   // not tagged: stored 0, read back as not set
    ASSERT_EQ(assets.AddRecord(sample), dbresult::kDone);
    EXPECT_EQ(Stored(assets, sample.assetId, "ISHIDDEN"), std::to_string(-1.0));
    EXPECT_EQ(Stored(assets, sample.assetId, "TAGGED"), std::to_string(0.0));

    CDBAssetRec back;
    ASSERT_EQ(assets.ReadByID(sample.assetId, ~0ULL, back), dbresult::kDone);
    EXPECT_EQ(back.validMask, dbasset::ColumnMask());
    EXPECT_EQ(back.ts, sample.ts);
    EXPECT_FALSE(back.ts.IsEmpty());
    EXPECT_EQ(back.name, sample.name);
    EXPECT_EQ(back.caption, sample.caption);
    EXPECT_EQ(back.notes, sample.notes);
    EXPECT_EQ(back.crc, sample.crc);
    EXPECT_EQ(back.attributes, sample.attributes);
    EXPECT_EQ(back.size, sample.size);
    EXPECT_EQ(back.isHidden, 255);
    EXPECT_EQ(back.isReadOnly, 1);
    EXPECT_EQ(back.tagged, 255);
    EXPECT_EQ(CDBTimestamp(back.rawDate), CDBTimestamp(sample.rawDate));
    EXPECT_EQ(back.reservedInt[0], -1);
    EXPECT_EQ(back.reservedBool[1], 255);
    EXPECT_EQ(assets.ReadByID(sample.assetId + 100, ~0ULL, back), dbresult::kNotFound);
}

TEST_F(AssetRecords, AddingANameTheFolderHasGivesExistsAndCaseMakesAnotherFile) {
    CDBConnectionCore core;
    CreateAndConnect(core);
    CDBAssetTable& assets = *core.GetTableManager()->GetAssetTable();
    DrainNotifications(core);
    const LONGLONG first = AddNamed(assets, u"IMG.JPG");
    auto n = CDBNotificationQueue::Instance().Pop();
    ASSERT_TRUE(n);
    EXPECT_EQ(static_cast<CDBUpdateNotif&>(*n).m_changeMask, CDBAssetTable::kAssetChanges);

    const struct {
        std::u16string name;
        LONG folder;
        int code;
    } cases[] = {
        {u"IMG.JPG", kFolder, dbresult::kExists},
        {u"img.jpg", kFolder, dbresult::kDone},
        {u"IMG.JPG", kFolder + 1, dbresult::kDone},
        {u"IMG.JPG ", kFolder, dbresult::kExists},   // the column keeps no trailing blanks
    };
    for (const auto& c : cases) {
        CDBAssetRec rec;
        rec.folderId = c.folder;
        rec.name = c.name;
        EXPECT_EQ(assets.AddRecord(rec), c.code);
        EXPECT_EQ(rec.assetId != 0, c.code == dbresult::kDone);
    }
    EXPECT_EQ(assets.GetRecordCount(), 3u);
    ASSERT_EQ(assets.DeleteByID(first), dbresult::kDone);
    EXPECT_NE(AddNamed(assets, u"IMG.JPG"), 0);   // a deleted asset's name is free again
}

TEST_F(AssetRecords, TwoProcessesAddingTheSameFilesMakeOneAssetEach) {
    CDBConnectionCore core;
    CreateAndConnect(core);
    constexpr int kFiles = 150;
    EXPECT_TRUE(cattest::InConnectedChildren(Path(), 2, [&](CDBConnectionCore& own, int) {
        CDBAssetTable& assets = *own.GetTableManager()->GetAssetTable();
        for (int i = 0; i < kFiles; ++i) {
            CDBAssetRec rec;
            rec.folderId = kFolder;
            rec.name = CString(("p" + std::to_string(i) + ".jpg").c_str());
            const int code = assets.AddRecord(rec);
            if (code != dbresult::kDone && code != dbresult::kExists)
                return 2;
        }
        return 0;
    }));
    CDBAssetTable& assets = *core.GetTableManager()->GetAssetTable();
    EXPECT_EQ(assets.GetRecordCount(), DWORD(kFiles));
    LONGLONG count = 0;
    ASSERT_EQ(assets.CountInFolder(kFolder, count), dbresult::kDone);
    EXPECT_EQ(count, kFiles);
}

TEST_F(AssetRecords, AnEditWithAStaleStampWritesNothingWhileAnUpdateNeedsNoStamp) {
    CDBConnectionCore core;
    CreateAndConnect(core);
    CDBAssetTable& assets = *core.GetTableManager()->GetAssetTable();
    const LONGLONG id = AddNamed(assets, u"a.jpg");
    CDBAssetRec mine, theirs;
    ASSERT_EQ(assets.ReadByID(id, dbasset::ColumnMask(), mine), dbresult::kDone);
    ASSERT_EQ(assets.ReadByID(id, dbasset::ColumnMask(), theirs), dbresult::kDone);

    theirs.width = 10;
    theirs.MarkValid(F::Width, true);
    ASSERT_EQ(assets.EditRecord(theirs), dbresult::kDone);
    EXPECT_GT(theirs.ts, mine.ts);
    EXPECT_EQ(theirs.changedMask, 0u);

    mine.width = 20;
    mine.rating = 3;
    mine.MarkValid(F::Width, true);
    mine.MarkValid(F::Rating, true);
    const CDBTimestamp stale = mine.ts;
    EXPECT_EQ(assets.EditRecord(mine), dbresult::kStale);
    EXPECT_EQ(mine.ts, stale);
    EXPECT_EQ(mine.changedMask, F::Bit(F::Width) | F::Bit(F::Rating));
    CDBAssetRec now;
    ASSERT_EQ(assets.ReadByID(id, dbasset::ColumnMask(), now), dbresult::kDone);
    EXPECT_EQ(now.width, 10);
    EXPECT_EQ(now.rating, 0);
    EXPECT_EQ(now.ts, theirs.ts);

    ASSERT_EQ(assets.UpdateRecord(mine), dbresult::kDone);
    EXPECT_GT(mine.ts, theirs.ts);
    ASSERT_EQ(assets.ReadByID(id, dbasset::ColumnMask(), now), dbresult::kDone);
    EXPECT_EQ(now.width, 20);
    EXPECT_EQ(now.rating, 3);

    CDBAssetRec byName;   // no ID: found by folder and name
    byName.folderId = kFolder;
    byName.name = u"a.jpg";
    byName.sortOrder = 4;
    byName.MarkValid(F::SortOrder, true);
    ASSERT_EQ(assets.UpdateRecord(byName), dbresult::kDone);
    EXPECT_EQ(byName.assetId, id);
    ASSERT_EQ(assets.ReadByID(id, dbasset::ColumnMask(), now), dbresult::kDone);
    EXPECT_EQ(now.sortOrder, 4);
    EXPECT_EQ(now.width, 20);

    byName.assetId = 0;
    byName.name = u"A.JPG";
    EXPECT_EQ(assets.UpdateRecord(byName), dbresult::kNotFound);
    CDBAssetRec missing;
    missing.assetId = LONG(id + 50);
    EXPECT_EQ(assets.EditRecord(missing), dbresult::kNotFound);
}

TEST_F(AssetRecords, AFolderListsItsLiveAssetsInNameOrder) {
    CDBConnectionCore core;
    CreateAndConnect(core);
    CDBAssetTable& assets = *core.GetTableManager()->GetAssetTable();
    AddNamed(assets, u"c.jpg");
    AddNamed(assets, u"sub", kFolder, 1);   // a folder entry
    AddNamed(assets, u"A.jpg");
    const LONGLONG gone = AddNamed(assets, u"gone.jpg");
    AddNamed(assets, u"b.jpg");
    AddNamed(assets, u"a.jpg", kFolder * 10 + 1);
    ASSERT_EQ(assets.DeleteByID(gone), dbresult::kDone);

    const struct {
        bool withFolderEntries;
        std::vector<std::u16string> names;
    } cases[] = {
        {false, {u"A.jpg", u"b.jpg", u"c.jpg"}},
        {true, {u"A.jpg", u"b.jpg", u"c.jpg", u"sub"}},
    };
    for (const auto& c : cases) {
        CollectionClass<CDBAssetRec> listed;
        ASSERT_EQ(assets.GetFolderAssets(kFolder, c.withFolderEntries, listed), dbresult::kDone);
        std::vector<std::u16string> names;
        for (const CDBAssetRec* rec : listed.GetRecords()) {
            names.emplace_back(rec->name.AsView());
            EXPECT_EQ(rec->folderId, kFolder);
            EXPECT_EQ(rec->GetRecordId(), rec->assetId);
            EXPECT_EQ(rec->validMask, dbasset::ColumnMask());
        }
        EXPECT_EQ(names, c.names);
    }
    CollectionClass<CDBAssetRec> none;
    ASSERT_EQ(assets.GetFolderAssets(kFolder + 100, true, none), dbresult::kDone);
    EXPECT_EQ(none.GetCount(), 0);
}

} // namespace
