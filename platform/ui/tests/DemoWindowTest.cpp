// A small window built only from the layer, the way the program's frames are:
// menu and accelerators from resources, a toolbar, a dialog from a template
// with data exchange, and a worker that reports progress with posted payloads.

#include "platform/ui/app/Application.h"
#include "platform/ui/bars/ToolBar.h"
#include "platform/ui/cmd/CmdUI.h"
#include "platform/ui/cmd/FrameWnd.h"
#include "platform/ui/dlg/DataExchange.h"
#include "platform/ui/dlg/Dialog.h"
#include "platform/ui/dlg/WindowClasses.h"
#include "platform/ui/msgids.h"
#include "platform/ui/res/Res.h"
#include "platform/ui/testkit/UiTest.h"
#include "platform/ui/wnd/Styles.h"
#include "resources/uitest/ResourceIds.h"

#include <QApplication>
#include <QCheckBox>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>

#include <filesystem>
#include <thread>

namespace ui {
namespace {

using namespace resources::uitest;

constexpr UINT WM_PROGRESS = WM_USER + 100;
constexpr UINT ID_OPEN = 100;
constexpr UINT ID_SAVE = 101;

struct Progress {
    int done = 0;
    std::u16string file;
};

class OptionsDialog : public Dialog {
public:
    OptionsDialog(Wnd* owner, int keep) : Dialog(IDD_EVERY_CONTROL, owner), keep(keep) {}
    int keep;
    void DoDataExchange(DataExchange& dx) override { DDX_Check(dx, IDC_KEEP, keep); }
};

class DemoFrame : public FrameWnd {
public:
    std::vector<Progress> reports;
    int keep = 0;
    bool working = false;

protected:
    LRESULT OnProgress(Msg& msg)
    {
        if (auto p = msg.Take<ValuePayload<Progress>>())
            reports.push_back(p->value);
        return 0;
    }
    void OnOpen()
    {
        OptionsDialog dlg(this, keep);
        if (dlg.DoModal() == IDOK)
            keep = dlg.keep;
    }
    void OnSave()
    {
        working = true;
        std::thread([h = GetSafeHwnd()] {
            for (int i = 1; i <= 100; ++i)
                ui::PostMessage(h, WM_PROGRESS, 0, 0, MakePayload(Progress{i, u"picture" + std::u16string(1, u'0' + i % 10)}));
        }).detach();
    }
    void OnUpdateSave(CmdUI* ui) { ui->Enable(!working); }
    UI_DECLARE_MESSAGE_MAP()
};

UI_BEGIN_MESSAGE_MAP(DemoFrame, FrameWnd)
    UI_ON_MESSAGE(WM_PROGRESS, OnProgress)
    UI_ON_COMMAND(ID_OPEN, OnOpen)
    UI_ON_COMMAND(ID_SAVE, OnSave)
    UI_ON_UPDATE_COMMAND_UI(ID_SAVE, OnUpdateSave)
UI_END_MESSAGE_MAP()

class UiDemo : public test::UiTest {};

TEST_F(UiDemo, FrameMenuToolbarDialogAndWorkerWorkTogether)
{
    int argc = 1;
    char name[] = "demo";
    char* argv[] = {name, nullptr};
    Application app(argc, argv);
    ASSERT_TRUE(Res::LoadLanguageModule(UI_TEST_MODULES, u"uitest", u""));
    RegisterWindowClass(u"TestSwatch", [](QWidget* p, const DialogItemTemplate&) { return new QWidget(p); });

    DemoFrame frame;
    ASSERT_TRUE(frame.LoadFrame(400, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 640, 480}, u"Demo"));
    app.SetMainWindow(&frame);
    auto* main = static_cast<QMainWindow*>(frame.Widget());
    ASSERT_EQ(main->menuBar()->actions().size(), 1);
    ToolBar tools(frame);
    ASSERT_TRUE(tools.LoadToolBar(400));
    QToolBar* bar = tools.Bar();

    // The menu opens the dialog; the script ticks the box and presses OK.
    PostToUi([] {
        auto* dlg = static_cast<Dialog*>(Wnd::FromWidget(QApplication::activeModalWidget()));
        ASSERT_NE(dlg, nullptr);
        static_cast<QCheckBox*>(dlg->GetDlgItem(IDC_KEEP)->Widget())->click();
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    frame.GetMenu()->GetSubMenu(0)->Native().actions()[0]->trigger();
    EXPECT_EQ(frame.keep, 1);

    // The toolbar starts the worker; its button greys out in idle while it runs.
    QAction* save = bar->actions()[2];
    ASSERT_TRUE(test::WaitFor([&] { return save->isEnabled(); }));
    save->trigger();
    ASSERT_TRUE(test::WaitFor([&] { return frame.reports.size() == 100 && !save->isEnabled(); }));
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(frame.reports[i].done, i + 1);
    EXPECT_EQ(frame.reports.back().file, u"picture0");

    // Closing the main window ends the program's loop.
    PostToUi([&] { frame.Widget()->close(); });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_FALSE(IsWindow(frame.GetSafeHwnd()));
    Res::Reset();
}

} // namespace
} // namespace ui
