#include "platform/text/Utf.h"
#include "platform/ui/dlg/CommonDialogs.h"
#include "platform/ui/dlg/Help.h"
#include "platform/ui/res/Res.h"
#include "platform/ui/testkit/UiTest.h"

#include <QTemporaryDir>
#include <QTextBrowser>

#include <filesystem>

namespace ui {
namespace {

namespace fs = std::filesystem;
const fs::path kModules = UI_TEST_MODULES;

class UiCommonDialogs : public test::UiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        fs::create_directories(Root() / "a" / "b");
        SetCommonDialogSink([this](const CommonDialogRequest& r) {
            seen = r;
            return answer;
        });
    }
    void TearDown() override
    {
        SetCommonDialogSink(nullptr);
        Help::Close();
        Res::Reset();
        test::UiTest::TearDown();
    }
    fs::path Root() const { return fs::path(m_dir.path().toStdString()); }
    std::u16string U(const fs::path& p) const { return text::ToUtf16(p.string()); }

    QTemporaryDir m_dir;
    CommonDialogRequest seen;
    CommonDialogAnswer answer;
};

TEST_F(UiCommonDialogs, FolderBrowserStartsAtTheNearestExistingFolder)
{
    struct Case { fs::path given; fs::path start; };
    const Case cases[] = {
        {Root() / "a" / "b", Root() / "a" / "b"},
        {Root() / "a" / "b" / "gone" / "too", Root() / "a" / "b"},
        {Root() / "a" / "file.txt", Root() / "a"},
    };
    for (const Case& c : cases) {
        std::u16string path = U(c.given);
        answer = CommonDialogAnswer{};
        EXPECT_FALSE(BrowseForFolder(nullptr, path, u"Pick", true));
        EXPECT_EQ(seen.start, U(c.start)) << c.given;
        EXPECT_EQ(path, U(c.given)) << "a cancelled picker leaves the path alone";
    }
    EXPECT_TRUE(seen.allowNewFolder);
    EXPECT_EQ(NearestExistingFolder(u""), u"");

    std::u16string path = U(Root());
    answer = CommonDialogAnswer{true, U(Root() / "a"), 0, {}};
    EXPECT_TRUE(BrowseForFolder(nullptr, path, u"Pick", false));
    EXPECT_EQ(path, U(Root() / "a"));
    EXPECT_EQ(seen.title, u"Pick");
}

TEST_F(UiCommonDialogs, FilePickersPassTitleFilterAndStart)
{
    std::u16string path = u"/pictures/start.jpg";
    answer = CommonDialogAnswer{true, u"/pictures/chosen.png", 0, {}};
    EXPECT_TRUE(GetSaveFileName(nullptr, path, u"Save as", u"PNG (*.png)"));
    EXPECT_EQ(seen.kind, CommonDialogRequest::Kind::SaveFile);
    EXPECT_EQ(seen.start, u"/pictures/start.jpg");
    EXPECT_EQ(seen.filter, u"PNG (*.png)");
    EXPECT_EQ(path, u"/pictures/chosen.png");

    answer = CommonDialogAnswer{true, u"", 0, {}}; // accepted without a file is no choice
    EXPECT_FALSE(GetOpenFileName(nullptr, path, u"Open", u""));
    EXPECT_EQ(path, u"/pictures/chosen.png");
}

TEST_F(UiCommonDialogs, ColourChooserKeepsTheCallersCustomColours)
{
    std::array<COLORREF, 16> custom{};
    custom[0] = RGB(10, 20, 30);
    custom[15] = RGB(200, 100, 0);
    COLORREF colour = RGB(1, 2, 3);
    answer = CommonDialogAnswer{true, {}, RGB(9, 8, 7), {}};
    EXPECT_TRUE(ChooseColor(nullptr, colour, custom));
    EXPECT_EQ(seen.colour, RGB(1, 2, 3));
    EXPECT_EQ(colour, RGB(9, 8, 7));
    EXPECT_EQ(custom[0], RGB(10, 20, 30));
    EXPECT_EQ(custom[15], RGB(200, 100, 0));

    answer = CommonDialogAnswer{};
    EXPECT_FALSE(ChooseColor(nullptr, colour, custom));
    EXPECT_EQ(colour, RGB(9, 8, 7));

    QFont font(QStringLiteral("DejaVu Sans"), 9);
    answer = CommonDialogAnswer{true, {}, 0, QFont(QStringLiteral("DejaVu Serif"), 14)};
    EXPECT_TRUE(ChooseFont(nullptr, font));
    EXPECT_EQ(font.pointSize(), 14);
}

TEST_F(UiCommonDialogs, HelpShowsThePageOfTheContext)
{
    ASSERT_TRUE(Res::LoadLanguageModule(kModules, u"uitest", u"1033"));
    EXPECT_FALSE(Help::ShowContext(1)) << "no page for the number";
    EXPECT_FALSE(Help::ShowContext(2113)) << "the page is missing from the module";
    EXPECT_EQ(Help::Window(), nullptr);

    ASSERT_TRUE(Help::ShowContext(14130));
    ASSERT_NE(Help::Window(), nullptr);
    EXPECT_TRUE(Help::Window()->isVisible());
    EXPECT_EQ(Help::Window()->windowTitle(), QStringLiteral("General options"));
    EXPECT_TRUE(Help::Window()->toPlainText().contains(QStringLiteral("Choose where new pictures go.")));
}

} // namespace
} // namespace ui
