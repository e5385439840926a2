#include "platform/fs/FileTime.h"

#include "platform/sync/LastError.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

using fs::FileTimeToQuad;
using fs::QuadToFileTime;

SYSTEMTIME Date(WORD year, WORD month, WORD day, WORD hour = 0, WORD minute = 0, WORD second = 0, WORD ms = 0)
{
    SYSTEMTIME st;
    st.wYear = year;
    st.wMonth = month;
    st.wDay = day;
    st.wHour = hour;
    st.wMinute = minute;
    st.wSecond = second;
    st.wMilliseconds = ms;
    return st;
}

bool SameFields(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay && a.wHour == b.wHour &&
           a.wMinute == b.wMinute && a.wSecond == b.wSecond && a.wMilliseconds == b.wMilliseconds;
}

struct KnownTime {
    SYSTEMTIME date;
    ULONGLONG ticks;
    WORD dayOfWeek;
};

const KnownTime kKnownTimes[] = {
    {Date(1601, 1, 1), 0, 1},
    {Date(1970, 1, 1), 116444736000000000ull, 4},
    {Date(2000, 2, 29, 12, 34, 56, 789), 125963012967890000ull, 2},
    {Date(2038, 1, 19, 3, 14, 8), 137919572480000000ull, 2},
    {Date(9999, 12, 31, 23, 59, 59, 999), 2650467743999990000ull, 5},
};

TEST(FsFileTime, KnownDatesConvertBothWays)
{
    for (const KnownTime& known : kKnownTimes) {
        SCOPED_TRACE(known.ticks);
        FILETIME ft {};
        ASSERT_TRUE(SystemTimeToFileTime(&known.date, &ft));
        EXPECT_EQ(FileTimeToQuad(ft), known.ticks);
        SYSTEMTIME back {};
        ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
        EXPECT_TRUE(SameFields(back, known.date));
        EXPECT_EQ(back.wDayOfWeek, known.dayOfWeek);
    }
}

TEST(FsFileTime, LastRepresentableTimeAndBeyond)
{
    FILETIME last = QuadToFileTime(0x7FFFFFFFFFFFFFFFull);
    SYSTEMTIME st {};
    ASSERT_TRUE(FileTimeToSystemTime(&last, &st));
    EXPECT_EQ(st.wYear, 30828);
    FILETIME beyond = QuadToFileTime(0x8000000000000000ull);
    EXPECT_FALSE(FileTimeToSystemTime(&beyond, &st));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(FileTimeToLocalFileTime(&beyond, &last));
}

TEST(FsFileTime, InvalidCalendarFieldsAreRefused)
{
    const SYSTEMTIME invalid[] = {
        Date(1600, 12, 31), Date(30828, 1, 1),      Date(2021, 0, 1),        Date(2021, 13, 1),
        Date(2021, 2, 29),  Date(1900, 2, 29),      Date(2021, 4, 31),       Date(2021, 1, 0),
        Date(2021, 1, 1, 24), Date(2021, 1, 1, 0, 60), Date(2021, 1, 1, 0, 0, 60), Date(2021, 1, 1, 0, 0, 0, 1000),
    };
    for (const SYSTEMTIME& st : invalid) {
        SCOPED_TRACE(testing::Message() << st.wYear << "-" << st.wMonth << "-" << st.wDay << " " << st.wHour << ":"
                                        << st.wMinute << ":" << st.wSecond << "." << st.wMilliseconds);
        FILETIME ft = QuadToFileTime(42);
        EXPECT_FALSE(SystemTimeToFileTime(&st, &ft));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
        EXPECT_EQ(FileTimeToQuad(ft), 42u);
    }
    const SYSTEMTIME leapDay = Date(2000, 2, 29);
    FILETIME ft {};
    EXPECT_TRUE(SystemTimeToFileTime(&leapDay, &ft));
}

TEST(FsFileTime, UnixTimesMapToFileTimes)
{
    struct Case {
        timespec unix;
        ULONGLONG ticks;
    };
    const Case cases[] = {
        {{0, 0}, fs::kUnixEpochAsFileTime},
        {{1, 999999999}, fs::kUnixEpochAsFileTime + 19999999}, // below 100 ns is dropped
        {{-1, 500000000}, fs::kUnixEpochAsFileTime - 5000000},
        {{-11644473600, 0}, 0},
        {{-11644473601, 0}, 0}, // before 1601
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unix.tv_sec);
        EXPECT_EQ(FileTimeToQuad(fs::FileTimeFromTimespec(c.unix)), c.ticks);
    }
    const timespec back = fs::TimespecFromFileTime(QuadToFileTime(fs::kUnixEpochAsFileTime - 5000000));
    EXPECT_EQ(back.tv_sec, -1);
    EXPECT_EQ(back.tv_nsec, 500000000);
    EXPECT_EQ(fs::TimeTFromFileTime(fs::FileTimeFromTimeT(1700000000)), 1700000000);
}

// The file time of calendar fields that are known to be valid.
FILETIME Ticks(const SYSTEMTIME& st)
{
    FILETIME ft {};
    EXPECT_TRUE(SystemTimeToFileTime(&st, &ft));
    return ft;
}

class FsLocalTime : public testing::Test {
protected:
    void SetUp() override
    {
        const char* zone = std::getenv("TZ");
        m_saved = zone ? std::optional<std::string>(zone) : std::nullopt;
        ::setenv("TZ", "Europe/Berlin", 1);
        ::tzset();
    }
    void TearDown() override
    {
        if (m_saved)
            ::setenv("TZ", m_saved->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> m_saved;
};

TEST_F(FsLocalTime, EachInstantUsesTheOffsetInForceThen)
{
    struct Case {
        SYSTEMTIME utc;
        SYSTEMTIME local;
    };
    const Case cases[] = {
        {Date(2021, 1, 15, 12, 0, 0, 250), Date(2021, 1, 15, 13, 0, 0, 250)},
        {Date(2021, 7, 15, 12, 0, 0), Date(2021, 7, 15, 14, 0, 0)},
        {Date(2021, 12, 31, 23, 30), Date(2022, 1, 1, 0, 30)},
    };
    for (const Case& c : cases) {
        const FILETIME utc = Ticks(c.utc);
        FILETIME local {};
        ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
        EXPECT_EQ(FileTimeToQuad(local), FileTimeToQuad(Ticks(c.local)));
        FILETIME back {};
        ASSERT_TRUE(LocalFileTimeToFileTime(&local, &back));
        EXPECT_EQ(FileTimeToQuad(back), FileTimeToQuad(utc));
    }
}

// TZ is changed without calling tzset, as a program or test setting TZ would;
// every conversion must still use the zone just set, also when it returns to
// one seen before. Offsets are the published ones of each zone on that date.
TEST_F(FsLocalTime, FollowsEveryChangeOfTz)
{
    struct Case {
        const char* zone;
        SYSTEMTIME utc;
        SYSTEMTIME local;
    };
    const Case cases[] = {
        {"America/New_York", Date(2021, 7, 4, 16, 0), Date(2021, 7, 4, 12, 0)},   // EDT, -4:00
        {"America/New_York", Date(2021, 1, 15, 17, 0), Date(2021, 1, 15, 12, 0)}, // EST, -5:00
        {"Asia/Kolkata", Date(2021, 1, 15, 6, 30), Date(2021, 1, 15, 12, 0)},     // +5:30
        {"Australia/Sydney", Date(2021, 1, 15, 1, 0), Date(2021, 1, 15, 12, 0)},  // AEDT, +11:00
        {"Australia/Sydney", Date(2021, 7, 15, 2, 0), Date(2021, 7, 15, 12, 0)},  // AEST, +10:00
        {"XST-3", Date(2021, 7, 15, 9, 0), Date(2021, 7, 15, 12, 0)},             // rule text, no file
        {"", Date(2021, 7, 15, 12, 0), Date(2021, 7, 15, 12, 0)},                 // empty means UTC
        {"America/New_York", Date(2021, 7, 4, 16, 0), Date(2021, 7, 4, 12, 0)},   // back to a zone seen before
        {"Europe/Berlin", Date(2021, 7, 15, 10, 0), Date(2021, 7, 15, 12, 0)},    // CEST, +2:00
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "TZ=" << c.zone << " " << c.utc.wMonth << "/" << c.utc.wDay);
        ::setenv("TZ", c.zone, 1);
        const FILETIME utc = Ticks(c.utc);
        FILETIME local {};
        ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
        EXPECT_EQ(FileTimeToQuad(local), FileTimeToQuad(Ticks(c.local)));
    }
}

// A local time must stay within 1601 and the last representable tick; five
// hours is 180,000,000,000 ticks, counted by hand.
TEST_F(FsLocalTime, LocalTimesOutsideTheRangeAreRefused)
{
    constexpr ULONGLONG kLast = 0x7FFFFFFFFFFFFFFFull;
    constexpr ULONGLONG kFiveHours = 180000000000ull;
    struct Case {
        const char* zone;
        ULONGLONG utc;
        std::optional<ULONGLONG> local;
    };
    const Case cases[] = {
        {"XST5", kFiveHours, 0},                    // west of UTC, lands on 1601-01-01 00:00
        {"XST5", kFiveHours - 1, std::nullopt},     // would fall before 1601
        {"XST5", kLast, kLast - kFiveHours},        // far end, moving back
        {"XST-5", kLast - kFiveHours, kLast},       // east of UTC, lands on the last tick
        {"XST-5", kLast - kFiveHours + 1, std::nullopt},
        {"XST-5", 0, kFiveHours},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "TZ=" << c.zone << " " << c.utc);
        ::setenv("TZ", c.zone, 1);
        const FILETIME utc = QuadToFileTime(c.utc);
        FILETIME local = QuadToFileTime(42);
        ASSERT_EQ(FileTimeToLocalFileTime(&utc, &local) != FALSE, c.local.has_value());
        EXPECT_EQ(FileTimeToQuad(local), c.local.value_or(42));
    }
}

TEST(FsFileTime, CompareOrdersTimes)
{
    const FILETIME early = QuadToFileTime(5);
    const FILETIME late = QuadToFileTime(0x100000000ull); // differs only in the high half
    EXPECT_EQ(CompareFileTime(&early, &late), -1);
    EXPECT_EQ(CompareFileTime(&late, &early), 1);
    EXPECT_EQ(CompareFileTime(&late, &late), 0);
}

TEST(FsFileTime, CurrentTimeAgreesWithTheSystemClock)
{
    FILETIME now {};
    GetSystemTimeAsFileTime(&now);
    const time_t reference = std::time(nullptr);
    EXPECT_LE(std::abs(static_cast<long long>(fs::TimeTFromFileTime(now) - reference)), 5);
    SYSTEMTIME st {};
    GetSystemTime(&st);
    FILETIME fromFields {};
    ASSERT_TRUE(SystemTimeToFileTime(&st, &fromFields));
    EXPECT_LE(std::abs(static_cast<long long>(fs::TimeTFromFileTime(fromFields) - reference)), 5);
}

} // namespace
