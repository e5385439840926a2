#include "core/format/LocaleSettings.h"

#include <mutex>

namespace {

// The digits after the last group separator of a grouped large number.
int FirstGroupSize(const QLocale& locale)
{
    const QString grouped = locale.toString(1234567890LL);
    const QString separator = locale.groupSeparator();
    const auto at = separator.isEmpty() ? -1 : grouped.lastIndexOf(separator);
    return at < 0 ? 0 : static_cast<int>(grouped.size() - at - separator.size());
}

// Qt's long time pattern ends with the zone ("t"), which the texts of file
// and picture times never show.
QString TimeWithoutZone(const QLocale& locale)
{
    QString pattern = locale.timeFormat(QLocale::LongFormat);
    pattern.remove(QLatin1Char('t'));
    return pattern.trimmed();
}

} // namespace

LocaleSettings ReadLocaleSettings(const QLocale& locale)
{
    return LocaleSettings{locale,
                          locale.decimalPoint(),
                          locale.groupSeparator(),
                          FirstGroupSize(locale),
                          locale.dateFormat(QLocale::ShortFormat),
                          TimeWithoutZone(locale)};
}

const LocaleSettings& UserLocaleSettings()
{
    static std::once_flag once;
    static LocaleSettings settings;
    std::call_once(once, [] { settings = ReadLocaleSettings(QLocale::system()); });
    return settings;
}
