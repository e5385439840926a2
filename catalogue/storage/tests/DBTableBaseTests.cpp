#include "CatalogFixture.h"

#include "catalogue/storage/DBResult.h"
#include "catalogue/storage/DBTableManager.h"
#include "catalogue/storage/DBTimeColumn.h"
#include "platform/xbase/Errors.h"

#include <array>
#include <cctype>

namespace {

using cattest::CatalogFixture;

// The thumbnail-definition table with the edit protocol open to the test.
class EditableDefns : public CDBThumbDefnTable {
public:
    using CDBThumbDefnTable::CDBThumbDefnTable;
    int EditWidth(LONGLONG id, CDBTimestamp& stamp, int width) {
        if (const int code = LockForEdit(id, stamp); code != dbresult::kDone)
            return code;
        GetData()->setInt64("WIDTH", width);
        return CommitEdit(stamp);
    }
};

CDBTimestamp StampOf(CDBThumbDefnTable& table, LONGLONG id) {
    std::vector<CDBThumbDefnRec> defns;
    EXPECT_EQ(table.GetRecordList(defns), dbresult::kDone);
    for (const auto& d : defns)
        if (d.m_ID == id)
            return d.m_TS;
    return {};
}

using TableBase = CatalogFixture;

TEST_F(TableBase, EngineCodesMapToCatalogueCodes) {
    CDBConnectionCore core;
    CreateAndConnect(core);
    CDBTableBase& table = *core.GetTableManager()->GetConfigTable();
    const struct {
        int engine;
        int catalogue;
        DWORD rebuild;   // whether the code asks for an index rebuild
    } cases[] = {
        {xb::kSuccess, 1013, 0}, {xb::kBof, 1013, 0},    {xb::kAfter, 1013, 0}, {xb::kEof, 1013, 0},
        {xb::kUnique, 1025, 0},  {xb::kLocked, 1027, 0}, {xb::kNoTag, 1039, 0}, {xb::kErrData, 1015, 0},
        {xb::kErrBusy, 1061, 0}, {xb::kErrInternal, 1015, 1}, {xb::kErrIndex, 1015, 1},
    };
    for (const auto& c : cases) {
        RequestRebuild(0);
        core.GetLastEngineError(TRUE);
        EXPECT_EQ(table.MapEngineCode(c.engine), c.catalogue) << c.engine;
        EXPECT_EQ(RebuildRequested(), c.rebuild) << c.engine;
        EXPECT_EQ(core.GetLastEngineError(FALSE), c.engine < 0 ? c.engine : 0) << c.engine;
    }
    EXPECT_FALSE(core.GetLastEngineErrorText(TRUE).empty());
    EXPECT_EQ(core.GetLastEngineError(FALSE), 0);
    EXPECT_TRUE(core.GetLastEngineErrorText(FALSE).empty());
}

TEST_F(TableBase, AnEditWithAStaleStampIsRefusedAndWritesNothing) {
    CDBConnectionCore core;
    CreateAndConnect(core);
    EditableDefns defns(core);
    ASSERT_EQ(defns.OpenOwn(), dbresult::kDone);
    CDBTimestamp stamp = StampOf(defns, 2);
    CDBTimestamp stale = stamp;
    stale.SubtractDays(1);
    EXPECT_EQ(defns.EditWidth(2, stale, 999), dbresult::kStale);
    EXPECT_EQ(defns.EditWidth(7, stamp, 999), dbresult::kNotFound);
    std::vector<CDBThumbDefnRec> rows;
    ASSERT_EQ(defns.GetRecordList(rows), dbresult::kDone);
    EXPECT_EQ(rows[1].m_Width, 192);

    ASSERT_EQ(defns.EditWidth(2, stamp, 200), dbresult::kDone);
    EXPECT_EQ(stamp, StampOf(defns, 2));   // the new stamp came back
    rows.clear();
    ASSERT_EQ(defns.GetRecordList(rows), dbresult::kDone);
    EXPECT_EQ(rows[1].m_Width, 200);
}

TEST_F(TableBase, AnEditOfARowLockedByAnotherConnectionIsRefused) {
    CDBConnectionCore holder;
    CreateAndConnect(holder);
    CDBConnectionCore editor;
    ASSERT_EQ(editor.Connect(Path().c_str(), CDBConnectionCore::kShared), dbresult::kDone);
    editor.GetEngine()->lockWaitMs = 20;

    xb::Table* held = holder.GetTableManager()->GetThumbDefnTable()->GetData();
    ASSERT_EQ(held->selectTag("ID_ND_TAG"), xb::kSuccess);
    ASSERT_EQ(held->seek("1"), xb::kSuccess);
    ASSERT_EQ(held->lockRecord(held->recno()), xb::kSuccess);

    EditableDefns defns(editor);
    ASSERT_EQ(defns.OpenOwn(), dbresult::kDone);
    CDBTimestamp stamp = StampOf(defns, 1);
    EXPECT_EQ(defns.EditWidth(1, stamp, 640), dbresult::kLocked);
    held->unlock();
    EXPECT_EQ(defns.EditWidth(1, stamp, 640), dbresult::kDone);
}

TEST_F(TableBase, IdChecksLeaveThePositionAndDeletionsCanBeUndone) {
    CDBConnectionCore core;
    CreateAndConnect(core);
    CDBThumbDefnTable& defns = *core.GetTableManager()->GetThumbDefnTable();
    xb::Table* data = defns.GetData();
    ASSERT_EQ(data->selectTag("ID_ND_TAG"), xb::kSuccess);
    ASSERT_EQ(data->seek("2"), xb::kSuccess);
    const std::uint32_t at = data->recno();

    EXPECT_EQ(defns.CheckIDExists("Test", "THM_DEF_ID", 3), dbresult::kDone);
    EXPECT_EQ(defns.CheckIDExists("Test", "THM_DEF_ID", 4), dbresult::kMissingRow);
    EXPECT_EQ(data->recno(), at);
    CDBConfigTable& config = *core.GetTableManager()->GetConfigTable();
    EXPECT_EQ(config.CheckIDExists("Test", "ID", 1), dbresult::kNoTag);

    ASSERT_EQ(defns.DeleteByID(3), dbresult::kDone);
    EXPECT_EQ(defns.DeleteByID(3), dbresult::kNotFound);
    EXPECT_EQ(defns.CheckIDExists("Test", "THM_DEF_ID", 3), dbresult::kMissingRow);
    int found = -1;
    for (const bool bySeek : {false, true}) {
        EXPECT_EQ(defns.RecordExists(3, found, bySeek), dbresult::kDone);
        EXPECT_EQ(found, 0);
        EXPECT_EQ(defns.RecordExists(1, found, bySeek), dbresult::kDone);
        EXPECT_EQ(found, 1);
    }
    ASSERT_EQ(defns.UndeleteByID(3), dbresult::kDone);
    EXPECT_EQ(defns.CheckIDExists("Test", "THM_DEF_ID", 3), dbresult::kDone);
    EXPECT_EQ(defns.UndeleteByID(9), dbresult::kNotFound);

    ASSERT_EQ(defns.DeleteAllRecords(), dbresult::kDone);
    EXPECT_EQ(defns.GetRecordCount(), 0u);
}

TEST_F(TableBase, FlagsReadAndWriteAsTheirThreeStates) {
    CDBConnectionCore core;
    CreateAndConnect(core);
    xb::Table* thumbs = core.GetTableManager()->GetThumbTable(1)->GetData();
    CDBTableBase& table = *core.GetTableManager()->GetThumbTable(1);
    for (const auto& [written, stored, read] : {std::tuple<BYTE, int, BYTE>{1, 1, 1}, {255, -1, 255}, {0, 0, 0}}) {
        ASSERT_EQ(thumbs->appendStart(), xb::kSuccess);
        ASSERT_EQ(table.WriteFlag("IS_EMBED", written), dbresult::kDone);
        ASSERT_EQ(thumbs->append(), xb::kSuccess);
        EXPECT_EQ(thumbs->int64("IS_EMBED"), stored);
        EXPECT_EQ(table.ReadFlag("IS_EMBED"), read);
    }
    thumbs->setInt64("IS_EMBED", 7);
    EXPECT_EQ(table.ReadFlag("IS_EMBED"), 0);
}

TEST(TableBaseTexts, QuotesAndDateRangesAreWrittenAsTheQueriesExpectThem) {
    EXPECT_EQ(CDBTableBase::QuoteText(u"plain"), "\"plain\"");
    EXPECT_EQ(CDBTableBase::QuoteText(u"say \"hi\""), "\"say \" + '\"' + \"hi\" + '\"' + \"\"");
    EXPECT_EQ(CDBTableBase::QuoteText(u"Zürich"), "\"Z\xC3\xBCrich\"");

    SYSTEMTIME a{2024, 3, 0, 5, 6, 7, 8, 9};
    SYSTEMTIME b{2025, 12, 0, 31, 23, 59, 58, 999};
    const CDBTimestamp start(a), end(b), none;
    EXPECT_EQ(CDBTableBase::DateTimeRangeText("EXIFDATE", start, end, true),
              "(EXIFDATE >= DATETIME( 2024, 3, 5, 6, 7, 8, 9) .AND. EXIFDATE <= DATETIME( 2025, 12, 31, 23, 59, 58, 999))");
    EXPECT_EQ(CDBTableBase::DateTimeRangeText("EXIFDATE", start, none, true),
              "EXIFDATE >= DATETIME( 2024, 3, 5, 6, 7, 8, 9)");
    EXPECT_EQ(CDBTableBase::DateTimeRangeText("EXIFDATE", none, end, true),
              "(EXIFDATE > DATETIME( 1000, 1, 1, 0, 0, 0, 0) .AND. EXIFDATE <= DATETIME( 2025, 12, 31, 23, 59, 58, 999))");
    EXPECT_EQ(CDBTableBase::DateTimeRangeText("EXIFDATE", none, none, true), "");
}

TEST(TableBaseTexts, TimestampsSurviveTheDateTimeColumnForm) {
    SYSTEMTIME t{2023, 7, 0, 14, 22, 5, 9, 321};
    const CDBTimestamp stamp(t);
    EXPECT_EQ(ToTimestamp(ToDateTime(stamp)), stamp);
    EXPECT_EQ(ToDateTime(stamp), xb::DateTime::FromCivil(2023, 7, 14, 22, 5, 9, 321));
    EXPECT_TRUE(ToTimestamp(xb::DateTime{}).IsEmpty());
    EXPECT_TRUE(ToDateTime(CDBTimestamp{}).empty());
    EXPECT_EQ(stamp.Format(), "20230714 22:05:09.321");
    EXPECT_EQ(CDBTimestamp{}.Format(), "00000000 00:00:00.000");
}

} // namespace

namespace {

TEST_F(TableBase, AMissingReferenceIsReportedToTheOwnerWithATimeStamp) {
    std::vector<std::array<std::string, 3>> events;
    CDBConnectionCore core([&](const std::string& source, const std::string& message, const std::string& time) {
        events.push_back({source, message, time});
    });
    CreateAndConnect(core);
    CDBThumbDefnTable& defns = *core.GetTableManager()->GetThumbDefnTable();
    EXPECT_EQ(defns.CheckIDExists("CDBThumbTable::EditRecord", "ASSET_ID", 1), dbresult::kDone);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(defns.CheckIDExists("CDBThumbTable::EditRecord", "ASSET_ID", 77), dbresult::kMissingRow);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0][0], "CDBThumbTable::EditRecord");
    EXPECT_EQ(events[0][1], "ASSET_ID 77 is not in ThumbDefn");
    const std::string shape = "0000-00-00 00:00:00.000";   // 0 stands for any digit
    const std::string& time = events[0][2];
    ASSERT_EQ(time.size(), shape.size());
    for (std::size_t i = 0; i < shape.size(); ++i)
        EXPECT_TRUE(shape[i] == '0' ? std::isdigit(static_cast<unsigned char>(time[i])) != 0 : time[i] == shape[i]) << time;
}

} // namespace
