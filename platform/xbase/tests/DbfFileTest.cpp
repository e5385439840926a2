#include "platform/xbase/Bytes.h"
#include "platform/xbase/DbfFile.h"
#include "platform/xbase/Errors.h"
#include "platform/xbase/FieldCodec.h"
#include "platform/xbase/Table.h"
#include "platform/xbase/tests/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace xb;

DbfHeader AllTypes() {
    return DbfHeader::ForFields({MakeField("ID", 'B', 8, 0, fieldflag::kAutoId), MakeField("NAME", 'C', 20),
                                 MakeField("COUNT", 'I'), MakeField("RATIO", 'B'), MakeField("WHEN", 'T'),
                                 MakeField("TAKEN", '7'), MakeField("NOTES", 'M'), MakeField("THUMB", 'X'),
                                 MakeField("TS", 'T', 8, 0, fieldflag::kAutoStamp)});
}

class DbfFileTest : public ::testing::Test {
protected:
    DbfFile create(const DbfHeader& h) { return DbfFile(DbfFile::Create(dir_.file("t.dbf"), h)); }
    DbfFile reopen() { return DbfFile(File::Open(dir_.file("t.dbf"), File::Access::ReadWrite)); }
    xbtest::TempDir dir_;
};

TEST_F(DbfFileTest, EveryTypeRoundTripsThroughTheFile) {
    const std::int64_t bigId = (std::int64_t(1) << 53) - 1;
    const DateTime when = DateTime::FromCivil(2024, 2, 29, 23, 59, 58, 999);
    {
        DbfFile t = create(AllTypes());
        const auto& f = t.header().fields;
        std::vector<char> rec(t.header().recordLength, ' ');
        for (const auto& field : f)
            codec::SetBlank(field, rec.data());
        codec::SetInt64(f[0], rec.data(), bigId);
        codec::SetText(f[1], rec.data(), "Grüße");
        codec::SetInt64(f[2], rec.data(), -2147483648LL);
        codec::SetNumber(f[3], rec.data(), -0.125);
        codec::SetDateTime(f[4], rec.data(), when);
        codec::SetMemoBlock(f[6], rec.data(), 4000000000u);
        t.append(rec.data(), false);
        t.append(rec.data(), true);
    }
    DbfFile t = reopen();
    ASSERT_EQ(t.count(), 2u);
    const auto& f = t.header().fields;
    ASSERT_EQ(f.size(), 9u);
    EXPECT_TRUE(f[0].autoId());
    EXPECT_TRUE(f[8].autoStamp());
    std::vector<char> rec(t.header().recordLength);
    t.read(1, rec.data());
    EXPECT_EQ(codec::GetInt64(f[0], rec.data()), bigId);
    EXPECT_EQ(codec::GetText(f[1], rec.data()), "Grüße" + std::string(13, ' '));
    EXPECT_EQ(codec::GetInt64(f[2], rec.data()), -2147483648LL);
    EXPECT_EQ(codec::GetNumber(f[3], rec.data()), -0.125);
    EXPECT_EQ(codec::GetDateTime(f[4], rec.data()), when);
    EXPECT_TRUE(codec::GetDateTime(f[5], rec.data()).empty());
    EXPECT_EQ(codec::GetMemoBlock(f[6], rec.data()), 4000000000u);
    EXPECT_EQ(codec::GetMemoBlock(f[7], rec.data()), 0u);
    EXPECT_FALSE(codec::GetDateTime(f[8], rec.data()).empty());
    t.read(2, rec.data());
    EXPECT_EQ(codec::GetInt64(f[0], rec.data()), bigId + 1) << "the counter moves past a stored ID";
}

TEST_F(DbfFileTest, SettersRefuseWhatTheColumnCannotHold) {
    DbfFile t = create(AllTypes());
    const auto& f = t.header().fields;
    std::vector<char> rec(t.header().recordLength, ' ');
    EXPECT_THROW(codec::SetInt64(f[2], rec.data(), 1LL << 40), Error);
    EXPECT_THROW(codec::SetDateTime(f[1], rec.data(), DateTime::Now()), Error);
    EXPECT_THROW(codec::GetDateTime(f[2], rec.data()), Error);
    EXPECT_THROW(codec::SetInt64(f[0], rec.data(), (1LL << 53) + 1), Error) << "a double rounds it to a neighbour";
    EXPECT_THROW(codec::SetInt64(f[3], rec.data(), -(1LL << 53) - 1), Error);
    codec::SetInt64(f[3], rec.data(), -(1LL << 53));
    EXPECT_EQ(codec::GetInt64(f[3], rec.data()), -(1LL << 53));
    codec::SetText(f[1], rec.data(), std::string(19, 'a') + "é");   // 21 bytes into 20
    EXPECT_EQ(codec::GetText(f[1], rec.data()), std::string(19, 'a') + " ") << "no half characters";
}

// Damaged date-time bytes hold any day and time; reading them gives a date
// whose parts are in their ranges, never an overflow.
TEST(DateTimeBytes, DamagedValuesConvertToPartsInRange) {
    const DateTime damaged[] = {{INT32_MAX, 0},           {INT32_MIN, 0},         {-68'570, -1},
                                {INT32_MAX - 68'568, INT32_MAX}, {1, INT32_MIN}, {2'460'000, 86'400'000}};
    for (const DateTime value : damaged) {
        const CivilTime c = ToCivil(value);
        EXPECT_TRUE(c.month >= 1 && c.month <= 12 && c.day >= 1 && c.day <= 31) << value.day << " " << value.ms;
        EXPECT_TRUE(c.hour >= 0 && c.hour < 24 && c.minute >= 0 && c.minute < 60 && c.second >= 0 && c.second < 60 &&
                    c.ms >= 0 && c.ms < 1000)
            << value.day << " " << value.ms;
    }
    const CivilTime leap = ToCivil(DateTime::FromCivil(2024, 2, 29, 23, 59, 58, 999));
    EXPECT_EQ((std::vector<int>{leap.year, leap.month, leap.day, leap.hour, leap.minute, leap.second, leap.ms}),
              (std::vector<int>{2024, 2, 29, 23, 59, 58, 999}));
    EXPECT_EQ(DateTime::FromCivil(INT32_MAX, 12, 31).day, INT32_MAX) << "a year beyond every day is held to the last";
}

TEST_F(DbfFileTest, StampsStrictlyIncreaseWithinOneMillisecond) {
    DbfFile t = create(AllTypes());
    std::int64_t last = 0;
    for (int i = 0; i < 1000; ++i) {
        const std::int64_t stamp = t.nextStamp();
        ASSERT_GT(stamp, last);
        last = stamp;
    }
    EXPECT_EQ(reopen().header().lastStamp, last);
}

TEST_F(DbfFileTest, RecordsBeyondThreeGigabytesAppendAndReadBack) {
    DbfFile t = create(DbfHeader::ForFields({MakeField("NAME", 'C', 250), MakeField("N", 'I')}));
    const std::uint32_t start = static_cast<std::uint32_t>((3ULL << 30) / t.header().recordLength);
    t.setRecordCount(start);   // sparse: nothing below is written
    std::vector<char> rec(t.header().recordLength, ' ');
    codec::SetInt64(t.header().fields[1], rec.data(), 77);
    const std::uint32_t recno = t.append(rec.data(), true);
    ASSERT_EQ(recno, start + 1);
    ASSERT_GT(t.recordOffset(recno), 3ULL << 30);
    DbfFile again = reopen();
    std::vector<char> back(rec.size());
    again.read(recno, back.data());
    EXPECT_EQ(codec::GetInt64(again.header().fields[1], back.data()), 77);
}

// A table as an older tool wrote it: numeric, float, date and logical columns
// stored as text, laid out by hand.
std::vector<char> ForeignTable(std::uint8_t version) {
    const bool backlink = version == 0x30;
    const std::uint16_t headerLength = static_cast<std::uint16_t>(32 + 4 * 32 + 1 + (backlink ? 263 : 0));
    const std::uint16_t recordLength = 1 + 8 + 10 + 8 + 1;
    std::vector<char> out(headerLength, 0);
    out[0] = static_cast<char>(version);
    bytes::PutLE<std::uint32_t>(&out[4], 2);
    bytes::PutLE<std::uint16_t>(&out[8], headerLength);
    bytes::PutLE<std::uint16_t>(&out[10], recordLength);
    const struct { const char* name; char type; int len; int dec; } cols[] = {
        {"AMOUNT", 'N', 8, 2}, {"RATE", 'F', 10, 4}, {"BORN", 'D', 8, 0}, {"OK", 'L', 1, 0}};
    for (int i = 0; i < 4; ++i) {
        char* d = &out[32 + 32 * i];
        std::strcpy(d, cols[i].name);
        d[11] = cols[i].type;
        d[16] = static_cast<char>(cols[i].len);
        d[17] = static_cast<char>(cols[i].dec);
    }
    out[32 + 4 * 32] = 0x0D;
    const std::string rows = std::string(" ") + "  -12.50" + "   -0.0625" + "19991231" + "T" +
                             "*" + "    3.00" + "  100.0000" + "        " + "?";
    out.insert(out.end(), rows.begin(), rows.end());
    out.push_back(0x1A);
    return out;
}

class ForeignTableTest : public DbfFileTest, public ::testing::WithParamInterface<std::uint8_t> {};

TEST_P(ForeignTableTest, OlderColumnTypesRead) {
    {
        File f = File::Create(dir_.file("t.dbf"));
        const auto bytes = ForeignTable(GetParam());
        f.writeExact(bytes.data(), bytes.size(), 0);
    }
    DbfFile t = reopen();
    ASSERT_EQ(t.count(), 2u);
    const auto& f = t.header().fields;
    std::vector<char> rec(t.header().recordLength);
    t.read(1, rec.data());
    EXPECT_EQ(rec[0], ' ');
    EXPECT_DOUBLE_EQ(codec::GetNumber(f[0], rec.data()), -12.5);
    EXPECT_DOUBLE_EQ(codec::GetNumber(f[1], rec.data()), -0.0625);
    EXPECT_EQ(codec::GetDateTime(f[2], rec.data()), DateTime::FromCivil(1999, 12, 31));
    EXPECT_TRUE(codec::GetLogical(f[3], rec.data()));
    t.read(2, rec.data());
    EXPECT_EQ(rec[0], '*');
    EXPECT_EQ(codec::GetInt64(f[0], rec.data()), 3);
    EXPECT_TRUE(codec::GetDateTime(f[2], rec.data()).empty());
    EXPECT_FALSE(codec::GetLogical(f[3], rec.data()));
    EXPECT_THROW(codec::SetNumber(f[0], rec.data(), 1), Error) << "older types are read only";
}

INSTANTIATE_TEST_SUITE_P(Layouts, ForeignTableTest, ::testing::Values(0x03, 0x30));

// Appends through the table, as the catalogue makes them, on a table without
// an index: only the append lock keeps the two processes' rows apart.
TEST_F(DbfFileTest, AppendsFromTwoProcessesGetDistinctIdsAndCount) {
    create(DbfHeader::ForFields({MakeField("ID", 'B', 8, 0, fieldflag::kAutoId), MakeField("NAME", 'C', 20),
                                 MakeField("TS", 'T', 8, 0, fieldflag::kAutoStamp)}));
    constexpr int kEach = 1000;
    pid_t pids[2];
    for (int p = 0; p < 2; ++p) {
        if ((pids[p] = ::fork()) != 0)
            continue;
        Engine engine;
        auto t = Table::Open(engine, dir_.file("t.dbf"));
        for (int i = 0; i < kEach; ++i) {
            t->appendStart();
            t->setText("NAME", std::to_string(p) + "_" + std::to_string(i));
            if (t->append() != kSuccess)
                ::_exit(2);
        }
        ::_exit(0);
    }
    for (pid_t pid : pids) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    DbfFile t = reopen();
    ASSERT_EQ(t.count(), 2u * kEach);
    std::set<std::int64_t> ids;
    std::set<std::string> names;
    std::vector<char> rec(t.header().recordLength);
    for (std::uint32_t r = 1; r <= t.count(); ++r) {
        t.read(r, rec.data());
        ids.insert(codec::GetInt64(t.header().fields[0], rec.data()));
        names.insert(codec::GetText(t.header().fields[1], rec.data()));
    }
    EXPECT_EQ(ids.size(), 2u * kEach);
    EXPECT_EQ(*ids.rbegin(), 2 * kEach);
    EXPECT_EQ(names.size(), 2u * kEach) << "no row was written over another";
}

} // namespace
