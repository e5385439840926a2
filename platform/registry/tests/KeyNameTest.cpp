#include "platform/registry/KeyName.h"

#include <gtest/gtest.h>

namespace {

using reg::EqualNoCase;
using reg::FoldCase;

TEST(RegistryKeyName, ComparesWithoutCaseAcrossScripts)
{
    struct Case {
        std::u16string a, b;
        bool equal;
    };
    const Case cases[] = {
        {u"Software", u"SOFTWARE", true},
        {u"Qel Systems", u"qel systems", true},
        {u"\u00c9t\u00e9", u"\u00e9T\u00c9", true},                // Latin-1 accents
        {u"\u0394\u03b5\u03bb\u03c4\u03b1", u"\u03b4\u0395\u039b\u03a4\u0391", true},  // Greek
        {u"\U00010400", u"\U00010428", true},                      // Deseret, outside the basic plane
        {u"Key", u"Key2", false},
        {u"Key", u"Kez", false},
        {u"", u"", true},
        {u"a", u"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EqualNoCase(c.a, c.b), c.equal) << std::string(c.a.begin(), c.a.end());
        EXPECT_EQ(FoldCase(c.a) == FoldCase(c.b), c.equal);
    }
}

TEST(RegistryKeyName, SplitsPathsAndRejectsBadNames)
{
    struct Case {
        const char16_t* path;
        DWORD status;
        std::vector<std::u16string> names;
    };
    const std::u16string tooLong(256, u'x');
    const std::u16string longest(255, u'x');
    const char16_t loneSurrogate[] = {u'a', char16_t(0xD800), u'b', 0};
    const Case cases[] = {
        {nullptr, ERROR_SUCCESS, {}},
        {u"", ERROR_SUCCESS, {}},
        {u"Software", ERROR_SUCCESS, {u"Software"}},
        {u"Software\\Qel Systems\\90", ERROR_SUCCESS, {u"Software", u"Qel Systems", u"90"}},
        {u"Software\\", ERROR_SUCCESS, {u"Software"}},
        {u"\\Software", ERROR_INVALID_PARAMETER, {}},
        {u"a\\\\b", ERROR_INVALID_PARAMETER, {}},
        {longest.c_str(), ERROR_SUCCESS, {longest}},
        {tooLong.c_str(), ERROR_INVALID_PARAMETER, {}},
        {loneSurrogate, ERROR_INVALID_PARAMETER, {}},
    };
    for (const Case& c : cases) {
        std::vector<reg::KeyPathPart> parts;
        ASSERT_EQ(reg::SplitKeyPath(c.path, parts), c.status);
        if (c.status != ERROR_SUCCESS)
            continue;
        ASSERT_EQ(parts.size(), c.names.size());
        for (std::size_t i = 0; i < parts.size(); ++i)
            EXPECT_EQ(parts[i].name, c.names[i]);
    }
}

TEST(RegistryKeyName, RejectsNamesWhoseFolderNameWouldBeTooLong)
{
    // 100 characters of three UTF-8 bytes each: fine as a key name, too long as a folder name.
    const std::u16string wide(100, u'\u20ac');
    std::vector<reg::KeyPathPart> parts;
    EXPECT_EQ(reg::SplitKeyPath(wide.c_str(), parts), ERROR_INVALID_PARAMETER);
}

TEST(RegistryKeyName, FolderNamesRoundTripAndNeverLookLikeStoreFiles)
{
    const std::u16string names[] = {u"Plain", u"a/b", u"100%", u".values", u".lock", u"..", u"x.y.",
                                    u"%2F", u"\u00e9\U0001F600", u"with space"};
    for (const std::u16string& name : names) {
        const std::string folder = reg::FolderNameOf(name);
        EXPECT_EQ(folder.find('/'), std::string::npos);
        EXPECT_FALSE(reg::IsStoreEntry(folder));
        EXPECT_EQ(reg::KeyNameOf(folder), name);
    }
}

} // namespace
