#include "core/format/DateText.h"

#include "core/format/LocaleSettings.h"
#include "platform/text/Utf.h"

#include <QDate>
#include <QTime>

CString FormatExifDateTime(const SYSTEMTIME& time)
{
    return CString(text::Format(u"%04hd:%02hd:%02hd %02hd:%02hd:%02hd", time.wYear, time.wMonth, time.wDay, time.wHour,
                                time.wMinute, time.wSecond));
}

CString FormatSystemTimeText(const SYSTEMTIME& time, bool withDate, bool withTime)
{
    const LocaleSettings& settings = UserLocaleSettings();
    QString result;
    if (withDate)
        result = settings.locale.toString(QDate(time.wYear, time.wMonth, time.wDay), settings.shortDatePattern);
    if (withTime) {
        if (!result.isEmpty())
            result += QLatin1Char(' ');
        result += settings.locale.toString(QTime(time.wHour, time.wMinute, time.wSecond), settings.timePattern);
    }
    return CString(text::FromQString(result));
}

CString GetDateTimeFormatText(bool withDate, bool withTime)
{
    const LocaleSettings& settings = UserLocaleSettings();
    QString result;
    if (withDate)
        result = settings.shortDatePattern;
    if (withDate && withTime)
        result += QLatin1Char(' ');
    if (withTime)
        result += settings.timePattern;
    return CString(text::FromQString(result));
}
