#pragma once
// The calendar pane: its view, grouping, date field, clock, first day of
// the week, filters and the texts it keeps for each of its views.

#include "app/options/COptionsTemplate.h"

class CCalendarViewOptions : public COptionsTemplate {
public:
    enum Field : std::size_t {
        CalendarViewMode,
        CalendarGroupName,
        CalendarTagName,
        CalendarUse24HourClock,
        CalendarStartOfWeek,
        CalendarUseFileListFilters,
        CalendarYearTime,
        CalendarMonthTime,
        CalendarMonthExpandedTime,
        CalendarDayTime,
        FieldCount
    };

    explicit CCalendarViewOptions(std::u16string keyPath);
};
