#include "app/startup/ForwardedCommand.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace app {
namespace {

struct ParseCase {
    const char* label;
    std::u16string text;
    std::optional<std::u16string> name;
    std::u16string argument;
};

void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.label;
}

class Parsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(Parsing, SplitsNameAndArgument)
{
    const std::optional<ForwardedCommand> command = ParseForwardedCommand(GetParam().text);
    ASSERT_EQ(command.has_value(), GetParam().name.has_value());
    if (!command)
        return;
    EXPECT_EQ(command->name, *GetParam().name);
    EXPECT_EQ(command->argument, GetParam().argument);
}

INSTANTIATE_TEST_SUITE_P(
    ForwardedCommand, Parsing,
    ::testing::Values(
        ParseCase{"command line", u"[cmd-line(\"/v\")]", u"cmd-line", u"\"/v\""},
        ParseCase{"empty argument", u"[cmd-line()]", u"cmd-line", u""},
        ParseCase{"argument up to the last parenthesis", u"[cmd-line(\"/a (1).jpg\")]", u"cmd-line",
                  u"\"/a (1).jpg\""},
        ParseCase{"open with options", u"[open-noadd-viewall(\"/a.jpg\" \"/b.jpg\")]", u"open-noadd-viewall",
                  u"\"/a.jpg\" \"/b.jpg\""},
        ParseCase{"no bracket", u"cmd-line(x)", std::nullopt, u""},
        ParseCase{"no opening parenthesis", u"[cmd-line]", std::nullopt, u""},
        ParseCase{"no closing parenthesis", u"[cmd-line(x]", std::nullopt, u""},
        ParseCase{"parenthesis before the bracket", u"([cmd-line)", std::nullopt, u""},
        ParseCase{"longest name", u"[" + std::u16string(29, u'n') + u"()]", std::u16string(29, u'n'), u""},
        ParseCase{"name too long", u"[" + std::u16string(30, u'n') + u"()]", std::nullopt, u""}));

TEST(ForwardedCommand, CommandLineTextParsesBack)
{
    const std::u16string text = MakeCommandLineText(u"\"/home/x (2)/a.jpg\"");
    EXPECT_EQ(text, u"[cmd-line(\"/home/x (2)/a.jpg\")]");
    const std::optional<ForwardedCommand> command = ParseForwardedCommand(text);
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->argument, u"\"/home/x (2)/a.jpg\"");
}

} // namespace
} // namespace app
