#include "CatalogFixture.h"

#include "catalogue/requests/DBNotificationQueue.h"
#include "catalogue/storage/DBResult.h"
#include "catalogue/storage/DBTableManager.h"
#include "catalogue/storage/DBTableRegistry.h"
#include "platform/xbase/Errors.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using TableManager = cattest::CatalogFixture;

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Listing(const xb::Table& table) {
    std::string out;
    for (const xb::FieldInfo& f : table.fields())
        out += f.name + " " + f.type + std::to_string(f.length) + (f.autoId() ? " auto" : "") +
               (f.autoStamp() ? " stamp" : "") + "\n";
    for (const xb::TagDef& t : table.tagDefs())
        out += "tag " + t.name + " [" + t.expr + "] [" + t.filter + "]\n";
    return out;
}

// Every pending notification, oldest first.
std::vector<DWORD> DrainMasks() {
    std::vector<DWORD> masks;
    while (auto n = CDBNotificationQueue::Instance().Pop())
        masks.push_back(static_cast<CDBUpdateNotif&>(*n).m_changeMask);
    return masks;
}

TEST_F(TableManager, ANewCatalogueHoldsTheStorageTablesAndTheirDefaults) {
    CDBConnectionCore core;
    CreateAndConnect(core);
    EXPECT_EQ(FilesIn(PathA()),
              (std::vector<std::string>{"Asset.cdx",     "Asset.dbf",     "Asset.fpt",     "AssetExif.cdx",
                                        "AssetExif.dbf", "AssetIPTC.cdx", "AssetIPTC.dbf", "AssetMedia.cdx",
                                        "AssetMedia.dbf", "Config.cdx",   "Config.dbf",   "ExifGPS.cdx",   "ExifGPS.dbf",
                                        "ExifImage.cdx", "ExifImage.dbf", "Thumb1.cdx",    "Thumb1.dbf",
                                        "Thumb1.fpt",    "Thumb2.cdx",    "Thumb2.dbf",    "Thumb2.fpt",
                                        "Thumb3.cdx",    "Thumb3.dbf",    "Thumb3.fpt",    "ThumbDefn.cdx",
                                        "ThumbDefn.dbf", "ver.bin"}));
    CDBTableManager& tables = *core.GetTableManager();
    EXPECT_EQ(Listing(*tables.GetThumbTable(2)->GetData()),
              "THUMB_ID B8 auto\nASSET_ID B8\nCRC I4\nWIDTH I4\nHEIGHT I4\nQUALITY I4\nCLR_TRFM I4\nIS_EMBED I4\n"
              "SIZE I4\nTHUMBNAIL X4\nTS T8 stamp\n"
              "tag ID_TAG [THUMB_ID] []\ntag ID_ND_TAG [THUMB_ID] [.NOT. DELETED()]\n"
              "tag AID_ND_TAG [ASSET_ID] [.NOT. DELETED()]\n");
    EXPECT_EQ(Listing(*tables.GetAssetTable()->GetSubTable(3)->GetData()),
              "ASSET_ID B8\nTS T8 stamp\ntag ID_TAG [ASSET_ID] []\ntag ID_ND_TAG [ASSET_ID] [.NOT. DELETED()]\n");
    const std::string asset = Listing(*tables.GetAssetTable()->GetData());
    for (const char* line : {"ASSET_ID B8 auto\n", "NAME C254\n", "CAPTION M4\n", "TAGGED I4\n", "TS T8 stamp\n",
                             "tag NAME_TAG [LEFT(UPPER(NAME), 240)] []\n",
                             "tag FN_TAG [STRZERO(FOLDER_ID,17)+LEFT(UPPER(NAME),223)] []\n",
                             "tag TAGGEDTAG [TAGGED] [TAGGED > 0 .AND. .NOT. DELETED()]\n",
                             "tag ONLINE_TAG [QELONLINE] [QELONLINE = 0]\n", "tag EXIFDATE [EXIFDATE] []\n"})
        EXPECT_NE(asset.find(line), std::string::npos) << line;

    CDBConfigRec config;
    ASSERT_EQ(tables.GetConfigTable()->Read(config), dbresult::kDone);
    EXPECT_EQ(std::tie(config.m_MajorVer, config.m_MinorVer, config.m_PatchVer), std::make_tuple(1, 13, 0));
    std::vector<CDBThumbDefnRec> defns;
    ASSERT_EQ(tables.GetThumbDefnTable()->GetRecordList(defns), dbresult::kDone);
    ASSERT_EQ(defns.size(), 3u);
    EXPECT_EQ(std::tie(defns[2].m_ID, defns[2].m_Width, defns[2].m_Height, defns[2].m_Quality),
              std::make_tuple(LONGLONG(3), 48, 48, 90));
    EXPECT_FALSE(defns[0].m_TS.IsEmpty());
}

TEST_F(TableManager, GettersFollowTheOpenStateAndThumbnailTablesTheirDefinitions) {
    CDBConnectionCore core;
    CreateAndConnect(core);
    CDBTableManager& tables = *core.GetTableManager();
    std::vector<LONGLONG> ids;
    for (CDBThumbTable* t : tables.GetThumbTables())
        ids.push_back(t->GetDefnID());
    EXPECT_EQ(ids, (std::vector<LONGLONG>{1, 2, 3}));
    EXPECT_EQ(tables.GetThumbTable(2)->GetName(), "Thumb2");
    EXPECT_EQ(tables.GetThumbTable(4), nullptr);
    EXPECT_EQ(tables.GetAssetTable()->GetSubTable(9), nullptr);

    ASSERT_EQ(tables.CloseAllTables(), dbresult::kDone);
    EXPECT_EQ(tables.GetAssetTable(), nullptr);
    EXPECT_EQ(tables.GetThumbTable(1), nullptr);
    EXPECT_TRUE(tables.GetThumbTables().empty());
    ASSERT_EQ(tables.OpenAllTables(false), dbresult::kDone);
    EXPECT_NE(tables.GetAssetTable(), nullptr);
    EXPECT_EQ(tables.GetThumbTables().size(), 3u);
}

TEST_F(TableManager, AMissingColumnIsAnEngineErrorThatNamesIt) {
    CDBConnectionCore core;
    CreateAndConnect(core, CDBConnectionCore::kExclusive);
    xb::Table* thumbs = core.GetTableManager()->GetThumbTable(1)->GetData();
    std::vector<xb::FieldInfo> fewer = thumbs->fields();
    fewer.erase(std::remove_if(fewer.begin(), fewer.end(), [](const xb::FieldInfo& f) { return f.name == "CLR_TRFM"; }),
                fewer.end());
    ASSERT_EQ(thumbs->restructure(fewer, CDBThumbTable::Schema(1).tags), xb::kSuccess);
    core.Disconnect();
    EXPECT_EQ(core.Connect(Path().c_str(), CDBConnectionCore::kShared), dbresult::kEngineError);
    EXPECT_EQ(core.GetLastEngineErrorText(FALSE), "table Thumb1 has no column CLR_TRFM");
    EXPECT_EQ(RebuildRequested(), 0u);
}

TEST_F(TableManager, NotificationsAreSuppressedOrQueuedWithTheCataloguePath) {
    CDBConnectionCore core;
    CreateAndConnect(core);
    DrainMasks();
    CDBTableManager& tables = *core.GetTableManager();
    core.SetSuppressNotifications(TRUE);
    EXPECT_EQ(tables.FireUpdateNotification(16, 1), 1);
    EXPECT_TRUE(DrainMasks().empty());
    core.SetSuppressNotifications(FALSE);
    EXPECT_EQ(tables.FireUpdateNotification(0, 1), 1);
    EXPECT_TRUE(DrainMasks().empty());
    EXPECT_EQ(tables.PostUpdateNotification(0xFFF, 0), 1);
    auto n = CDBNotificationQueue::Instance().Pop();
    ASSERT_TRUE(n);
    const auto& update = static_cast<CDBUpdateNotif&>(*n);
    EXPECT_EQ(update.GetKind(), 1u);
    EXPECT_EQ(update.GetName(), Path() + u"/");
    EXPECT_EQ(update.m_changeMask, 0xFFFu);
    EXPECT_EQ(update.m_deliveryFlag, 0u);
}

TEST_F(TableManager, TheVersionFileHoldsThreeLittleEndianNumbers) {
    CDBConnectionCore core;
    CreateAndConnect(core);
    const std::string other = PathA() + "/other";
    std::filesystem::create_directories(other);
    std::ofstream(other + "/ver.bin") << "an older and longer version file";
    ASSERT_EQ(core.GetTableManager()->WriteVersionFile(&other), dbresult::kDone);
    for (const std::string& file : {File("ver.bin"), other + "/ver.bin"}) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes, std::string("\x01\0\0\0\x0D\0\0\0\0\0\0\0", 12)) << file;
    }
}

// A table file of an older or foreign catalogue, with one row of text or numbers.
void WriteTable(const std::string& path, std::vector<xb::FieldInfo> fields,
                const std::function<void(xb::Table&)>& fill) {
    xb::Engine engine;
    engine.mode = xb::OpenMode::Exclusive;
    auto table = xb::Table::Create(engine, path, std::move(fields), {});
    if (fill) {
        ASSERT_EQ(table->appendStart(), xb::kSuccess);
        fill(*table);
        ASSERT_EQ(table->append(), xb::kSuccess);
    }
}

TEST_F(TableManager, OldCataloguesAreTypedByTheirConfigVersion) {
    const struct {
        int major, minor, type;
    } cases[] = {{0, 0, 3}, {0, 9, 3}, {1, 0, 4}, {1, 1, 0}, {1, 2, 5}, {1, 3, 7}, {1, 4, 8}, {1, 5, 0}, {2, 0, 0}};
    for (const auto& c : cases) {
        const std::string folder = PathA() + "/v" + std::to_string(c.major) + "_" + std::to_string(c.minor);
        std::filesystem::create_directories(folder);
        WriteTable(folder + "/Config.dbf", {xb::MakeField("MAJOR_VER", 'I'), xb::MakeField("MINOR_VER", 'I')},
                   [&](xb::Table& t) {
                       t.setInt64("MAJOR_VER", c.major);
                       t.setInt64("MINOR_VER", c.minor);
                   });
        EXPECT_EQ(CDBTableManager::ReadOldConfigVersion(folder), c.type) << c.major << "." << c.minor;
    }
    std::filesystem::create_directories(PathA() + "/empty");
    WriteTable(PathA() + "/empty/Config.dbf", {xb::MakeField("MAJOR_VER", 'I')}, nullptr);
    EXPECT_EQ(CDBTableManager::ReadOldConfigVersion(PathA() + "/empty"), 0);
    EXPECT_EQ(CDBTableManager::ReadOldConfigVersion(PathA() + "/none"), 0);
    std::filesystem::create_directories(PathA() + "/foreign");
    WriteTable(PathA() + "/foreign/Config.dbf", {xb::MakeField("NAME", 'C', 20)},
               [](xb::Table& t) { t.setText("NAME", "settings"); });
    EXPECT_EQ(CDBTableManager::ReadOldConfigVersion(PathA() + "/foreign"), 0) << "a table without version columns";
}

TEST_F(TableManager, ADiscCatalogueIsKnownByItsFirstRootName) {
    const struct {
        const char* name;
        bool disc;
    } cases[] = {{"CD 2004", true}, {"CDROM", true}, {"cd 2004", false}, {"My CD", false}, {nullptr, false}};
    int n = 0;
    for (const auto& c : cases) {
        const std::string folder = PathA() + "/r" + std::to_string(n++);
        std::filesystem::create_directories(folder);
        WriteTable(folder + "/FolderRoot.dbf", {xb::MakeField("NAME", 'C', 40)},
                   c.name ? std::function<void(xb::Table&)>([&](xb::Table& t) { t.setText("NAME", c.name); }) : nullptr);
        EXPECT_EQ(CDBTableManager::IsPhotoDiscCatalogue(folder), c.disc) << (c.name ? c.name : "(empty)");
    }
    EXPECT_FALSE(CDBTableManager::IsPhotoDiscCatalogue(PathA() + "/none"));
    std::filesystem::create_directories(PathA() + "/foreign");
    WriteTable(PathA() + "/foreign/FolderRoot.dbf", {xb::MakeField("LABEL", 'C', 20)},
               [](xb::Table& t) { t.setText("LABEL", "CD 2004"); });
    EXPECT_FALSE(CDBTableManager::IsPhotoDiscCatalogue(PathA() + "/foreign"));
}

TEST_F(TableManager, TableObjectsAreRegisteredWhileTheirManagerLives) {
    const std::size_t before = CDBTableRegistry::Instance().GetCount();
    {
        CDBConnectionCore core;
        CreateAndConnect(core);
        EXPECT_EQ(CDBTableRegistry::Instance().GetCount(), before + 6);   // Config, ThumbDefn, Asset, three thumbnail tables
        core.Disconnect();
        EXPECT_EQ(CDBTableRegistry::Instance().GetCount(), before);
    }
}

} // namespace
