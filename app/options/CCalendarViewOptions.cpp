#include "app/options/CCalendarViewOptions.h"

namespace {

const OptionField kFields[] = {
    Field(u"CalendarViewMode", 0).Kept(),
    Field(u"CalendarGroupName", 8),
    Field(u"CalendarTagName", 83),
    Field(u"CalendarUse24HourClock", 0),
    Field(u"CalendarStartOfWeek", 0).Range(0, 6),
    Field(u"CalendarUseFileListFilters", 0),
    Field(u"CalendarYearTime", OptionText()).Kept(),
    Field(u"CalendarMonthTime", OptionText()).Kept(),
    Field(u"CalendarMonthExpandedTime", OptionText()).Kept(),
    Field(u"CalendarDayTime", OptionText()).Kept(),
};
static_assert(std::size(kFields) == CCalendarViewOptions::FieldCount);

} // namespace

CCalendarViewOptions::CCalendarViewOptions(std::u16string keyPath)
    : COptionsTemplate(std::move(keyPath), {std::begin(kFields), std::end(kFields)})
{
}
