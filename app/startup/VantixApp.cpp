#include "app/startup/VantixApp.h"

#include "app/controls/ColorSchemes.h"
#include "app/controls/VantixVisualStyle.h"
#include "app/options/COptions.h"
#include "app/startup/CommandLine.h"
#include "app/startup/ForwardedCommand.h"
#include "app/startup/ProductKeys.h"
#include "app/startup/RegText.h"
#include "core/locks/RefCountPtrLock.h"
#include "core/threads/ThreadLib.h"
#include "platform/text/Utf.h"
#include "platform/ui/msgids.h"
#include "platform/ui/res/Res.h"
#include "platform/ui/visual/VisualManager.h"
#include "platform/ui/wnd/MessageQueue.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>

namespace app {
namespace {

constexpr WORD kEnglish = 1033;

std::vector<std::u16string> Arguments(int argc, char** argv)
{
    std::vector<std::u16string> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(text::ToUtf16(argv[i]));
    return args;
}

// What a later start hands over: its whole command line, or nothing when an
// argument cannot travel in the text.
std::u16string ForwardedText(const std::vector<std::u16string>& args)
{
    const std::optional<std::u16string> line = JoinCommandLine(args);
    if (!line) {
        std::fputs("torvane: an argument holds a double quote and cannot be handed to the running program\n", stderr);
        return {};
    }
    return MakeCommandLineText(*line);
}

int NoFrameYet(const char* window)
{
    std::fprintf(stderr, "torvane: the command line asks for a %s window, which this version does not have yet; "
                         "the program runs in the background (end it with \"torvane /kill\")\n",
                 window);
    return 1;
}

} // namespace

VantixApp::VantixApp(int& argc, char** argv)
    : ui::Application(argc, argv), m_args(Arguments(argc, argv)), m_instance(kRegistryRoot),
      m_tray([this](const std::u16string& text) { DispatchForwardedCommand(text); })
{
}

VantixApp::~VantixApp() = default;

BOOL VantixApp::InitInstance()
{
    if (!LoadLanguageModule())
        return FALSE; // nothing can be said without the texts
    // The hand-over watch runs on a thread of the thread library.
    m_threadsStarted = ThreadLib::Initialize(31, m_language) != 0;
    if (!m_instance.Start(ForwardedText(m_args)))
        return FALSE;
    if (DecideStartMode(m_args) == StartMode::Kill)
        return FALSE; // no program ran that could be ended
    m_settings = std::make_unique<RegSettings>(HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_LOCAL_MACHINE,
                                               HKEY_CURRENT_USER, kRegistryRoot);
    ApplyVisualStyle();
    const int result = ProcessCommandLine(m_args);
    if (!CreateMainWindow())
        return FALSE;
    RunForwardedDuringStartup();
    return result;
}

int VantixApp::ExitInstance()
{
    m_instance.Shutdown();
    m_settings.reset();
    if (m_threadsStarted)
        ThreadLib::Shutdown();
    ui::Res::Reset();
    return ui::Application::ExitInstance();
}

bool VantixApp::LoadLanguageModule()
{
    // The language is chosen per installed program file.
    const QString program = QCoreApplication::applicationFilePath();
    const RegSettings languages(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Qel Systems\\ResourceLangID");
    const std::u16string chosen = ReadRegText(languages, text::FromQString(program).c_str());
    if (!ui::Res::LoadLanguageModule(QCoreApplication::applicationDirPath().toStdString(), kProgramName, chosen))
        return false;
    m_language = static_cast<WORD>(QString::fromStdU16String(ui::Res::Language()).toUShort());
    return true;
}

void VantixApp::ApplyVisualStyle()
{
    int scheme = controls::DefaultColorScheme;
    {
        COptions options(kRegistryRoot);
        const RefCountPtr<CGenericOptions> generic = options.GetGenericOptions();
        RefCountPtrLock<CGenericOptions> lock(generic);
        if (CGenericOptions* group = lock.Get())
            scheme = group->Int(CGenericOptions::ColorScheme);
    }
    controls::SetColorScheme(scheme);
    ui::VisualManager::Install(std::make_unique<controls::VantixVisualStyle>());
}

bool VantixApp::CreateMainWindow()
{
    if (!m_tray.CreateHidden())
        return false;
    SetMainWindow(&m_tray);
    m_instance.SetReceiver(m_tray.GetSafeHwnd());
    return true;
}

void VantixApp::RunForwardedDuringStartup()
{
    for (const std::u16string& text : m_instance.FinishStartup())
        DispatchForwardedCommand(text);
}

int VantixApp::ProcessCommandLine(const std::vector<std::u16string>& args)
{
    switch (DecideStartMode(args)) {
    case StartMode::TrayOnly:
        return 1;
    case StartMode::Kill:
        // No frame exists that would have to close first.
        if (ui::Wnd* main = MainWindow())
            ui::PostMessage(main->GetSafeHwnd(), ui::WM_CLOSE);
        return 0;
    case StartMode::ManageWindow:
        return NoFrameYet("Manage");
    case StartMode::Tokens:
        return NoFrameYet("Manage or View");
    case StartMode::ViewWindow:
        return NoFrameYet("View");
    case StartMode::PhotosWindow:
        return NoFrameYet("Photos");
    }
    return 0;
}

int VantixApp::DispatchForwardedCommand(std::u16string_view text)
{
    const std::optional<ForwardedCommand> command = ParseForwardedCommand(text);
    if (!command)
        return 0;
    if (QString::fromStdU16String(command->name).compare(u"cmd-line", Qt::CaseInsensitive) == 0) {
        ProcessCommandLine(SplitCommandLine(command->argument));
        return 1;
    }
    // "open" asks a View window to show files, "edit" does nothing: no View window exists yet.
    return 0;
}

} // namespace app
