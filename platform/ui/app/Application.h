#pragma once
// The program's application object: start-up and shut-down hooks, idle
// processing between messages, and the main window whose end ends the program.

#include "platform/ui/cmd/CmdTarget.h"
#include "platform/ui/wnd/Hwnd.h"

#include <memory>

class QApplication;

namespace ui {

class Wnd;

class Application : public CmdTarget {
public:
    // Makes the QApplication unless one exists (tests keep one for the whole run).
    Application(int& argc, char** argv);
    ~Application() override;

    static Application* Instance();

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return m_exitCode; }
    // Called while the queue is empty with a count that grows until the handler
    // returns FALSE; input or a posted message starts the count at 0 again.
    // The base pass at count 0 refreshes the command state of every frame's bars.
    virtual BOOL OnIdle(LONG count);

    // InitInstance, the message loop, ExitInstance; the loop ends when the main window is destroyed.
    int Run();

    void SetMainWindow(Wnd* wnd);
    Wnd* MainWindow() const;

private:
    void OnAboutToBlock();
    void RunIdle();
    void RestartIdle();

    std::unique_ptr<QApplication> m_ownedApp;
    Hwnd m_mainWindow;
    LONG m_idleCount = 0;
    bool m_idleWanted = true;
    bool m_idleScheduled = false;
    int m_exitCode = 0;
};

// The main window of the application object, or null.
Wnd* GetMainWnd();

} // namespace ui
