#include "core/format/ClipboardText.h"

#include "core/format/DateText.h"
#include "core/format/LocaleSettings.h"
#include "platform/text/Utf.h"

#include <QByteArray>
#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringList>

#include <cstring>

namespace {

QClipboard* Clipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

// Qt's short-date patterns often write two-digit years, while people type
// and other programs copy four; the four-digit form is tried first.
QStringList DatePatterns(const QString& shortDate)
{
    QString wide = shortDate;
    if (!wide.contains(QLatin1String("yyyy")))
        wide.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return wide == shortDate ? QStringList{shortDate} : QStringList{wide, shortDate};
}

QDateTime ParseUserDate(const QString& text)
{
    const LocaleSettings& settings = UserLocaleSettings();
    const QString trimmed = text.trimmed();
    for (const QString& datePattern : DatePatterns(settings.shortDatePattern)) {
        QDateTime parsed = settings.locale.toDateTime(trimmed, datePattern + QLatin1Char(' ') + settings.timePattern);
        if (!parsed.isValid())
            parsed = QDateTime(settings.locale.toDate(trimmed, datePattern), QTime(0, 0));
        if (parsed.isValid())
            return parsed;
    }
    return QDateTime::fromString(trimmed, Qt::ISODate);
}

SYSTEMTIME ToSystemTime(const QDateTime& value)
{
    const QDate date = value.date();
    const QTime time = value.time();
    SYSTEMTIME result;
    result.wYear = static_cast<WORD>(date.year());
    result.wMonth = static_cast<WORD>(date.month());
    result.wDayOfWeek = static_cast<WORD>(date.dayOfWeek() % 7); // Sunday is 0
    result.wDay = static_cast<WORD>(date.day());
    result.wHour = static_cast<WORD>(time.hour());
    result.wMinute = static_cast<WORD>(time.minute());
    result.wSecond = static_cast<WORD>(time.second());
    result.wMilliseconds = static_cast<WORD>(time.msec());
    return result;
}

bool IsPlausibleDate(const SYSTEMTIME& time)
{
    return time.wYear >= 1701 && time.wYear <= 2399 && time.wMonth <= 12 && time.wDay <= 31;
}

} // namespace

QString DateClipboardMimeType()
{
    return QStringLiteral("application/x-VantixSYSTEMTIME");
}

bool CopyTextToClipboard(const WCHAR* text)
{
    QClipboard* clipboard = Clipboard();
    if (text == nullptr || clipboard == nullptr)
        return false;
    const QString value = text::ToQString(text);
    clipboard->setText(value);
    return clipboard->text() == value;
}

int CopyDateToClipboard(const SYSTEMTIME& time)
{
    QClipboard* clipboard = Clipboard();
    if (clipboard == nullptr)
        return 0;
    auto* data = new QMimeData;
    data->setData(DateClipboardMimeType(), QByteArray(reinterpret_cast<const char*>(&time), sizeof time));
    data->setText(text::ToQString(FormatSystemTimeText(time, true, true).GetString()));
    clipboard->setMimeData(data);
    return 1;
}

bool PasteDateFromClipboard(SYSTEMTIME& time)
{
    time = SYSTEMTIME{};
    QClipboard* clipboard = Clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (data == nullptr)
        return false;
    const QByteArray raw = data->data(DateClipboardMimeType());
    if (raw.size() == sizeof time)
        std::memcpy(&time, raw.constData(), sizeof time);
    else if (data->hasText()) {
        const QDateTime parsed = ParseUserDate(data->text());
        if (parsed.isValid())
            time = ToSystemTime(parsed);
    }
    return IsPlausibleDate(time);
}
