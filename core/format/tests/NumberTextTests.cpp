#include "core/format/DateText.h"
#include "core/format/NumberText.h"

#include "FakeStrings.h"
#include "platform/process/ChildProcess.h"
#include "platform/process/Spawn.h"
#include "platform/text/Utf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

// The texts that the probe program writes for one locale, read in a process
// of its own because the user's settings are read once per process.
std::map<std::string, std::string> ProbeLocale(const std::string& locale)
{
    const auto file = std::filesystem::path(::testing::TempDir()) / ("probe-" + locale + ".txt");
    std::filesystem::remove(file);
    proc::ChildProcess* child = nullptr;
    const DWORD started = proc::Spawn(text::ToUtf16(LOCALE_PROBE),
                                      {text::ToUtf16(locale), text::ToUtf16(file.string())}, &child);
    EXPECT_EQ(started, ERROR_SUCCESS);
    if (started != ERROR_SUCCESS)
        return {};
    EXPECT_TRUE(child->WaitForExit(30000));
    EXPECT_EQ(child->ExitCode(), std::optional<DWORD>(0));
    CloseHandle(child);

    std::map<std::string, std::string> values;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const auto eq = line.find('=');
        values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return values;
}

struct LocaleCase {
    const char* locale;
    std::map<std::string, std::string> expected;
};

class RegionalTexts : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(RegionalTexts, FollowTheUsersLocale)
{
    const auto values = ProbeLocale(GetParam().locale);
    for (const auto& [key, expected] : GetParam().expected)
        EXPECT_EQ(values.count(key) ? values.at(key) : "<missing>", expected) << key;
}

// The sizes switch unit just below 1024 of the smaller unit: 1 023 999 bytes
// still read as KB and 1 048 576 000 as GB.
INSTANTIATE_TEST_SUITE_P(
    Locales, RegionalTexts,
    ::testing::Values(LocaleCase{"en_US.UTF-8",
                                 {{"size999", "999 bytes"},
                                  {"size1000", "1.0 KB"},
                                  {"size1023999", "1000.0 KB"},
                                  {"size1024000", "1.0 MB"},
                                  {"size1048576000", "1.0 GB"},
                                  {"grouped64", "1,234,567,890,123"},
                                  {"grouped64small", "5"},
                                  {"grouped32", "1,234,567"},
                                  {"parse2.25", "2.25"},
                                  {"dateonly", "3/5/24"},
                                  {"timeonly", "2:07:09 PM"},
                                  {"copiedtext", "3/5/24 2:07:09 PM"},
                                  {"pasteUS", "1 2023-12-31"}}},
                      LocaleCase{"de_DE.UTF-8",
                                 {{"size999", "999 bytes"},
                                  {"size1000", "1,0 KB"},
                                  {"size1023999", "1000,0 KB"},
                                  {"size1024000", "1,0 MB"},
                                  {"size1048576000", "1,0 GB"},
                                  {"grouped64", "1.234.567.890.123"},
                                  {"grouped32", "1.234.567"},
                                  {"parse1,5", "1.50"},
                                  {"timeonly", "14:07:09"},
                                  {"dateonly", "05.03.24"},
                                  {"paste1600", "0 1600-12-31"},
                                  {"paste2023", "1 2023-12-31"}}}),
    [](const auto& info) { return std::string(info.param.locale).substr(0, 5); });

TEST(FileSize, UnitMissingFromTheModuleLeavesTheNumberAlone)
{
    const FakeStrings none({});
    const CString text = FormatFileSize(none, 512);
    EXPECT_STREQ(text::ToUtf8(text.GetString()).c_str(), "512");
}

TEST(ExifDateTime, FixedWidthFields)
{
    SYSTEMTIME time;
    time.wYear = 987;
    time.wMonth = 1;
    time.wDay = 2;
    time.wHour = 3;
    time.wMinute = 4;
    time.wSecond = 5;
    EXPECT_EQ(std::u16string(FormatExifDateTime(time).GetString()), u"0987:01:02 03:04:05");
}

TEST(DateTimeText, TimeAloneHasNoLeadingSpaceAndInvalidDateGivesNothing)
{
    SYSTEMTIME time;
    time.wYear = 2020;
    time.wMonth = 0; // no calendar date
    time.wDay = 1;
    time.wHour = 9;
    const CString timeOnly = FormatSystemTimeText(time, false, true);
    ASSERT_FALSE(timeOnly.IsEmpty());
    EXPECT_NE(timeOnly[0], u' ');
    EXPECT_EQ(FormatSystemTimeText(time, true, true), timeOnly);
    EXPECT_TRUE(FormatSystemTimeText(time, true, false).IsEmpty());

    const CString both = GetDateTimeFormatText(true, true);
    EXPECT_EQ(both, GetDateTimeFormatText(true, false) + u" " + GetDateTimeFormatText(false, true));
}

} // namespace
