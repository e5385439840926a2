#include "CatalogFixture.h"

#include "catalogue/storage/DBResult.h"
#include "catalogue/requests/DBNotificationQueue.h"
#include "catalogue/storage/DBTableManager.h"
#include "platform/xbase/Errors.h"
#include "platform/text/Utf.h"

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using ConnectionCore = cattest::CatalogFixture;
using cattest::InChild;

ino_t InodeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}


TEST_F(ConnectionCore, EveryAccessModeConnectsToANewCatalogue) {
    CDBConnectionCore core;
    ASSERT_EQ(core.CreateCatalog(Path().c_str(), FALSE, FALSE), dbresult::kDone);
    EXPECT_FALSE(core.IsEngineOpen());
    for (DWORD mode : {0u, 1u, 2u, 3u}) {
        ASSERT_EQ(core.Connect(Path().c_str(), mode), dbresult::kDone) << mode;
        EXPECT_EQ(core.GetAccessMode(), mode);
        EXPECT_EQ(core.GetDBPath(), Path() + u"/");
        EXPECT_TRUE(core.GetTableManager()->GetAssetTable());
        EXPECT_EQ(core.GetTableManager()->GetAssetTable()->GetData()->readOnly(), mode == 1) << mode;
        EXPECT_EQ(core.Disconnect(), dbresult::kDone);
        EXPECT_FALSE(core.GetTableManager());
    }
    EXPECT_EQ(core.Disconnect(), dbresult::kDone);
}

TEST_F(ConnectionCore, ConnectReportsWhatIsWrongWithThePlace) {
    CDBConnectionCore core;
    EXPECT_EQ(core.Connect(Path().c_str(), 0), dbresult::kNoCatalog);   // no folder
    std::filesystem::create_directories(PathA());
    EXPECT_EQ(core.Connect(Path().c_str(), 0), dbresult::kNoCatalog);   // a folder without Config
    std::ofstream(File("file")) << "x";
    EXPECT_EQ(core.Connect(text::ToUtf16(File("file")).c_str(), 0), dbresult::kNotFolder);
    EXPECT_FALSE(core.IsEngineOpen());

    ASSERT_EQ(core.CreateCatalog(Path().c_str(), FALSE, FALSE), dbresult::kDone);
    EXPECT_EQ(core.CreateCatalog(Path().c_str(), FALSE, FALSE), dbresult::kCatalogExists);
    EXPECT_EQ(core.CreateCatalog(Path().c_str(), TRUE, TRUE), dbresult::kDone);
    EXPECT_TRUE(core.IsEngineOpen());
    EXPECT_EQ(core.GetAccessMode(), CDBConnectionCore::kExclusive);
}

TEST_F(ConnectionCore, ACatalogueOfAnotherVersionIsRefusedUnlessUnchecked) {
    CDBConnectionCore core;
    const struct {
        int major, minor, code;
    } cases[] = {{1, 12, dbresult::kOlder}, {0, 40, dbresult::kOlder}, {1, 14, dbresult::kNewer}, {2, 0, dbresult::kNewer}};
    for (const auto& c : cases) {
        ASSERT_EQ(core.CreateCatalog(Path().c_str(), TRUE, TRUE), dbresult::kDone);
        ASSERT_EQ(core.GetTableManager()->GetConfigTable()->Write({c.major, c.minor, 0}), dbresult::kDone);
        core.Disconnect();
        EXPECT_EQ(core.Connect(Path().c_str(), CDBConnectionCore::kShared), c.code) << c.major << "." << c.minor;
        EXPECT_FALSE(core.IsEngineOpen());
        EXPECT_EQ(core.Connect(Path().c_str(), CDBConnectionCore::kExclusiveUnchecked), dbresult::kDone);
        core.Disconnect();
    }
    // A Config table without its row cannot be read.
    ASSERT_EQ(core.CreateCatalog(Path().c_str(), TRUE, TRUE), dbresult::kDone);
    ASSERT_EQ(core.GetTableManager()->GetConfigTable()->DeleteAllRecords(), dbresult::kDone);
    core.Disconnect();
    EXPECT_EQ(core.Connect(Path().c_str(), CDBConnectionCore::kShared), dbresult::kEngineError);
}

TEST_F(ConnectionCore, AnExclusiveConnectionKeepsAnotherProcessOut) {
    CDBConnectionCore core;
    CreateAndConnect(core, CDBConnectionCore::kExclusive);
    const std::u16string path = Path();
    const int busy = InChild([&] {
        CDBConnectionCore other;
        return other.Connect(path.c_str(), CDBConnectionCore::kShared) == dbresult::kBusy && !other.IsEngineOpen() ? 0 : 1;
    });
    EXPECT_EQ(busy, 0);
    core.Disconnect();
    const int open = InChild([&] {
        CDBConnectionCore other;
        return other.Connect(path.c_str(), CDBConnectionCore::kShared) == dbresult::kDone ? 0 : 1;
    });
    EXPECT_EQ(open, 0);
}

TEST_F(ConnectionCore, ARequestedRebuildRunsOnceAtTheFirstConnectAndIsCleared) {
    CDBConnectionCore core;
    ASSERT_EQ(core.CreateCatalog(Path().c_str(), FALSE, FALSE), dbresult::kDone);
    const std::string cdx = File("Asset.cdx");
    const ino_t before = InodeOf(cdx);

    RequestRebuild(1);
    CDBConnectionCore reader;
    ASSERT_EQ(reader.Connect(Path().c_str(), CDBConnectionCore::kReadOnly), dbresult::kDone) << reader.GetLastEngineErrorText(FALSE);
    EXPECT_EQ(RebuildRequested(), 1u);   // a read-only connection leaves the request
    EXPECT_EQ(InodeOf(cdx), before);
    reader.Disconnect();

    ASSERT_EQ(core.Connect(Path().c_str(), CDBConnectionCore::kShared), dbresult::kDone);
    EXPECT_EQ(RebuildRequested(), 0u);
    const ino_t rebuilt = InodeOf(cdx);
    EXPECT_NE(rebuilt, before);
    core.Disconnect();
    ASSERT_EQ(core.Connect(Path().c_str(), CDBConnectionCore::kShared), dbresult::kDone);
    EXPECT_EQ(InodeOf(cdx), rebuilt);
}

TEST_F(ConnectionCore, DeletingACatalogueNeedsExclusiveModeAndRemovesEveryFile) {
    CDBConnectionCore core;
    CreateAndConnect(core, CDBConnectionCore::kShared);
    EXPECT_EQ(core.DeleteCatalog(nullptr), dbresult::kWrongMode);
    EXPECT_TRUE(core.IsEngineOpen());
    ASSERT_EQ(core.SetAccessMode(CDBConnectionCore::kExclusive), dbresult::kDone);
    EXPECT_EQ(core.SetAccessMode(CDBConnectionCore::kExclusive), dbresult::kDone);
    std::ofstream(File("notes.txt")) << "kept";
    ASSERT_EQ(core.DeleteCatalog(nullptr), dbresult::kDone);
    EXPECT_FALSE(core.IsEngineOpen());
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(PathA()))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"notes.txt"});
}

TEST_F(ConnectionCore, DeletingWithoutThumbnailDefinitionsStopsBeforeAnyFile) {
    CDBConnectionCore core;
    CreateAndConnect(core, CDBConnectionCore::kExclusive);
    std::filesystem::remove(File("ThumbDefn.dbf"));
    EXPECT_EQ(core.DeleteCatalog(nullptr), dbresult::kNoThumbDefn);
    EXPECT_TRUE(std::filesystem::exists(File("Config.dbf")));
    EXPECT_TRUE(std::filesystem::exists(File("ver.bin")));
}

// Appends one asset row through a connection of a child process; the catalogue code.
int AppendInChild(const std::u16string& path) {
    return InChild([&] {
        CDBConnectionCore other;
        if (other.Connect(path.c_str(), CDBConnectionCore::kShared) != dbresult::kDone)
            return 1;
        other.GetEngine()->lockWaitMs = 50;
        CDBAssetTable& assets = *other.GetTableManager()->GetAssetTable();
        int code = assets.GetData()->appendStart();
        if (code == xb::kSuccess) {
            assets.GetData()->setInt64("FOLDER_ID", 7);
            code = assets.GetData()->append();
        }
        return assets.MapEngineCode(code) == dbresult::kLocked ? 27 : assets.MapEngineCode(code) == dbresult::kDone ? 13 : 2;
    });
}

TEST_F(ConnectionCore, AnOptimisationLocksItsTablesAgainstOtherProcessesUnlessAskedNotTo) {
    CDBConnectionCore core;
    CreateAndConnect(core, CDBConnectionCore::kShared);
    EXPECT_EQ(core.StartOptimization(CDBConnectionCore::kOptimizeAssets), dbresult::kDone);
    EXPECT_TRUE(core.IsOptimizing());
    EXPECT_EQ(AppendInChild(Path()), 27);
    EXPECT_EQ(core.EndOptimization(), dbresult::kDone);
    EXPECT_EQ(AppendInChild(Path()), 13);

    EXPECT_EQ(core.StartOptimization(CDBConnectionCore::kOptimizeAssets | CDBConnectionCore::kOptimizeUnlocked),
              dbresult::kDone);
    EXPECT_EQ(AppendInChild(Path()), 13);
    EXPECT_EQ(core.EndOptimization(), dbresult::kDone);
    EXPECT_EQ(core.GetTableManager()->GetAssetTable()->GetRecordCount(), 2u);
}

TEST_F(ConnectionCore, AnOptimisationChecksItsStateAndCollectsNotificationsIntoOne) {
    CDBConnectionCore core;
    CreateAndConnect(core, CDBConnectionCore::kShared);
    EXPECT_EQ(core.StartOptimization(CDBConnectionCore::kOptimizeCollections), dbresult::kBadArgument);
    DrainNotifications(core);
    ASSERT_EQ(core.StartOptimization(CDBConnectionCore::kOptimizeAssets), dbresult::kDone);
    EXPECT_EQ(core.StartOptimization(CDBConnectionCore::kOptimizeAssets), dbresult::kOptimizing);
    core.GetTableManager()->FireUpdateNotification(16, 1);
    core.GetTableManager()->FireUpdateNotification(32, 0);
    EXPECT_FALSE(CDBNotificationQueue::Instance().Pop());
    EXPECT_EQ(core.EndOptimization(), dbresult::kDone);
    EXPECT_FALSE(core.IsOptimizing());
    auto n = CDBNotificationQueue::Instance().Pop();
    ASSERT_TRUE(n);
    EXPECT_EQ(static_cast<CDBUpdateNotif&>(*n).m_changeMask, 48u);
    EXPECT_EQ(static_cast<CDBUpdateNotif&>(*n).m_deliveryFlag, 0u);
    EXPECT_EQ(core.EndOptimization(), dbresult::kDone);

    for (DWORD mode : {CDBConnectionCore::kReadOnly, CDBConnectionCore::kExclusive}) {
        ASSERT_EQ(core.SetAccessMode(mode), dbresult::kDone);
        EXPECT_EQ(core.StartOptimization(CDBConnectionCore::kOptimizeAssets), dbresult::kDone);
        EXPECT_FALSE(core.IsOptimizing());
    }
}

TEST_F(ConnectionCore, AFolderThatCannotBeMadeIsASystemError) {
    CDBConnectionCore core;
    std::filesystem::create_directories(PathA());
    std::ofstream(File("blocker")) << "x";
    EXPECT_EQ(core.CreateCatalog(text::ToUtf16(File("blocker") + "/Cat").c_str(), FALSE, FALSE), dbresult::kSystemError);
    EXPECT_NE(core.GetLastSystemError(FALSE), 0);
    EXPECT_FALSE(core.GetLastSystemErrorText(TRUE).empty());
    EXPECT_EQ(core.GetLastSystemError(FALSE), 0);
}

} // namespace

namespace {

TEST_F(ConnectionCore, TableFilesAreCopiedWholeAndWritableFromAnotherCatalogue) {
    CDBConnectionCore source;
    const std::u16string other = Path() + u"-other";
    ASSERT_EQ(source.CreateCatalog(other.c_str(), TRUE, FALSE), dbresult::kDone);
    CDBThumbnailRec rec;
    rec.m_AssetID = 42;
    ASSERT_EQ(source.GetTableManager()->GetThumbTable(1)->AppendRecord(rec), dbresult::kDone);
    source.Disconnect();
    const std::string otherA = text::ToUtf8(other);
    std::filesystem::permissions(otherA + "/Thumb1.fpt", std::filesystem::perms::owner_read);

    CDBConnectionCore core;
    CreateAndConnect(core, CDBConnectionCore::kExclusiveUnchecked);
    core.GetTableManager()->CloseAllTables();
    std::filesystem::permissions(File("Thumb1.fpt"), std::filesystem::perms::owner_read);
    EXPECT_EQ(core.CopyTableFiles(other.c_str(), u"Thumb1", FALSE), dbresult::kDone);
    EXPECT_EQ(core.CopyTableFiles(other.c_str(), u"Nothing", TRUE), dbresult::kDone);
    EXPECT_EQ(core.CopyTableFiles(other.c_str(), u"Nothing", FALSE), dbresult::kNotFound);
    std::filesystem::remove(otherA + "/Thumb2.cdx");
    EXPECT_EQ(core.CopyTableFiles(other.c_str(), u"Thumb2", FALSE), dbresult::kNotFound);
    EXPECT_EQ(core.CopyTableFiles(other.c_str(), u"Config", FALSE), dbresult::kDone);   // no memo file: fine
    EXPECT_FALSE(std::filesystem::exists(File("Config.fpt")));
    EXPECT_NE(std::filesystem::status(File("Thumb1.fpt")).permissions() & std::filesystem::perms::owner_write,
              std::filesystem::perms::none);

    core.Disconnect();
    ASSERT_EQ(core.Connect(Path().c_str(), CDBConnectionCore::kShared), dbresult::kDone);
    CDBThumbTable& thumbs = *core.GetTableManager()->GetThumbTable(1);
    EXPECT_EQ(thumbs.FindByAssetID(42), dbresult::kDone);
    CDBThumbnailRec more;
    more.m_AssetID = 43;
    EXPECT_EQ(thumbs.AddRecord(more), dbresult::kDone);
}

} // namespace
