#include "platform/ui/msgids.h"
#include "platform/ui/shell/ShellOpen.h"
#include "platform/ui/shell/KnownFolders.h"
#include "platform/ui/shell/TrayIcon.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Wnd.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace ui {
namespace {

namespace fs = std::filesystem;

class UiShell : public test::UiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_record = Path("opened.txt");
        ::setenv("KORVANE_OPEN_RECORD", m_record.c_str(), 1);
        shell::SetOpener(UI_OPEN_RECORDER);
    }
    void TearDown() override
    {
        shell::SetOpener({});
        ::unsetenv("KORVANE_OPEN_RECORD");
        test::UiTest::TearDown();
    }

    fs::path Path(const char* name) const { return fs::path(m_dir.path().toStdString()) / name; }

    fs::path MakeFile(const char* name, const std::string& content, fs::perms perms = fs::perms::owner_read | fs::perms::owner_write)
    {
        const fs::path p = Path(name);
        std::ofstream(p, std::ios::binary) << content;
        fs::permissions(p, perms);
        return p;
    }

    // The arguments the opener received, once it has run `count` times' worth.
    std::vector<std::string> Opened(std::size_t count)
    {
        std::vector<std::string> lines;
        test::WaitFor([&] {
            lines.clear();
            std::ifstream in(m_record);
            for (std::string line; std::getline(in, line);)
                lines.push_back(line);
            return lines.size() >= count;
        });
        return lines;
    }

    QTemporaryDir m_dir;
    fs::path m_record;
};

TEST_F(UiShell, UrlPolicyLetsOnlyWebAndMailAddressesThrough)
{
    struct Case { std::u16string url; std::u16string handedOn; };
    const Case cases[] = {
        {u"https://example.org/a?b=c", u"https://example.org/a?b=c"},
        {u"HTTP://Example.org/x y", u"http://example.org/x%20y"},
        {u"  https://example.org/  ", u"https://example.org/"},
        {u"mailto:someone@example.org", u"mailto:someone@example.org"},
        {u"file:///etc/passwd", u""},
        {u"javascript:alert(1)", u""},
        {u"ftp://example.org/", u""},
        {u"/usr/bin/xterm", u""},
        {u"--help", u""},
        {u"http://", u""},
        {u"http:///no-host", u""},
        {u"mailto:", u""},
        {u"https://example.org/\nsecond", u""},
        {u"", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shell::AllowedUrl(c.url), c.handedOn) << std::string(c.url.begin(), c.url.end());
}

TEST_F(UiShell, OpenUrlHandsTheAddressOverAsOneArgument)
{
    EXPECT_EQ(shell::OpenUrl(u"https://example.org/a b;c'd\"e"), ERROR_SUCCESS);
    EXPECT_EQ(Opened(1), std::vector<std::string>{"https://example.org/a%20b;c'd%22e"});
    EXPECT_EQ(shell::OpenUrl(u"file:///etc/passwd"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(Opened(1).size(), 1u) << "a refused address starts nothing";
}

TEST_F(UiShell, OpenDocumentRefusesAnythingThatRuns)
{
    const auto rwx = fs::perms::owner_all;
    struct Case { fs::path path; DWORD result; };
    const Case cases[] = {
        {MakeFile("holiday 1.jpg", "\xFF\xD8\xFF\xE0"), ERROR_SUCCESS},
        {fs::path(m_dir.path().toStdString()), ERROR_SUCCESS},
        {MakeFile("tool.jpg", "\xFF\xD8\xFF\xE0", rwx), ERROR_ACCESS_DENIED},
        {MakeFile("run.sh", "#!/bin/sh\necho hi\n"), ERROR_ACCESS_DENIED},
        {MakeFile("launcher.desktop", "[Desktop Entry]\nType=Application\nExec=xterm\n"), ERROR_ACCESS_DENIED},
        {MakeFile("program", std::string("\x7F" "ELF\x02\x01\x01", 7) + std::string(64, '\0')), ERROR_ACCESS_DENIED},
        {fs::path("relative.jpg"), ERROR_ACCESS_DENIED},
        {Path("missing.jpg"), ERROR_FILE_NOT_FOUND},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        EXPECT_EQ(shell::OpenDocument(c.path), c.result) << c.path;
        if (c.result == ERROR_SUCCESS)
            expected.push_back(c.path.string());
    }
    // The openers run side by side; the order of their records is theirs.
    std::vector<std::string> opened = Opened(expected.size());
    std::sort(opened.begin(), opened.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(opened, expected);
}

TEST_F(UiShell, MissingOpenerIsReportedNotHidden)
{
    shell::SetOpener(Path("no-such-opener"));
    EXPECT_EQ(shell::OpenUrl(u"https://example.org/"), ERROR_FILE_NOT_FOUND);
}

TEST_F(UiShell, KnownFoldersFollowTheXdgSettings)
{
    const fs::path home = Path("home");
    const fs::path config = Path("config");
    fs::create_directories(config);
    std::ofstream(config / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    ::setenv("XDG_DATA_HOME", Path("data").c_str(), 1);

    struct Case { int csidl; fs::path path; };
    const Case cases[] = {
        {shell::CSIDL_MYPICTURES, home / "Bilder"},
        {shell::CSIDL_PERSONAL, home / "Dokumente"},
        {shell::CSIDL_PROFILE, home},
        {shell::CSIDL_APPDATA, config},
        {shell::CSIDL_LOCAL_APPDATA, Path("data")},
        {0x7777, fs::path()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shell::SpecialFolderPath(c.csidl), c.path) << c.csidl;

    ::setenv("HOME", oldHome.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_DATA_HOME");
}

// Records the tray callbacks its owner window receives.
class TrayOwner : public Wnd {
public:
    std::vector<std::pair<WPARAM, LPARAM>> calls;

protected:
    LRESULT WindowProc(Msg& msg) override
    {
        if (msg.message == kTrayCallback)
            calls.emplace_back(msg.wParam, msg.lParam);
        return Wnd::WindowProc(msg);
    }

public:
    static constexpr UINT kTrayCallback = WM_USER + 505;
};

TEST_F(UiShell, TrayActivationsReachTheOwnerAsMouseMessages)
{
    TrayOwner owner;
    ASSERT_TRUE(owner.Create(u"", 0, RECT{0, 0, 10, 10}, nullptr, 0));
    TrayIcon tray(owner, 1001, TrayOwner::kTrayCallback);

    struct Case { QSystemTrayIcon::ActivationReason reason; LPARAM message; };
    const Case cases[] = {
        {QSystemTrayIcon::Trigger, 513},
        {QSystemTrayIcon::DoubleClick, 515},
        {QSystemTrayIcon::Context, 516},
        {QSystemTrayIcon::MiddleClick, WM_MBUTTONDOWN},
        {QSystemTrayIcon::Unknown, 0},
    };
    std::vector<std::pair<WPARAM, LPARAM>> expected;
    for (const Case& c : cases) {
        emit tray.Icon().activated(c.reason);
        if (c.message != 0)
            expected.emplace_back(1001, c.message);
    }
    ASSERT_TRUE(test::WaitFor([&] { return owner.calls.size() >= expected.size(); }));
    test::Drain();
    EXPECT_EQ(owner.calls, expected);

    owner.DestroyWindow();
    emit tray.Icon().activated(QSystemTrayIcon::Trigger); // the owner is gone: nothing to deliver to
    test::Drain();
}

} // namespace
} // namespace ui
