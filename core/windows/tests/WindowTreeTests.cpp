#include "core/windows/ResourceMessageBox.h"
#include "core/windows/ResourceText.h"
#include "core/windows/WindowTree.h"
#include "platform/ui/dlg/MessageBox.h"
#include "platform/ui/msgids.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Styles.h"

#include <QListWidget>
#include <QScrollBar>

#include <map>
#include <memory>

namespace {

// Counts the messages of one number that reach it.
class CountingWnd : public ui::Wnd {
public:
    explicit CountingWnd(UINT watched) : m_watched(watched) {}
    int received = 0;

protected:
    LRESULT WindowProc(ui::Msg& msg) override
    {
        if (msg.message == m_watched)
            ++received;
        return Wnd::WindowProc(msg);
    }

private:
    UINT m_watched;
};

using WindowTree = ui::test::UiTest;

TEST_F(WindowTree, StyleBitsChangeOnlyUnderTheMask)
{
    ui::Wnd wnd;
    ASSERT_TRUE(wnd.Create(u"", ui::WS_POPUP | ui::WS_BORDER, RECT{0, 0, 10, 10}, nullptr, 0));
    EXPECT_TRUE(SetWindowStyleBits(wnd, ui::WS_BORDER | ui::WS_THICKFRAME, ui::WS_THICKFRAME | ui::WS_VISIBLE));
    EXPECT_EQ(wnd.GetStyle(), ui::WS_POPUP | ui::WS_THICKFRAME);
}

TEST_F(WindowTree, ColourChangeReachesOwnedPopupsAndChildrenOnly)
{
    CountingWnd frame(ui::WM_SYSCOLORCHANGE);
    ASSERT_TRUE(frame.Create(u"", ui::WS_OVERLAPPEDWINDOW, RECT{0, 0, 200, 200}, nullptr, 0));
    CountingWnd owned(ui::WM_SYSCOLORCHANGE), stranger(ui::WM_SYSCOLORCHANGE);
    ASSERT_TRUE(owned.Create(u"", ui::WS_POPUP, RECT{0, 0, 20, 20}, nullptr, 0));
    ASSERT_TRUE(stranger.Create(u"", ui::WS_POPUP, RECT{0, 0, 20, 20}, nullptr, 0));
    owned.SetOwner(&frame);
    CountingWnd child(ui::WM_SYSCOLORCHANGE), grandchild(ui::WM_SYSCOLORCHANGE);
    ASSERT_TRUE(child.Create(u"", ui::WS_CHILD, RECT{0, 0, 50, 50}, &frame, 1));
    ASSERT_TRUE(grandchild.Create(u"", ui::WS_CHILD, RECT{0, 0, 5, 5}, &child, 2));

    const OwnedWindowMessage toOwned{&frame, ui::WM_SYSCOLORCHANGE, 0, 0};
    EnumWindows([&](ui::Wnd& w) { return SendToOwnedWindowsCallback(w, toOwned); });
    const ChildWindowMessage toChildren{ui::WM_SYSCOLORCHANGE, 0, 0};
    EnumChildWindows(frame, [&](ui::Wnd& w) { return SendToChildWindowsCallback(w, toChildren); });

    EXPECT_EQ(owned.received, 1);
    EXPECT_EQ(stranger.received, 0);
    EXPECT_EQ(frame.received, 0);
    EXPECT_EQ(child.received, 1);
    EXPECT_EQ(grandchild.received, 1);
}

TEST_F(WindowTree, EnumerationStopsWhenTheCallbackSaysSo)
{
    ui::Wnd parent;
    ASSERT_TRUE(parent.Create(u"", ui::WS_POPUP, RECT{0, 0, 50, 50}, nullptr, 0));
    std::vector<std::unique_ptr<ui::Wnd>> children;
    for (UINT id = 1; id <= 3; ++id) {
        children.push_back(std::make_unique<ui::Wnd>());
        ASSERT_TRUE(children.back()->Create(u"", ui::WS_CHILD, RECT{0, 0, 5, 5}, &parent, id));
    }
    int visited = 0;
    EnumChildWindows(parent, [&](ui::Wnd&) { return ++visited < 2 ? TRUE : FALSE; });
    EXPECT_EQ(visited, 2);
}

TEST_F(WindowTree, FocusedListItemIsBroughtToTheMiddle)
{
    auto* list = new QListWidget;
    for (int i = 0; i < 200; ++i)
        list->addItem(QString::number(i));
    list->resize(120, 100);
    ui::Wnd wnd;
    ASSERT_TRUE(wnd.Attach(list, true));
    list->show();
    CentreFocusedListItem(wnd); // no current item: nothing happens
    EXPECT_EQ(list->verticalScrollBar()->value(), 0);
    list->setCurrentRow(150);
    list->scrollToTop();
    CentreFocusedListItem(wnd);
    const QRect item = list->visualItemRect(list->item(150));
    const int middle = list->viewport()->height() / 2;
    EXPECT_NEAR(item.center().y(), middle, item.height());
}

class TableStrings : public ResourceStrings {
public:
    std::map<UINT, std::u16string> strings;
    std::optional<std::u16string> LoadString(UINT id) const override
    {
        auto it = strings.find(id);
        return it == strings.end() ? std::nullopt : std::optional(it->second);
    }
};

class ResourceBoxes : public WindowTree {
protected:
    void SetUp() override
    {
        module.strings = {{3001, u"New Folder Failed"}, {3002, std::u16string(400, u'x')}};
        ui::SetMessageBoxSink([this](const ui::MessageBoxRequest& r) {
            shown = r;
            return ui::IDNO;
        });
    }
    void TearDown() override
    {
        ui::SetMessageBoxSink(nullptr);
        WindowTree::TearDown();
    }
    TableStrings module;
    ui::MessageBoxRequest shown;
};

TEST_F(ResourceBoxes, TextsComeFromTheModuleWhole)
{
    EXPECT_EQ(MessageBoxFromStrings(module, nullptr, 3002, 3001, ui::MB_YESNO), ui::IDNO);
    EXPECT_EQ(shown.text.size(), 400u);
    EXPECT_EQ(shown.caption, u"New Folder Failed");
    EXPECT_EQ(shown.flags, ui::MB_YESNO);

    MessageBoxWithCaptionString(module, nullptr, u"plain", 3001, ui::MB_YESNO);
    EXPECT_EQ(shown.text, u"plain");
    EXPECT_EQ(shown.caption, u"New Folder Failed");

    MessageBoxFromString(module, nullptr, 9999, u"caption", ui::MB_YESNO);
    EXPECT_EQ(shown.text, u"");
    EXPECT_EQ(shown.caption, u"caption");
}

TEST(ResourceText, MissingStringLeavesTheTargetAlone)
{
    WideString text(u"kept");
    EXPECT_FALSE(LoadStringToWString(text, 64998));
    EXPECT_EQ(text, u"kept");
}

} // namespace
