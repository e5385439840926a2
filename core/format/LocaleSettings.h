#pragma once
// The user's regional settings for the texts people read: separators and
// the short date and time patterns. They are read once per process, on first
// use from whichever thread comes first; later changes are seen after a restart.

#include <QLocale>
#include <QString>

struct LocaleSettings {
    QLocale locale;
    QString decimalSeparator;
    QString groupSeparator;
    // Digits in the group next to the decimal point; 0 when the locale does
    // not group. Groups further left use the same size.
    int groupSize = 0;
    QString shortDatePattern;
    // Hours, minutes and seconds, without a time zone.
    QString timePattern;
};

const LocaleSettings& UserLocaleSettings();
LocaleSettings ReadLocaleSettings(const QLocale& locale);
