#include "core/gdi/ScreenInfo.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>

namespace {

constexpr BYTE kWestern = 0;
constexpr BYTE kJapanese = 128;
constexpr BYTE kKorean = 129;
constexpr BYTE kSimplifiedChinese = 134;
constexpr BYTE kTraditionalChinese = 136;
constexpr BYTE kGreek = 161;
constexpr BYTE kTurkish = 162;
constexpr BYTE kVietnamese = 163;
constexpr BYTE kHebrew = 177;
constexpr BYTE kArabic = 178;
constexpr BYTE kBaltic = 186;
constexpr BYTE kCyrillic = 204;
constexpr BYTE kThai = 222;
constexpr BYTE kCentralEuropean = 238;

struct LanguageCharset {
    QLocale::Language language;
    BYTE charset;
};

// Languages whose legacy code page is not the Western one.
constexpr LanguageCharset kCharsets[] = {
    {QLocale::Japanese, kJapanese},     {QLocale::Korean, kKorean},         {QLocale::Greek, kGreek},
    {QLocale::Turkish, kTurkish},       {QLocale::Azerbaijani, kTurkish},   {QLocale::Vietnamese, kVietnamese},
    {QLocale::Hebrew, kHebrew},         {QLocale::Arabic, kArabic},         {QLocale::Persian, kArabic},
    {QLocale::Urdu, kArabic},           {QLocale::Lithuanian, kBaltic},     {QLocale::Latvian, kBaltic},
    {QLocale::Estonian, kBaltic},       {QLocale::Russian, kCyrillic},      {QLocale::Ukrainian, kCyrillic},
    {QLocale::Belarusian, kCyrillic},   {QLocale::Bulgarian, kCyrillic},    {QLocale::Macedonian, kCyrillic},
    {QLocale::Kazakh, kCyrillic},       {QLocale::Thai, kThai},             {QLocale::Polish, kCentralEuropean},
    {QLocale::Czech, kCentralEuropean}, {QLocale::Slovak, kCentralEuropean}, {QLocale::Hungarian, kCentralEuropean},
    {QLocale::Slovenian, kCentralEuropean}, {QLocale::Croatian, kCentralEuropean},
    {QLocale::Romanian, kCentralEuropean},  {QLocale::Albanian, kCentralEuropean},
};

} // namespace

int GetScreenColorDepth()
{
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    if (screen == nullptr)
        return 0;
    const int depth = screen->depth();
    if (depth == 15)
        return 16;
    return depth > 24 ? 24 : depth;
}

BYTE CharsetForLocale(const QLocale& locale)
{
    if (locale.language() == QLocale::Chinese)
        return locale.script() == QLocale::TraditionalChineseScript || locale.territory() == QLocale::Taiwan ||
                       locale.territory() == QLocale::HongKong
                   ? kTraditionalChinese
                   : kSimplifiedChinese;
    // Serbian in Latin letters shares the Central European code page.
    if (locale.language() == QLocale::Serbian)
        return locale.script() == QLocale::LatinScript ? kCentralEuropean : kCyrillic;
    for (const LanguageCharset& entry : kCharsets)
        if (entry.language == locale.language())
            return entry.charset;
    return kWestern;
}

BYTE GetUserCharset() { return CharsetForLocale(QLocale::system()); }
