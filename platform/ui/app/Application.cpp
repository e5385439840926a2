#include "platform/ui/app/Application.h"

#include "platform/ui/msgids.h"
#include "platform/ui/wnd/MessageQueue.h"
#include "platform/ui/wnd/Wnd.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QTimer>

namespace ui {
namespace {
Application* g_app = nullptr;
} // namespace

Application::Application(int& argc, char** argv)
{
    if (QApplication::instance() == nullptr)
        m_ownedApp = std::make_unique<QApplication>(argc, argv);
    // Frames come and go; the hidden main window decides when the program ends.
    QApplication::setQuitOnLastWindowClosed(false);
    g_app = this;
    SetActivityHook([this] { RestartIdle(); });
    Wnd::SetReleaseHook([this](Wnd&) {
        if (m_mainWindow && !IsWindow(m_mainWindow)) {
            m_mainWindow = Hwnd{};
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
    });
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, qApp,
                     [this] { OnAboutToBlock(); });
}

Application::~Application()
{
    QObject::disconnect(QAbstractEventDispatcher::instance(), nullptr, qApp, nullptr);
    SetActivityHook(nullptr);
    Wnd::SetReleaseHook(nullptr);
    g_app = nullptr;
}

Application* Application::Instance() { return g_app; }

BOOL Application::OnIdle(LONG count)
{
    if (count == 0) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (Wnd* wnd = Wnd::FromWidget(top); wnd != nullptr && wnd->Widget() == top)
                wnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    }
    return FALSE;
}

int Application::Run()
{
    if (!InitInstance())
        return ExitInstance();
    m_exitCode = QApplication::exec();
    return ExitInstance();
}

void Application::SetMainWindow(Wnd* wnd) { m_mainWindow = wnd ? wnd->GetSafeHwnd() : Hwnd{}; }

Wnd* Application::MainWindow() const { return Wnd::FromHandle(m_mainWindow); }

void Application::OnAboutToBlock()
{
    if (!m_idleWanted || m_idleScheduled)
        return;
    m_idleScheduled = true;
    QTimer::singleShot(0, qApp, [this] { RunIdle(); });
}

void Application::RunIdle()
{
    m_idleScheduled = false;
    if (!m_idleWanted)
        return;
    if (OnIdle(m_idleCount++)) {
        // More idle work: come back as soon as the queue is empty again.
        m_idleScheduled = true;
        QTimer::singleShot(0, qApp, [this] { RunIdle(); });
    } else {
        m_idleWanted = false;
    }
}

void Application::RestartIdle()
{
    m_idleCount = 0;
    m_idleWanted = true;
}

Wnd* GetMainWnd() { return g_app ? g_app->MainWindow() : nullptr; }

} // namespace ui
