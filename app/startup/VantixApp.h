#pragma once
// The main program's application object: start-up in the program's order as
// far as its pieces exist, the hidden main window, the hand-over of later
// starts' command lines, and shut-down.
//
// No frame window exists yet: a command line that asks for a Manage, View or
// Photos window is answered with a note on standard error, and the program
// keeps running on its hidden main window until "/kill" ends it.

#include "app/startup/SingleInstance.h"
#include "app/startup/TrayWnd.h"
#include "core/settings/RegSettings.h"
#include "platform/ui/app/Application.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class VantixApp : public ui::Application {
public:
    VantixApp(int& argc, char** argv);
    ~VantixApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;

    // 1 when a window was opened or activated, or the line asked for none.
    int ProcessCommandLine(const std::vector<std::u16string>& args);
    // One text a later start forwarded; 1 when it was run.
    int DispatchForwardedCommand(std::u16string_view text);

private:
    bool LoadLanguageModule();
    void ApplyVisualStyle();
    bool CreateMainWindow();
    void RunForwardedDuringStartup();

    std::vector<std::u16string> m_args;
    SingleInstance m_instance;
    std::unique_ptr<RegSettings> m_settings;
    TrayWnd m_tray;
    WORD m_language = 0;
    bool m_threadsStarted = false;
};

} // namespace app
