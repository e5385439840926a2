#include "core/windows/DialogFont.h"
#include "core/windows/MenuPruning.h"
#include "core/windows/RectUtils.h"
#include "core/windows/VersionTests.h"
#include "platform/ui/testkit/UiTest.h"

#include <QApplication>
#include <QFont>

namespace {

ui::MenuItemTemplate Item(UINT id)
{
    ui::MenuItemTemplate item;
    item.text = u"item";
    item.id = id;
    return item;
}
ui::MenuItemTemplate Separator()
{
    ui::MenuItemTemplate s;
    s.separator = true;
    return s;
}
ui::MenuItemTemplate Popup(std::vector<ui::MenuItemTemplate> items)
{
    ui::MenuItemTemplate p;
    p.text = u"popup";
    p.popup = std::move(items);
    return p;
}

std::vector<UINT> Ids(const ui::Menu& menu)
{
    std::vector<UINT> ids;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i)
        ids.push_back(menu.GetMenuItemID(i));
    return ids;
}

constexpr UINT kSep = 0;
constexpr UINT kSub = static_cast<UINT>(-1);

using MenuPruning = ui::test::UiTest;

struct SeparatorCase {
    std::vector<UINT> items; // 0 is a separator
    std::vector<UINT> expected;
};

class Separators : public MenuPruning, public ::testing::WithParamInterface<SeparatorCase> {};

TEST_P(Separators, NoneAtTheEndsAndNeverTwoInARow)
{
    ui::MenuTemplate tmpl;
    for (UINT id : GetParam().items)
        tmpl.items.push_back(id == kSep ? Separator() : Item(id));
    ui::Menu menu(tmpl);
    RemoveRedundantSeparators(menu);
    EXPECT_EQ(Ids(menu), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Menus, Separators,
                         ::testing::Values(SeparatorCase{{kSep, 1, kSep, kSep, 2, kSep}, {1, kSep, 2}},
                                           SeparatorCase{{kSep, kSep, 1}, {1}}, SeparatorCase{{1, kSep, kSep}, {1}},
                                           SeparatorCase{{kSep}, {}}, SeparatorCase{{1, kSep, 2}, {1, kSep, 2}},
                                           SeparatorCase{{}, {}}));

TEST_F(MenuPruning, RemovesThePopupThatHoldsTheCommandAtAnyDepth)
{
    ui::MenuTemplate tmpl;
    tmpl.items = {Item(1), Popup({Item(10), Popup({Item(20), Item(21)}), Item(11)}), Popup({Item(30)})};
    ui::Menu menu(tmpl);
    EXPECT_FALSE(RemoveSubmenuOfCommand(menu, 21));
    EXPECT_EQ(Ids(*menu.GetSubMenu(1)), (std::vector<UINT>{10, 11}));
    EXPECT_FALSE(RemoveSubmenuOfCommand(menu, 30));
    EXPECT_EQ(Ids(menu), (std::vector<UINT>{1, kSub}));
    EXPECT_TRUE(RemoveSubmenuOfCommand(menu, 1)); // a direct item stays
    EXPECT_EQ(Ids(menu), (std::vector<UINT>{1, kSub}));
    EXPECT_FALSE(RemoveSubmenuOfCommand(menu, 99));
}

TEST_F(MenuPruning, FindsTheMenuOfACommandAndItsTopLevelPosition)
{
    ui::MenuTemplate tmpl;
    tmpl.items = {Item(1), Popup({Item(10)}), Popup({Item(20), Popup({Item(30)})})};
    ui::Menu menu(tmpl);
    int pos = 7;
    EXPECT_EQ(FindMenuOfCommand(menu, 1, &pos), &menu);
    EXPECT_EQ(pos, -1);
    EXPECT_EQ(FindMenuOfCommand(menu, 30, &pos), menu.GetSubMenu(2)->GetSubMenu(1));
    EXPECT_EQ(pos, 2);
    EXPECT_EQ(FindMenuOfCommand(menu, 10, &pos), menu.GetSubMenu(1));
    EXPECT_EQ(pos, 1);
    EXPECT_EQ(FindMenuOfCommand(menu, 99, &pos), nullptr);
    EXPECT_EQ(pos, -1);
    EXPECT_EQ(FindMenuOfCommand(menu, 10), menu.GetSubMenu(1));
}

struct ClipCase {
    RECT in;
    RECT expected;
};

class Clipping : public ::testing::TestWithParam<ClipCase> {};

TEST_P(Clipping, NormalisesThenPullsEdgesInside)
{
    RECT rc = GetParam().in;
    RECT out{};
    ClipRect(out, rc, 0, 0, 100, 50);
    for (const RECT* r : {&out, &rc}) {
        EXPECT_EQ(r->left, GetParam().expected.left);
        EXPECT_EQ(r->top, GetParam().expected.top);
        EXPECT_EQ(r->right, GetParam().expected.right);
        EXPECT_EQ(r->bottom, GetParam().expected.bottom);
    }
}

INSTANTIATE_TEST_SUITE_P(Rects, Clipping,
                         ::testing::Values(ClipCase{{10, 10, 20, 20}, {10, 10, 20, 20}},
                                           ClipCase{{20, 30, 10, 5}, {10, 5, 20, 30}},
                                           ClipCase{{-5, -5, 200, 80}, {0, 0, 100, 50}},
                                           ClipCase{{150, 60, -10, 40}, {0, 40, 100, 50}}));

TEST(Versions, AnswerAsTheNewestKnownSystem)
{
    EXPECT_TRUE(IsWindowsVersionAtLeast(6, 2));
    EXPECT_TRUE(IsWindowsVersionAtLeast(5, 9));
    EXPECT_FALSE(IsWindowsVersionAtLeast(6, 3));
    EXPECT_FALSE(IsWindowsVersionAtLeast(7, 0));
    for (int index = 0; index <= 10; ++index)
        EXPECT_TRUE(IsWindowsVersion(index)) << index;
    EXPECT_FALSE(IsWindowsVersion(11));
    EXPECT_FALSE(IsWindowsVersion(-1));
    EXPECT_TRUE(IsWindowsXPOrLater());
    EXPECT_FALSE(IsWindows2000());
    EXPECT_TRUE(IsWindows4OrLater());
    EXPECT_EQ(GetWindowsPlatformId(), 2u);
    DWORD major = 0, minor = 9;
    EXPECT_EQ(GetComCtl32Version(&major, nullptr), E_INVALIDARG);
    EXPECT_EQ(GetComCtl32Version(&major, &minor), S_OK);
    EXPECT_EQ(major, 6u);
    EXPECT_EQ(minor, 0u);
}

using DialogFont = ui::test::UiTest;

TEST_F(DialogFont, EveryFaceBecomesTheSystemFont)
{
    const int systemSize = QApplication::font().pointSize();
    struct Case {
        std::u16string face;
        int size;
        int expectedSize;
    } cases[] = {{u"MS Shell Dlg", 8, systemSize}, {u"MS Shell Dlg", 9, 9}, {u"Tahoma", 8, systemSize},
                 {u"MS Shell Dlg 2", 12, 12}, {u"", 0, systemSize}};
    for (const Case& c : cases) {
        ui::DialogTemplate t;
        t.fontFace = c.face;
        t.pointSize = c.size;
        UseSystemDialogFont(t);
        EXPECT_EQ(t.fontFace, u"MS Shell Dlg");
        EXPECT_EQ(t.pointSize, c.expectedSize);
    }
    EXPECT_FALSE(LoadDialogTemplateWithShellFont(64999).has_value());
}

} // namespace
