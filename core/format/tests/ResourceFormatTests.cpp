#include "core/format/ResourceFormat.h"

#include "FakeStrings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const FakeStrings kModule({{100, u"%d files in %s"},
                           {101, u"%s files"},        // a translation that swapped the value kinds
                           {102, u"%d of %d"},        // one conversion more than values
                           {103, u"%n"},              // writes memory in C libraries
                           {104, u"%*d"},             // takes its width from a value
                           {105, u"100%% done"},
                           {106, u"%I64d bytes, %.1f%%"}});

struct Case {
    UINT id;
    HRESULT expectedResult;
    const char16_t* expectedText;
};

class FormatResource : public ::testing::TestWithParam<Case> {};

TEST_P(FormatResource, ChecksTheFormatAgainstTheValues)
{
    WCHAR output[64];
    std::fill(std::begin(output), std::end(output), u'#');
    const HRESULT result = GetParam().id == 106 ? FormatResourceString(output, sizeof output, kModule, 106, 1234567890123LL, 99.5)
                                                 : FormatResourceString(output, sizeof output, kModule, GetParam().id, 3, u"/photos");
    EXPECT_EQ(result, GetParam().expectedResult);
    EXPECT_EQ(std::u16string(output), GetParam().expectedText);
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatResource,
                         ::testing::Values(Case{100, S_OK, u"3 files in /photos"}, Case{101, E_INVALIDARG, u""},
                                           Case{102, E_INVALIDARG, u""}, Case{103, E_INVALIDARG, u""},
                                           Case{104, E_INVALIDARG, u""}, Case{105, S_OK, u"100% done"},
                                           Case{106, S_OK, u"1234567890123 bytes, 99.5%"},
                                           Case{999, E_INVALIDARG, u""}));

TEST(FormatResource, SmallBuffersCutAndReport)
{
    WCHAR two[1] = {u'#'};
    EXPECT_EQ(FormatResourceString(two, 2, kModule, 105), STRSAFE_E_INSUFFICIENT_BUFFER);
    EXPECT_EQ(two[0], u'\0');

    WCHAR five[5];
    EXPECT_EQ(FormatResourceString(five, sizeof five, kModule, 105), STRSAFE_E_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::u16string(five), u"100%");

    WCHAR exact[10];
    EXPECT_EQ(FormatResourceString(exact, sizeof exact, kModule, 105), S_OK);
    EXPECT_EQ(std::u16string(exact), u"100% done");

    WCHAR none[4];
    EXPECT_EQ(FormatResourceString(none, 1, kModule, 105), E_INVALIDARG);
    EXPECT_EQ(FormatResourceString(static_cast<WCHAR*>(nullptr), 8, kModule, 105), E_INVALIDARG);
}

} // namespace
