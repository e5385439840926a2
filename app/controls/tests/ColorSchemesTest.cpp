// The colour schemes: which scheme a stored number selects, the tinted blue
// record, the derived entries, the theme colour set and the 1 April gesture.

#include "app/controls/ColorSchemes.h"
#include "app/controls/SolidFrame.h"
#include "app/controls/ThemeColors.h"
#include "platform/ui/gfx/DC.h"
#include "platform/ui/testkit/PixelProbe.h"
#include "platform/ui/testkit/UiTest.h"

#include <QImage>

namespace controls {
namespace {

class ColorSchemesTest : public ui::test::UiTest {
protected:
    void SetUp() override
    {
        SetSchemeCalendar({});
        InitColorSchemes();
        SetColorScheme(DefaultColorScheme);
    }
    void TearDown() override
    {
        SetSchemeCalendar({});
        InitColorSchemes();
        SetColorScheme(DefaultColorScheme);
        ui::test::UiTest::TearDown();
    }
};

struct SchemeCase {
    long long stored;
    int current;
};

class SchemeRule : public ColorSchemesTest, public ::testing::WithParamInterface<SchemeCase> {};

TEST_P(SchemeRule, OnlyOfferedSchemesBecomeCurrentAndTheRestFallBackToTheDark)
{
    SetColorScheme(static_cast<int>(GetParam().stored));
    EXPECT_EQ(CurrentColorScheme, GetParam().current);
}

INSTANTIATE_TEST_SUITE_P(StoredValues, SchemeRule,
                         ::testing::Values(SchemeCase{0, 0}, SchemeCase{1, 1}, SchemeCase{2, 2}, SchemeCase{4, 4},
                                           SchemeCase{3, 2}, SchemeCase{5, 2}, SchemeCase{-1, 2},
                                           SchemeCase{0xFFFFFFFFLL, 2}, SchemeCase{0x7FFFFFFF, 2}));

TEST_F(ColorSchemesTest, TintTurnsGreysAndAccentBlueButKeepsWhiteAndBlack)
{
    ColorSchemeTable[2][0] = 0x252525;
    ColorSchemeTable[2][1] = SchemeAccent;
    ColorSchemeTable[2][2] = 0xFFFFFF;
    ColorSchemeTable[2][3] = 0x000000;
    TintColorScheme(0.66f, 0.4f);
    EXPECT_EQ(ColorSchemeTable[4][0], 0x341716u);
    EXPECT_EQ(ColorSchemeTable[4][1], 0xE23D36u);
    EXPECT_EQ(ColorSchemeTable[4][2], 0xFFFFFFu);
    EXPECT_EQ(ColorSchemeTable[4][3], 0x000000u);
}

TEST_F(ColorSchemesTest, BlueSchemeLosesTheMenuGutterAndTintsTheTrees)
{
    SetColorScheme(2);
    EXPECT_EQ(GetMenuGutterFlag(), 1u);
    EXPECT_EQ(GetTreeBack(), 0x252525u);
    SetColorScheme(4);
    EXPECT_EQ(GetMenuGutterFlag(), 0u);
    EXPECT_EQ(GetTreeBack(), 0x341716u);
}

TEST_F(ColorSchemesTest, DerivedEntriesFollowTheirRules)
{
    const auto entry = [](int record, SchemeEntry e) { return ColorSchemeTable[record][static_cast<int>(e)]; };
    EXPECT_EQ(entry(0, SchemeEntry::ListSelMix), 0xA0A0A0u);
    EXPECT_EQ(entry(1, SchemeEntry::ListSelMix), 0x858586u);
    EXPECT_EQ(entry(2, SchemeEntry::ListSelMix), 0x4B4B4Bu);
    EXPECT_EQ(entry(2, SchemeEntry::TreeHot2), 0x95683Cu);
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(entry(r, SchemeEntry::TimelineBack), entry(r, SchemeEntry::ListBack));
        EXPECT_EQ(entry(r, SchemeEntry::PhotosGroupText), entry(r, SchemeEntry::OnlineListText));
    }
    EXPECT_EQ(entry(3, SchemeEntry::Label1Color), 0u);
    EXPECT_EQ(entry(0, SchemeEntry::Label1Color), 0x312AD5u);
}

TEST_F(ColorSchemesTest, RebuildingGivesTheSameTable)
{
    const ColorSchemeTableData before = ColorSchemeTable;
    InitColorSchemes();
    EXPECT_EQ(ColorSchemeTable, before);
}

TEST_F(ColorSchemesTest, ThemeColorsFollowTheSchemeAndMakeBrushesOnlyOnChange)
{
    SetColorScheme(0);
    ThemeColorSet& theme = ThemeColors();
    EXPECT_EQ(theme.dark, 0);
    EXPECT_EQ(theme.panel, 0xF0F0F0u);
    EXPECT_EQ(theme.barBack, GetBarBack1());

    const int before = theme.changeCounter;
    SetColorScheme(2);
    EXPECT_EQ(theme.dark, 1);
    EXPECT_EQ(theme.face, 0x1C1C1Cu);
    EXPECT_EQ(theme.faceBrush.Color(), 0x1C1C1Cu);
    EXPECT_EQ(theme.barBackBrush.Color(), GetBarBack2());
    EXPECT_GE(theme.changeCounter - before, 6);

    const int afterSwitch = theme.changeCounter;
    UpdateThemeColors();
    EXPECT_EQ(theme.changeCounter - afterSwitch, 6) << "an update in the same scheme made brushes again";
}

struct AprilCase {
    int month, day, hour;
    bool ctrl;
    bool randomised;
};

class AprilGesture : public ColorSchemesTest, public ::testing::WithParamInterface<AprilCase> {};

TEST_P(AprilGesture, RandomisesOnlyWithCtrlOnTheMorningOfTheFirst)
{
    const AprilCase c = GetParam();
    const ColorSchemeTableData plain = ColorSchemeTable;
    SetSchemeCalendar({[c] { return c.ctrl; }, [c](int& m, int& d, int& h) { m = c.month, d = c.day, h = c.hour; }});
    InitColorSchemes();
    EXPECT_EQ(ColorSchemeTable != plain, c.randomised);
    SetSchemeCalendar({});
    InitColorSchemes();
    EXPECT_EQ(ColorSchemeTable, plain) << "the next rebuild brings the scheme back";
}

INSTANTIATE_TEST_SUITE_P(Times, AprilGesture,
                         ::testing::Values(AprilCase{4, 1, 11, true, true}, AprilCase{4, 1, 12, true, false},
                                           AprilCase{4, 1, 9, false, false}, AprilCase{4, 2, 9, true, false},
                                           AprilCase{3, 1, 9, true, false}));

TEST_F(ColorSchemesTest, SolidFrameDrawsOnlyTheOutlineAndKeepsTheBackgroundColour)
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        ui::DC dc(image);
        dc.SetBkColor(RGB(1, 2, 3));
        DrawSolidFrame(dc, RECT{2, 2, 8, 8}, RGB(255, 0, 0));
        DrawSolidFrame(dc, RECT{5, 5, 5, 9}, RGB(0, 0, 255));
        EXPECT_EQ(dc.GetBkColor(), RGB(1, 2, 3));
        FillColorRect(dc, RECT{0, 9, 1, 10}, RGB(0, 255, 0));
    }
    EXPECT_TRUE(ui::test::PixelIs(image, 2, 2, RGB(255, 0, 0)));
    EXPECT_TRUE(ui::test::PixelIs(image, 7, 7, RGB(255, 0, 0)));
    EXPECT_TRUE(ui::test::PixelIs(image, 4, 4, RGB(255, 255, 255)));
    EXPECT_TRUE(ui::test::PixelIs(image, 8, 8, RGB(255, 255, 255)));
    EXPECT_TRUE(ui::test::PixelIs(image, 5, 6, RGB(255, 255, 255))) << "an empty rectangle draws nothing";
    EXPECT_TRUE(ui::test::PixelIs(image, 0, 9, RGB(0, 255, 0)));
}

} // namespace
} // namespace controls
