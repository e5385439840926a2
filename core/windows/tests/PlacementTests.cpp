#include "core/windows/WindowCentring.h"
#include "core/windows/WindowPlacement.h"
#include "core/windows/tests/WindowsTestSupport.h"
#include "platform/registry/Registry.h"
#include "platform/ui/wnd/Styles.h"

#include <QGuiApplication>
#include <QScreen>

#include <memory>

namespace {

constexpr char16_t kKey[] = u"Software\\Qel Systems\\Test\\Frames";

std::unique_ptr<ui::Wnd> MakeFrame(RECT rc = RECT{60, 70, 460, 370})
{
    auto wnd = std::make_unique<ui::Wnd>();
    EXPECT_TRUE(wnd->Create(u"frame", ui::WS_OVERLAPPEDWINDOW, rc, nullptr, 0));
    return wnd;
}

void StoreRaw(const char16_t* name, const void* data, DWORD size)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr), 0);
    ASSERT_EQ(RegSetValueExW(key, name, 0, REG_BINARY, static_cast<const BYTE*>(data), size), 0);
    RegCloseKey(key);
}

WINDOWPLACEMENT Stored(UINT showCmd, UINT flags)
{
    WINDOWPLACEMENT p;
    p.showCmd = showCmd;
    p.flags = flags;
    p.rcNormalPosition = RECT{30, 40, 330, 240};
    return p;
}

using Placement = RegistryUiTest;

TEST_F(Placement, SavedNormalPlacementComesBackOnAnotherWindow)
{
    auto first = MakeFrame(RECT{120, 90, 520, 390});
    first->ShowWindow(ui::SW_SHOWNORMAL);
    SaveWindowPlacement(kKey, u"Pos", *first);

    auto second = MakeFrame(RECT{0, 0, 100, 100});
    EXPECT_EQ(RestoreWindowPlacement(kKey, u"Pos", *second, SW_SHOWDEFAULT), ui::SW_SHOWNORMAL);
    EXPECT_EQ(second->Widget()->geometry(), first->Widget()->geometry());
    EXPECT_TRUE(second->IsWindowVisible());
}

struct RestoreCase {
    UINT storedCmd;
    UINT flags;
    int expected;
};

class RestoreCommand : public Placement, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoreCommand, MinimisedStatesComeBackAsTheyWereBefore)
{
    const WINDOWPLACEMENT p = Stored(GetParam().storedCmd, GetParam().flags);
    StoreRaw(u"Pos", &p, sizeof p);
    auto frame = MakeFrame();
    EXPECT_EQ(RestoreWindowPlacement(kKey, u"Pos", *frame, SW_SHOWDEFAULT), GetParam().expected);
    EXPECT_EQ(frame->IsZoomed() != FALSE, GetParam().expected == ui::SW_SHOWMAXIMIZED);
    EXPECT_FALSE(frame->IsIconic());
}

INSTANTIATE_TEST_SUITE_P(Stored, RestoreCommand,
                         ::testing::Values(RestoreCase{ui::SW_SHOWMINIMIZED, WPF_RESTORETOMAXIMIZED, ui::SW_SHOWMAXIMIZED},
                                           RestoreCase{ui::SW_MINIMIZE, WPF_RESTORETOMAXIMIZED, ui::SW_SHOWMAXIMIZED},
                                           RestoreCase{ui::SW_SHOWMINIMIZED, 0, ui::SW_SHOWNORMAL},
                                           RestoreCase{ui::SW_SHOWMAXIMIZED, 0, ui::SW_SHOWMAXIMIZED},
                                           RestoreCase{ui::SW_SHOWNORMAL, 0, ui::SW_SHOWNORMAL}));

TEST_F(Placement, WithoutAValueTheGivenCommandIsUsed)
{
    auto frame = MakeFrame();
    EXPECT_EQ(RestoreWindowPlacement(kKey, u"Missing", *frame, ui::SW_SHOWMAXIMIZED), ui::SW_SHOWMAXIMIZED);
    EXPECT_TRUE(frame->IsZoomed());
    auto mode = MakeFrame();
    EXPECT_EQ(RestoreModeWindowPlacement(kKey, *mode, ui::SW_SHOWNORMAL), ui::SW_SHOWNORMAL);
    EXPECT_TRUE(mode->IsWindowVisible());
}

TEST_F(Placement, DamagedValueCountsAsAbsent)
{
    WINDOWPLACEMENT p = Stored(ui::SW_SHOWMAXIMIZED, 0);
    StoreRaw(u"Short", &p, 40);
    p.length = 12;
    StoreRaw(u"BadLength", &p, sizeof p);
    for (const char16_t* name : {u"Short", u"BadLength"}) {
        auto frame = MakeFrame();
        EXPECT_EQ(RestoreWindowPlacement(kKey, name, *frame, ui::SW_SHOWNORMAL), ui::SW_SHOWNORMAL);
        EXPECT_FALSE(frame->IsZoomed());
    }
}

TEST_F(Placement, HiddenRestoreOfAMaximisedFramePreparesItHidden)
{
    const WINDOWPLACEMENT p = Stored(ui::SW_SHOWMAXIMIZED, 0);
    StoreRaw(u"Pos", &p, sizeof p);
    auto frame = MakeFrame();
    EXPECT_EQ(RestoreWindowPlacement(kKey, u"Pos", *frame, ui::SW_HIDE), ui::SW_SHOWMAXIMIZED);
    EXPECT_FALSE(frame->IsWindowVisible());
    frame->ShowWindow(ui::SW_SHOW);
    EXPECT_TRUE(frame->IsZoomed());
}

TEST_F(Placement, ModeFramesShowNormalAfterMinimisedButReportItAsStored)
{
    const WINDOWPLACEMENT p = Stored(ui::SW_SHOWMINIMIZED, WPF_RESTORETOMAXIMIZED);
    StoreRaw(kModeWindowPlacementValue, &p, sizeof p);
    auto frame = MakeFrame();
    EXPECT_EQ(RestoreModeWindowPlacement(kKey, *frame, ui::SW_SHOWNORMAL), ui::SW_SHOWMINIMIZED);
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_FALSE(frame->IsIconic());
    EXPECT_FALSE(frame->IsZoomed());

    auto hidden = MakeFrame();
    RestoreModeWindowPlacement(kKey, *hidden, ui::SW_HIDE);
    EXPECT_FALSE(hidden->IsWindowVisible());
}

using Centring = ui::test::UiTest;

QRect Desktop() { return QGuiApplication::primaryScreen()->virtualGeometry(); }

TEST_F(Centring, CentresOverTheGivenParent)
{
    auto parent = MakeFrame(RECT{100, 100, 500, 400});
    parent->ShowWindow(ui::SW_SHOWNORMAL);
    auto dialog = MakeFrame(RECT{0, 0, 100, 50});
    CenterWindowOnParent(*dialog, parent.get());
    RECT parentRect;
    parent->GetWindowRect(&parentRect);
    RECT rc;
    dialog->GetWindowRect(&rc);
    EXPECT_EQ(rc.left, (parentRect.left + parentRect.right) / 2 - 101 / 2);
    EXPECT_EQ(rc.top, (parentRect.top + parentRect.bottom) / 2 - 51 / 2);
    EXPECT_EQ(rc.right - rc.left, 100);
}

TEST_F(Centring, MinimisedOrMissingParentMeansTheDesktop)
{
    auto parent = MakeFrame(RECT{0, 0, 200, 200});
    parent->ShowWindow(ui::SW_SHOWMINIMIZED);
    ASSERT_TRUE(parent->IsIconic());
    auto dialog = MakeFrame(RECT{0, 0, 100, 50});
    const QRect desktop = Desktop();
    for (ui::Wnd* reference : {parent.get(), static_cast<ui::Wnd*>(nullptr)}) {
        CenterWindowOnParent(*dialog, reference);
        RECT rc;
        dialog->GetWindowRect(&rc);
        EXPECT_EQ(rc.left, (desktop.left() + desktop.left() + desktop.width()) / 2 - 50);
        EXPECT_EQ(rc.top, (desktop.top() + desktop.top() + desktop.height()) / 2 - 25);
    }
}

TEST_F(Centring, StaysOnTheScreen)
{
    const QRect desktop = Desktop();
    auto parent = MakeFrame(RECT{desktop.width() - 50, desktop.height() - 50, desktop.width() + 150,
                                 desktop.height() + 150});
    parent->ShowWindow(ui::SW_SHOWNORMAL);
    auto dialog = MakeFrame(RECT{0, 0, 300, 200});
    CenterWindowOnParent(*dialog, parent.get());
    RECT rc;
    dialog->GetWindowRect(&rc);
    EXPECT_LE(rc.left, desktop.width() - 301);
    EXPECT_LE(rc.top, desktop.height() - 201);
    EXPECT_GE(rc.left, 0);
}

} // namespace
