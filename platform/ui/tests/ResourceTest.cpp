#include "platform/ui/cmd/AccelTable.h"
#include "platform/ui/msgids.h"
#include "platform/ui/res/Res.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Styles.h"

#include <filesystem>

namespace ui {
namespace {

const std::filesystem::path kModules = UI_TEST_MODULES;

class UiResources : public test::UiTest {
protected:
    void SetUp() override { ASSERT_TRUE(Res::LoadLanguageModule(kModules, u"uitest", u"1033")); }
    void TearDown() override { Res::Reset(); }
};

TEST_F(UiResources, LanguageFolderFollowsTheMachineValue)
{
    struct Case { std::u16string value; std::u16string language; std::u16string title; };
    const Case cases[] = {
        {u"1031", u"1031", u"Korvane Test (de)"},
        {u"1033", u"1033", u"Korvane Test"},
        {u"", u"1033", u"Korvane Test"},             // unset: English
        {u"1036", u"1033", u"Korvane Test"},         // no French module: English
        {u"../1031", u"1033", u"Korvane Test"},      // not a language id: never a path
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Res::LoadLanguageModule(kModules, u"uitest", c.value));
        EXPECT_EQ(Res::Language(), c.language);
        EXPECT_EQ(Res::String(1034), c.title);
    }
    EXPECT_FALSE(Res::LoadLanguageModule(kModules / "nowhere", u"uitest", u"1033"));
}

TEST_F(UiResources, MissingIdsGiveEmptyResults)
{
    EXPECT_EQ(Res::String(99999), u"");
    EXPECT_FALSE(Res::Menu(99999).has_value());
    EXPECT_FALSE(Res::Dialog(99999).has_value());
    EXPECT_TRUE(Res::Bitmap(99999).isNull());
    EXPECT_TRUE(Res::Icon(99999).isNull());
    EXPECT_EQ(Res::HelpPage(1), u"");
    EXPECT_FALSE(Res::Has(ResType::Menu, 99999));
    EXPECT_FALSE(Res::File(u"../strings.tsv").has_value());
}

TEST_F(UiResources, StringsKeepTheirEscapes)
{
    EXPECT_EQ(Res::String(100), u"Open a picture\nOpen");
    EXPECT_EQ(Res::String(102), u"Line one\nline two \u00e9");

    const auto table = ParseStringTable("1\tok\n2\tbad escape \\q\nx\tnot a number\n3\tcut \\u12\n# 4\tcomment\n");
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(table.at(1), u"ok");
}

TEST_F(UiResources, FallbackGoesScopeThenLanguageThenProgramModule)
{
    auto german = ResourceModule::Open(kModules / "1031" / "uitest.rcc");
    ASSERT_NE(german, nullptr);
    {
        ResourceScope scope(german);
        EXPECT_EQ(Res::String(1034), u"Korvane Test (de)");
        EXPECT_EQ(Res::String(100), u"Open a picture\nOpen") << "what the scoped module lacks comes from the language module";
        {
            ResourceScope inner(nullptr);
            EXPECT_EQ(Res::String(1034), u"Korvane Test");
        }
        EXPECT_EQ(Res::String(1034), u"Korvane Test (de)");
    }
    EXPECT_EQ(Res::String(1034), u"Korvane Test");

    Res::Reset();
    Res::SetProgramModule(german);
    EXPECT_EQ(Res::String(1034), u"Korvane Test (de)");
    EXPECT_EQ(Res::String(100), u"");
}

TEST_F(UiResources, IconImagesMatchOnlyTheExactSize)
{
    struct Case { int size; bool found; };
    for (const Case c : {Case{16, true}, Case{32, true}, Case{24, false}, Case{48, false}}) {
        const QImage image = Res::IconImage32(2, c.size, c.size);
        EXPECT_EQ(!image.isNull(), c.found) << c.size;
        if (c.found) {
            EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
            EXPECT_EQ(qAlpha(image.pixel(0, 0)), 128);
            EXPECT_EQ(qRed(image.pixel(0, 0)), 128) << "premultiplied";
        }
    }
    EXPECT_EQ(Res::Icon(2).availableSizes().size(), 2);
    EXPECT_EQ(Res::Bitmap(305).size(), QSize(32, 16));
    EXPECT_EQ(Res::HelpPage(14130), u"options/general.html");
}

TEST_F(UiResources, TemplatesReadStylesByNameAndRefuseMalformedOnes)
{
    const auto dlg = Res::Dialog(200);
    ASSERT_TRUE(dlg.has_value());
    EXPECT_EQ(dlg->caption, u"Every control");
    EXPECT_EQ(dlg->style & WS_CAPTION, WS_CAPTION);
    ASSERT_EQ(dlg->items.size(), 17u);
    EXPECT_EQ(dlg->items[2].style, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP | WS_VISIBLE);
    EXPECT_EQ(dlg->items[0].rect.right, 110);

    // Ids: NAME=number, a standard name, a plain number, or none at all.
    const auto ids = ParseDialogTemplate(R"({ "rect": [0, 0, 50, 20], "style": "WS_POPUP | WS_CAPTION", "controls": [
        { "class": "EDIT", "id": "IDC_NAME=1001", "rect": [1, 2, 30, 10], "style": "WS_TABSTOP|WS_VISIBLE" },
        { "class": "BUTTON", "id": "IDCANCEL", "text": "Cancel", "rect": [0, 0, 10, 10], "style": ["WS_VISIBLE", 1] },
        { "class": "STATIC", "id": 7, "rect": [0, 0, 10, 10] },
        { "class": "STATIC", "rect": [0, 0, 10, 10] } ] })");
    ASSERT_TRUE(ids.has_value());
    EXPECT_EQ(ids->style, WS_POPUP | WS_CAPTION);
    ASSERT_EQ(ids->items.size(), 4u);
    EXPECT_EQ(ids->items[0].id, 1001);
    EXPECT_EQ(ids->items[0].style, WS_TABSTOP | WS_VISIBLE);
    EXPECT_EQ(ids->items[0].text, u"");
    EXPECT_EQ(ids->items[1].id, IDCANCEL);
    EXPECT_EQ(ids->items[1].style, WS_VISIBLE | 1u);
    EXPECT_EQ(ids->items[2].id, 7);
    EXPECT_EQ(ids->items[3].id, IDC_STATIC);

    struct Case { const char* json; };
    for (const Case c : {Case{"{"}, Case{R"({"rect":[0,0,10],"style":0})"}, Case{R"({"rect":[0,0,10,10],"style":["WS_NOPE"]})"},
                         Case{R"({"rect":[0,0,10,10],"controls":[{"id":1,"rect":[0,0,1,1]}]})"},
                         Case{R"({"rect":[0,0,10,10],"style":"WS_POPUP | WS_NOPE"})"},
                         Case{R"({"rect":[0,0,10,10],"controls":[{"class":"EDIT","id":"IDC_NAME","rect":[0,0,1,1]}]})"},
                         Case{R"({"rect":[0,0,10,10],"controls":[{"class":"EDIT","id":"=5","rect":[0,0,1,1]}]})"}})
        EXPECT_FALSE(ParseDialogTemplate(c.json).has_value()) << c.json;
    EXPECT_FALSE(ParseMenuTemplate(R"({"items":[{"text":"no id"}]})").has_value());
}

TEST_F(UiResources, AcceleratorResourcesParseKeysAndModifiers)
{
    const auto table = AccelTable::Load(400);
    ASSERT_TRUE(table.has_value());
    const std::vector<ACCEL> expected{{FVIRTKEY | FCONTROL, 'O', 100},
                                      {FVIRTKEY | FCONTROL | FSHIFT, 'S', 101},
                                      {FVIRTKEY, 0x74, 102}};
    EXPECT_EQ(table->Entries(), expected);
    for (const char* bad : {R"([{"key":"o","cmd":1}])", R"([{"key":"A","mods":["HYPER"],"cmd":1}])",
                            R"([{"key":"A","cmd":0}])", R"({"key":"A"})"})
        EXPECT_FALSE(AccelTable::Parse(bad).has_value()) << bad;
}

} // namespace
} // namespace ui
