#include "platform/registry/testsupport/TestHives.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Monitors.h"
#include "platform/ui/wnd/Placement.h"
#include "platform/ui/wnd/Styles.h"
#include "platform/ui/wnd/Wnd.h"

#include <QByteArray>
#include <QWidget>

#include <cstdlib>

namespace ui {
namespace {

// Two side-by-side offscreen monitors: "left" 1600 × 900 (primary) and
// "right" 1280 × 1024 starting at x = 1600. Chosen before the application starts.
const bool kTwoScreens = [] {
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + UI_TWO_SCREENS);
    return true;
}();

constexpr RECT kLeft{0, 0, 1600, 900};
constexpr RECT kRight{1600, 0, 2880, 1024};

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class UiPlacement : public test::UiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_hives.IsValid());
        ASSERT_TRUE(m_frame.Create(u"Frame", WS_OVERLAPPEDWINDOW, RECT{100, 100, 900, 700}, nullptr, 0));
    }
    void TearDown() override
    {
        m_frame.DestroyWindow();
        test::UiTest::TearDown();
    }

    regtest::TestHives m_hives{"korvane-placement"};
    Wnd m_frame;
};

TEST_F(UiPlacement, MonitorsAnswerForPointsRectanglesAndWindows)
{
    ASSERT_EQ(EnumMonitors().size(), 2u);
    MONITORINFO mi;
    ASSERT_TRUE(GetMonitorInfo(2, &mi));
    EXPECT_TRUE(SameRect(mi.rcMonitor, kRight));
    EXPECT_EQ(mi.dwFlags, 0u);
    ASSERT_TRUE(GetMonitorInfo(1, &mi));
    EXPECT_EQ(mi.dwFlags, MONITORINFOF_PRIMARY);
    EXPECT_FALSE(GetMonitorInfo(3, &mi));
    EXPECT_TRUE(SameRect(VirtualScreenRect(), RECT{0, 0, 2880, 1024}));

    struct Case { RECT rc; DWORD flags; HMONITOR monitor; };
    const Case cases[] = {
        {RECT{10, 10, 20, 20}, MONITOR_DEFAULTTONULL, 1},
        {RECT{1500, 0, 2000, 100}, MONITOR_DEFAULTTONULL, 2},  // more of it on the right
        {RECT{1400, 0, 1700, 100}, MONITOR_DEFAULTTONULL, 1},  // more of it on the left
        {RECT{1700, 950, 1800, 1000}, MONITOR_DEFAULTTONULL, 2}, // below the left one's bottom
        {RECT{5000, 0, 5100, 100}, MONITOR_DEFAULTTONULL, 0},
        {RECT{5000, 0, 5100, 100}, MONITOR_DEFAULTTOPRIMARY, 1},
        {RECT{5000, 0, 5100, 100}, MONITOR_DEFAULTTONEAREST, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MonitorFromRect(c.rc, c.flags), c.monitor) << c.rc.left << "," << c.rc.top;
    EXPECT_EQ(MonitorFromPoint(POINT{1600, 0}, MONITOR_DEFAULTTONULL), 2);
    EXPECT_EQ(MonitorFromWindow(m_frame, MONITOR_DEFAULTTONULL), 1);
}

TEST_F(UiPlacement, RecordSurvivesBytesAndRegistry)
{
    WINDOWPLACEMENT wp;
    wp.flags = WPF_RESTORETOMAXIMIZED;
    wp.showCmd = SW_SHOWMINIMIZED;
    wp.ptMinPosition = POINT{-32000, -32000};
    wp.rcNormalPosition = RECT{-5, 7, 1205, 1000};
    const auto bytes = SerializePlacement(wp);
    EXPECT_EQ(bytes[0], 44);
    EXPECT_EQ(bytes[4], WPF_RESTORETOMAXIMIZED);
    EXPECT_EQ(bytes[28], 0xFB) << "left -5, little-endian two's complement";

    const auto back = ParsePlacement(bytes.data(), bytes.size());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(SerializePlacement(*back), bytes);

    auto wrongLength = bytes;
    wrongLength[0] = 40;
    EXPECT_FALSE(ParsePlacement(wrongLength.data(), wrongLength.size()));
    EXPECT_FALSE(ParsePlacement(bytes.data(), 43));

    const std::u16string key = u"Software\\Qel Systems\\Vantix Korvane\\90";
    ASSERT_TRUE(StorePlacement(HKEY_CURRENT_USER, key, u"ModeWndPos", wp));
    const auto stored = LoadPlacement(HKEY_CURRENT_USER, key, u"modewndpos");
    ASSERT_TRUE(stored.has_value()) << "value names are case-insensitive";
    EXPECT_EQ(SerializePlacement(*stored), bytes);
    EXPECT_FALSE(LoadPlacement(HKEY_CURRENT_USER, key, u"Missing"));

    // A value of the wrong size or type is no placement, and nothing is applied from it.
    HKEY opened = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_WRITE, &opened), ERROR_SUCCESS);
    RegSetValueExW(opened, u"Short", 0, REG_BINARY, bytes.data(), 40);
    RegSetValueExW(opened, u"Long", 0, REG_BINARY, std::array<BYTE, 48>{44}.data(), 48);
    RegSetValueExW(opened, u"Text", 0, REG_SZ, bytes.data(), 44);
    RegCloseKey(opened);
    for (const char16_t* name : {u"Short", u"Long", u"Text"})
        EXPECT_FALSE(LoadPlacement(HKEY_CURRENT_USER, key, name));
}

TEST_F(UiPlacement, WindowRoundTripsItsPlacement)
{
    m_frame.ShowWindow(SW_SHOWNORMAL);
    WINDOWPLACEMENT wp;
    ASSERT_TRUE(GetWindowPlacement(m_frame, &wp));
    EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
    EXPECT_TRUE(SameRect(wp.rcNormalPosition, RECT{100, 100, 900, 700}));

    wp.rcNormalPosition = RECT{200, 150, 700, 550};
    ASSERT_TRUE(SetWindowPlacement(m_frame, wp));
    WINDOWPLACEMENT again;
    GetWindowPlacement(m_frame, &again);
    EXPECT_EQ(SerializePlacement(again), SerializePlacement(wp));

    WINDOWPLACEMENT bad = wp;
    bad.length = 0;
    EXPECT_FALSE(SetWindowPlacement(m_frame, bad));
}

TEST_F(UiPlacement, MaximisedPlacementOnTheOtherMonitorMaximisesThere)
{
    m_frame.ShowWindow(SW_SHOWNORMAL);
    ASSERT_EQ(MonitorFromWindow(m_frame, MONITOR_DEFAULTTONULL), 1);

    WINDOWPLACEMENT wp;
    wp.showCmd = SW_SHOWMAXIMIZED;
    wp.rcNormalPosition = RECT{1700, 100, 2300, 600};
    ASSERT_TRUE(SetWindowPlacement(m_frame, wp));
    ASSERT_TRUE(test::WaitFor([&] { return m_frame.IsZoomed() != FALSE; }));
    EXPECT_EQ(MonitorFromWindow(m_frame, MONITOR_DEFAULTTONULL), 2);

    WINDOWPLACEMENT now;
    GetWindowPlacement(m_frame, &now);
    EXPECT_EQ(now.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
    EXPECT_TRUE(SameRect(now.rcNormalPosition, wp.rcNormalPosition)) << "restoring comes back to the stored rectangle";

    // A stored rectangle that no monitor shows any more comes back onto one.
    wp.showCmd = SW_SHOWNORMAL;
    wp.rcNormalPosition = RECT{4000, 200, 4400, 500};
    ASSERT_TRUE(SetWindowPlacement(m_frame, wp));
    RECT rc;
    m_frame.GetWindowRect(&rc);
    EXPECT_NE(MonitorFromRect(rc, MONITOR_DEFAULTTONULL), 0);
    RECT client;
    m_frame.GetClientRect(&client);
    EXPECT_EQ(client.right, 400) << "moved, not resized";
}

} // namespace
} // namespace ui
