#include "platform/ui/testkit/UiTest.h"

#include "platform/ui/wnd/ThreadCheck.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFont>
#include <QPalette>
#include <QEventLoop>
#include <QTimer>

#include <memory>

namespace ui::test {
namespace {

// The application object outlives every test and goes before the program ends,
// so nothing of Qt is left to static destruction.
class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {}
    void TearDown() override { m_app.reset(); }

    void Make()
    {
        static int argc = 1;
        static char name[] = "korvane-ui-test";
        static char* argv[] = {name, nullptr};
        // A test program may have chosen an offscreen screen layout of its own.
        if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_FONT_DPI", "96");
        m_app = std::make_unique<QApplication>(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        QApplication::setPalette(FixedPalette());
    }

private:
    static QPalette FixedPalette()
    {
        QPalette p(QColor(0xF0, 0xF0, 0xF0), QColor(0xFF, 0xFF, 0xFF));
        p.setColor(QPalette::WindowText, Qt::black);
        p.setColor(QPalette::Text, Qt::black);
        p.setColor(QPalette::Highlight, QColor(0x00, 0x78, 0xD7));
        p.setColor(QPalette::HighlightedText, Qt::white);
        return p;
    }

    std::unique_ptr<QApplication> m_app;
};

} // namespace

void UiTest::SetUpTestSuite()
{
    if (QApplication::instance() != nullptr)
        return;
    auto* env = new ApplicationEnvironment; // gtest owns it
    ::testing::AddGlobalTestEnvironment(env);
    env->Make();
    SetThreadCheckHandler([](const char* call) { ADD_FAILURE() << call << " was called off the UI thread"; });
}

void UiTest::TearDown() { Drain(); }

bool WaitFor(const std::function<bool()>& pred, std::chrono::milliseconds limit)
{
    QDeadlineTimer deadline(limit.count());
    while (!pred()) {
        if (deadline.hasExpired())
            return false;
        // A real loop that blocks between events, so idle processing runs as in the program.
        QEventLoop loop;
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

void Drain()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace ui::test
