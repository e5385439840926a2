// Numbers written by the program must keep "." when the user's locale uses ",".
#include "platform/text/CString.h"
#include "platform/text/Format.h"
#include "platform/text/WideC.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kLocaleName = "de_DE.UTF-8";

struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

// Generates the locale into a private folder when the system lacks it.
bool GenerateLocale(const fs::path& folder)
{
    fs::create_directories(folder);
    const std::string target = (folder / kLocaleName).string();
    const char* argv[] = {"localedef", "-i", "de_DE", "-f", "UTF-8", target.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "localedef", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class CommaLocale : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_folder = fs::temp_directory_path() / ("korvane-text-locale-" + std::to_string(getpid()));
        if (std::setlocale(LC_ALL, kLocaleName) == nullptr && GenerateLocale(s_folder)) {
            setenv("LOCPATH", s_folder.c_str(), 1);
            s_generated = std::setlocale(LC_ALL, kLocaleName) != nullptr;
        }
        s_cLocale = std::setlocale(LC_ALL, nullptr) == std::string(kLocaleName);
        std::setlocale(LC_ALL, "C");
    }

    static void TearDownTestSuite()
    {
        if (s_generated)
            unsetenv("LOCPATH");
        std::error_code ignored;
        fs::remove_all(s_folder, ignored);
    }

    // The C locale when it could be had, else a C++ global locale with a comma;
    // either way the test proves the comma is in force before it checks us.
    void SetUp() override
    {
        if (s_cLocale) {
            std::setlocale(LC_ALL, kLocaleName);
            char probe[16];
            std::snprintf(probe, sizeof probe, "%.1f", 1.5);
            ASSERT_STREQ(probe, "1,5");
        } else {
            std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
            std::ostringstream probe;
            probe.imbue(std::locale());
            probe << 1.5;
            ASSERT_EQ(probe.str(), "1,5");
        }
    }

    void TearDown() override
    {
        std::setlocale(LC_ALL, "C");
        std::locale::global(std::locale::classic());
    }

    static inline fs::path s_folder;
    static inline bool s_generated = false;
    static inline bool s_cLocale = false;
};

TEST_F(CommaLocale, FormattedRealsKeepThePoint)
{
    EXPECT_EQ(text::Format("%.12f|%g|%e|%.1a", 0.5, 2.5, 1.25, 1.5),
              "0.500000000000|2.5|1.250000e+00|0x1.8p+0");
    EXPECT_EQ(text::Format(u"%.8f|%5.2f", 0.125, 3.14159), u"0.12500000| 3.14");
    WCHAR buffer[16];
    EXPECT_EQ(text::FormatTo(buffer, 16, u"%.2f", 1.5), 4);
    EXPECT_EQ(std::u16string(buffer), u"1.50");
    CString s;
    s.Format(u"%f", 0.75);
    EXPECT_EQ(s, u"0.750000");
}

TEST_F(CommaLocale, ReadRealsExpectThePoint)
{
    EXPECT_EQ(text::_wtof(u"1.5"), 1.5);
    WCHAR* end = nullptr;
    EXPECT_EQ(text::wcstod(u"2,5", &end), 2.0);
    EXPECT_EQ(*end, u',');
}

} // namespace
