#include "platform/ui/dlg/MessageBox.h"
#include "platform/ui/msgids.h"
#include "platform/ui/res/Res.h"
#include "platform/ui/testkit/UiTest.h"

#include <filesystem>

namespace ui {
namespace {

const std::filesystem::path kModules = UI_TEST_MODULES;
constexpr UINT kSavedFormat = 110;
constexpr UINT kBareFormat = 111;
constexpr UINT kLongText = 112;
constexpr UINT kLongCaption = 113;

// Formats of foreign text types must not compile: they would print garbage.
template <class T>
concept Formattable = requires(const T& v) { Res::Format(kBareFormat, v); };
static_assert(Formattable<std::u16string>);
static_assert(Formattable<double>);
static_assert(!Formattable<const wchar_t*>);
static_assert(!Formattable<const char32_t*>);

class UiResourceText : public test::UiTest {
protected:
    void SetUp() override { ASSERT_TRUE(Res::LoadLanguageModule(kModules, u"uitest", u"1033")); }
    void TearDown() override
    {
        SetMessageBoxSink(nullptr);
        Res::Reset();
    }
};

TEST_F(UiResourceText, FormatFillsTheResourceFormat)
{
    EXPECT_EQ(Res::Format(kSavedFormat, 3, 5u, u"/home/a b", 60.0), u"Saved 3 of 5 pictures to /home/a b (60.0%)");
    EXPECT_EQ(Res::Format(kSavedFormat, 3), u"Saved 3 of  pictures to  (%)") << "missing arguments print as nothing";
    EXPECT_EQ(Res::Format(99999, 1), u"") << "no such string";
}

TEST_F(UiResourceText, FormatCutsLongResultsAtAWholeCharacter)
{
    const std::size_t limit = Res::kFormatLimit;
    struct Case { std::u16string arg; std::size_t length; };
    const Case cases[] = {
        {std::u16string(limit - 1, u'a'), limit - 1},
        {std::u16string(limit + 500, u'a'), limit - 1},
        {std::u16string(limit - 2, u'a') + u"\U0001F600", limit - 2}, // the pair would straddle the end
    };
    for (const Case& c : cases) {
        const std::u16string out = Res::Format(kBareFormat, c.arg);
        EXPECT_EQ(out.size(), c.length);
        EXPECT_EQ(out, c.arg.substr(0, c.length));
    }
}

TEST_F(UiResourceText, IconsComeAtTheAskedSize)
{
    struct Case { int w, h; };
    for (const Case c : {Case{16, 16}, Case{32, 32}, Case{24, 24}, Case{64, 64}, Case{20, 10}}) {
        const QIcon icon = Res::Icon(2, c.w, c.h);
        ASSERT_EQ(icon.availableSizes().size(), 1) << c.w;
        EXPECT_EQ(icon.availableSizes().front(), QSize(c.w, c.h));
    }
    EXPECT_TRUE(Res::Icon(99999, 16, 16).isNull());
    EXPECT_TRUE(Res::Icon(2, 0, 16).isNull());
}

TEST_F(UiResourceText, MessageBoxesFromStringsCutTextsAsFixedBuffersDo)
{
    MessageBoxRequest seen;
    SetMessageBoxSink([&](const MessageBoxRequest& r) {
        seen = r;
        return IDNO;
    });
    EXPECT_EQ(MessageBoxFromStrings(nullptr, kLongText, kLongCaption, MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(seen.text, std::u16string(254, u'x')) << "255 units would end inside a surrogate pair";
    EXPECT_EQ(seen.caption, std::u16string(78, u'C'));
    EXPECT_EQ(seen.flags, MB_YESNO | MB_ICONQUESTION);

    MessageBoxFromString(nullptr, kSavedFormat, u"", MB_OK);
    EXPECT_EQ(seen.text, u"Saved %d of %u pictures to %s (%.1f%%)");
    EXPECT_EQ(seen.caption, u"Korvane Test") << "no caption: the program's title";

    MessageBoxWithCaptionString(nullptr, u"Plain text", 1034, MB_OK);
    EXPECT_EQ(seen.text, u"Plain text");
    EXPECT_EQ(seen.caption, u"Korvane Test");
}

} // namespace
} // namespace ui
