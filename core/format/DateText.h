#pragma once
// Dates and times as text: the fixed form of picture metadata, and the
// user's regional forms for what people read.

#include "platform/text/CString.h"
#include "platform/types/WinTypes.h"

// "YYYY:MM:DD hh:mm:ss", the form picture metadata stores.
CString FormatExifDateTime(const SYSTEMTIME& time);

// The date in the user's short-date pattern and/or the time in the user's
// time pattern, one space between when both are asked. A date that is no
// calendar date (month 0) gives no date text.
CString FormatSystemTimeText(const SYSTEMTIME& time, bool withDate, bool withTime);

// The patterns themselves, as a hint of what to type: the short-date pattern,
// a space when both are asked, the time pattern.
CString GetDateTimeFormatText(bool withDate, bool withTime);
