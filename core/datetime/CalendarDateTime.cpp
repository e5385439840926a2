#include "core/datetime/CalendarDateTime.h"

#include "platform/fs/FileTime.h"

#include <cstdlib>
#include <string>

namespace {

bool IsLeapYear(int year)
{
    return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
}

bool FitsWord(int v)
{
    return v >= 0 && v <= 0xFFFF;
}

// Carry moves the whole units of a field at or above unit into the next
// field; Borrow takes whole units from the next field until a negative field
// is no longer negative. Fields are summed in 64 bits, which two 32-bit
// values cannot overflow.
void Carry(long long& value, long long& next, long long unit)
{
    if (value >= unit) {
        next += value / unit;
        value %= unit;
    }
}

void Borrow(long long& value, long long& next, long long unit)
{
    if (value < 0) {
        const long long units = (-value + unit - 1) / unit;
        value += units * unit;
        next -= units;
    }
}

void AppendDigits(std::u16string& out, int value, int count)
{
    int place = 1;
    for (int i = 1; i < count; ++i)
        place *= 10;
    for (; place > 0; place /= 10)
        out += static_cast<char16_t>(u'0' + std::abs(value / place % 10));
}

} // namespace

int DaysInMonth(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return -1;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int FirstWeekdayOfMonth(int year, int month)
{
    const CalendarDateTime first(year, month, 1, 12, 0, 0);
    FILETIME fileTime;
    SYSTEMTIME back;
    if (!first.ToFileTime(fileTime) || !FileTimeToSystemTime(&fileTime, &back))
        return -1;
    return back.wDayOfWeek;
}

bool CalendarDateTime::FromFileTime(const FILETIME& fileTime)
{
    SYSTEMTIME st;
    if (!FileTimeToSystemTime(&fileTime, &st))
        return false;
    *this = CalendarDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
    return true;
}

bool CalendarDateTime::ToFileTime(FILETIME& fileTime) const
{
    // Fields that do not fit the system time's words would wrap into another date.
    for (int field : {m_year, m_month, m_day, m_hour, m_minute, m_second}) {
        if (!FitsWord(field))
            return false;
    }
    SYSTEMTIME st;
    st.wYear = static_cast<WORD>(m_year);
    st.wMonth = static_cast<WORD>(m_month);
    st.wDay = static_cast<WORD>(m_day);
    st.wHour = static_cast<WORD>(m_hour);
    st.wMinute = static_cast<WORD>(m_minute);
    st.wSecond = static_cast<WORD>(m_second);
    return SystemTimeToFileTime(&st, &fileTime) != FALSE;
}

void CalendarDateTime::CarryMonthIntoYear()
{
    long long month0 = m_month - 1LL;
    long long year = m_year;
    Carry(month0, year, 12);
    Borrow(month0, year, 12);
    m_month = static_cast<int>(month0 + 1);
    m_year = static_cast<int>(year);
}

void CalendarDateTime::Add(const CalendarTimeSpan& span)
{
    long long second = m_second + 0LL + span.seconds;
    long long minute = m_minute + 0LL + span.minutes;
    long long hour = m_hour + 0LL + span.hours;
    long long day = m_day + 0LL + span.days;
    Carry(second, minute, 60);
    Carry(minute, hour, 60);
    Carry(hour, day, 24);
    m_second = static_cast<int>(second);
    m_minute = static_cast<int>(minute);
    m_hour = static_cast<int>(hour);
    CarryMonthIntoYear();
    for (int length = DaysInMonth(m_year, m_month); day > length; length = DaysInMonth(m_year, m_month)) {
        day -= length;
        if (++m_month > 12) {
            m_month = 1;
            ++m_year;
        }
    }
    m_day = static_cast<int>(day);
}

void CalendarDateTime::Subtract(const CalendarTimeSpan& span)
{
    long long second = m_second - 0LL - span.seconds;
    long long minute = m_minute - 0LL - span.minutes;
    long long hour = m_hour - 0LL - span.hours;
    long long day = m_day - 0LL - span.days;
    Borrow(second, minute, 60);
    Borrow(minute, hour, 60);
    Borrow(hour, day, 24);
    m_second = static_cast<int>(second);
    m_minute = static_cast<int>(minute);
    m_hour = static_cast<int>(hour);
    CarryMonthIntoYear();
    while (day <= 0) {
        if (--m_month < 1) {
            m_month = 12;
            --m_year;
        }
        day += DaysInMonth(m_year, m_month);
    }
    m_day = static_cast<int>(day);
}

CString CalendarDateTime::ToCompactText() const
{
    std::u16string text;
    AppendDigits(text, m_year, 4);
    for (int field : {m_month, m_day, m_hour, m_minute, m_second})
        AppendDigits(text, field, 2);
    return CString(std::move(text));
}
