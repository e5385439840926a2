// Prints the regional texts of the locale named by argv[1] into the file
// argv[2], one "key=value" line each, for the locale tests.

#include "FakeStrings.h"
#include "core/format/ClipboardText.h"
#include "core/format/DateText.h"
#include "core/format/NumberText.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"

#include <QClipboard>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

std::string Utf8(const CString& s)
{
    return text::ToUtf8(s.GetString());
}

std::string PastedDate(const char16_t* clipboardText)
{
    CopyTextToClipboard(clipboardText);
    SYSTEMTIME time;
    const bool ok = PasteDateFromClipboard(time);
    return text::Format("%d %04hu-%02hu-%02hu", ok ? 1 : 0, time.wYear, time.wMonth, time.wDay);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    ::setenv("LC_ALL", argv[1], 1);
    ::setenv("LANG", argv[1], 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);

    std::ofstream out(argv[2]);
    const FakeStrings units = EnglishSizeUnits();
    for (const LONGLONG size : {999LL, 1000LL, 1023999LL, 1024000LL, 1048576000LL})
        out << "size" << size << '=' << Utf8(FormatFileSize(units, size)) << '\n';
    out << "grouped64=" << Utf8(FormatNumberGrouped(1234567890123LL)) << '\n';
    out << "grouped64small=" << Utf8(FormatNumberGrouped(5)) << '\n';
    out << "grouped32=" << Utf8(FormatCountGrouped(1234567)) << '\n';
    for (const char16_t* typed : {u"1,5", u"2.25"}) {
        std::u16string buffer(typed);
        out << "parse" << text::ToUtf8(typed) << '=' << text::Format("%.2f", ParseLocaleFloat(buffer.data())) << '\n';
    }
    SYSTEMTIME time;
    time.wYear = 2024;
    time.wMonth = 3;
    time.wDay = 5;
    time.wHour = 14;
    time.wMinute = 7;
    time.wSecond = 9;
    out << "timeonly=" << Utf8(FormatSystemTimeText(time, false, true)) << '\n';
    out << "dateonly=" << Utf8(FormatSystemTimeText(time, true, false)) << '\n';
    CopyDateToClipboard(time);
    out << "copiedtext=" << text::ToUtf8(text::FromQString(QGuiApplication::clipboard()->text())) << '\n';
    out << "paste1600=" << PastedDate(u"31.12.1600") << '\n';
    out << "paste2023=" << PastedDate(u"31.12.2023") << '\n';
    out << "pasteUS=" << PastedDate(u"12/31/2023") << '\n';
    return out ? 0 : 1;
}
