#pragma once
// A date and time of day to the whole second, with calendar arithmetic for
// the date views (year, month, day and event groups). No time zone: the value
// holds whatever clock the caller uses; values made from file times are UTC.
// The Gregorian leap-year rule applies to every year.

#include "platform/text/CString.h"
#include "platform/types/WinTypes.h"

#include <compare>

// A non-negative span; going back in time is done by subtracting it.
struct CalendarTimeSpan {
    int days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};

class CalendarDateTime {
public:
    CalendarDateTime() = default;
    // The fields as given, unchecked.
    CalendarDateTime(int year, int month, int day, int hour, int minute, int second)
        : m_year(year), m_month(month), m_day(day), m_hour(hour), m_minute(minute), m_second(second)
    {
    }

    int GetYear() const noexcept { return m_year; }
    int GetMonth() const noexcept { return m_month; }
    int GetDay() const noexcept { return m_day; }
    int GetHour() const noexcept { return m_hour; }
    int GetMinute() const noexcept { return m_minute; }
    int GetSecond() const noexcept { return m_second; }

    // The calendar fields of a file time, milliseconds dropped; false (and
    // the value unchanged) for a value that is not a time.
    bool FromFileTime(const FILETIME& fileTime);
    // False for a value that is not a valid date between 1601 and 30827.
    bool ToFileTime(FILETIME& fileTime) const;

    // Adds the span and carries seconds into minutes, hours, days, months and
    // years. Fields are expected in range; a month outside 1..12 is first
    // carried into the year.
    void Add(const CalendarTimeSpan& span);
    // Subtracts the span and borrows the other way.
    void Subtract(const CalendarTimeSpan& span);

    friend CalendarDateTime operator+(CalendarDateTime value, const CalendarTimeSpan& span)
    {
        value.Add(span);
        return value;
    }
    friend CalendarDateTime operator-(CalendarDateTime value, const CalendarTimeSpan& span)
    {
        value.Subtract(span);
        return value;
    }

    // Year, then month, day, hour, minute and second.
    friend auto operator<=>(const CalendarDateTime&, const CalendarDateTime&) = default;

    // YYYYMMDDhhmmss: four digits of the year, two of each other field.
    CString ToCompactText() const;

private:
    void CarryMonthIntoYear();

    int m_year = 0;
    int m_month = 0;
    int m_day = 0;
    int m_hour = 0;
    int m_minute = 0;
    int m_second = 0;
};

// 28 to 31; -1 for a month outside 1..12.
int DaysInMonth(int year, int month);

// The weekday of the month's first day, 0 = Sunday to 6 = Saturday; -1 when
// the month cannot be a file time.
int FirstWeekdayOfMonth(int year, int month);
