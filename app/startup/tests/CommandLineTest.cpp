#include "app/startup/CommandLine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace app {
namespace {

struct ModeCase {
    const char* label;
    std::vector<std::u16string> args;
    StartMode mode;
};

void PrintTo(const ModeCase& c, std::ostream* os)
{
    *os << c.label;
}

class StartModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(StartModes, DecideWhatTheProgramDoesFirst)
{
    EXPECT_EQ(DecideStartMode(GetParam().args), GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, StartModes,
    ::testing::Values(ModeCase{"no arguments", {}, StartMode::ManageWindow},
                      ModeCase{"view switch", {u"/v"}, StartMode::ViewWindow},
                      ModeCase{"view switch upper case beside a file", {u"/home/a.jpg", u"/V"}, StartMode::ViewWindow},
                      ModeCase{"v inside a path is no switch", {u"/v/pictures/a.jpg"}, StartMode::Tokens},
                      ModeCase{"v as a folder of a path", {u"/home/me/v"}, StartMode::Tokens},
                      ModeCase{"longer switch starting with v", {u"/view"}, StartMode::Tokens},
                      ModeCase{"tray", {u"/tray"}, StartMode::TrayOnly},
                      ModeCase{"dde in any case", {u"/DDE"}, StartMode::TrayOnly},
                      ModeCase{"tray beside a file reads tokens", {u"/tray", u"/home/a.jpg"}, StartMode::Tokens},
                      ModeCase{"photos", {u"/Photos"}, StartMode::PhotosWindow},
                      ModeCase{"kill", {u"/KILL"}, StartMode::Kill},
                      ModeCase{"kill with more is no kill", {u"/kill", u"/home/a.jpg"}, StartMode::Tokens},
                      ModeCase{"kill inside a path", {u"/srv/kill"}, StartMode::Tokens},
                      ModeCase{"a file", {u"/home/me/a photo.jpg"}, StartMode::Tokens}));

struct SplitCase {
    const char* label;
    std::u16string line;
    std::vector<std::u16string> tokens;
};

void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << c.label;
}

class Splitting : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Splitting, FollowsTheCommandLineRules)
{
    EXPECT_EQ(SplitCommandLine(GetParam().line), GetParam().tokens);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLine, Splitting,
    ::testing::Values(SplitCase{"empty", u"", {}}, SplitCase{"blanks only", u"   ", {}},
                      SplitCase{"plain tokens", u" /fullscreen  /home/a.jpg ", {u"/fullscreen", u"/home/a.jpg"}},
                      SplitCase{"quoted blank", u"\"/home/my pics/a.jpg\" /ss", {u"/home/my pics/a.jpg", u"/ss"}},
                      SplitCase{"unclosed quote runs to the end", u"\"/home/a b", {u"/home/a b"}},
                      SplitCase{"empty quotes", u"\"\"", {u""}},
                      SplitCase{"quote ends a plain token", u"ab\"cd ef\"", {u"ab", u"cd", u"ef"}}));

TEST(CommandLine, JoinedArgumentsComeBackAsTheyWere)
{
    const std::vector<std::u16string> args = {u"/fullscreen", u"/home/my pics/a.jpg", u"", u"/v"};
    const std::optional<std::u16string> line = JoinCommandLine(args);
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(SplitCommandLine(*line), args);
    EXPECT_EQ(JoinCommandLine({}), u"");
}

TEST(CommandLine, AnArgumentWithAQuoteCannotBeJoined)
{
    EXPECT_FALSE(JoinCommandLine({u"/home/a\"b.jpg"}).has_value());
}

} // namespace
} // namespace app
