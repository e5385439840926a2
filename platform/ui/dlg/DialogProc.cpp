#include "platform/ui/dlg/DialogProc.h"

#include "platform/ui/dlg/Dialog.h"
#include "platform/ui/msgids.h"
#include "platform/ui/res/Res.h"

namespace ui {
namespace {

class ProcDialog : public Dialog {
public:
    ProcDialog(UINT templateId, Wnd* owner, DLGPROC proc, LPARAM param)
        : Dialog(templateId, owner), m_proc(proc), m_param(param)
    {
        UseSystemFont();
    }

protected:
    LRESULT WindowProc(Msg& msg) override
    {
        const LPARAM lParam = msg.message == WM_INITDIALOG ? m_param : msg.lParam;
        if (const INT_PTR handled = m_proc(GetSafeHwnd(), msg.message, msg.wParam, lParam))
            return handled;
        return Dialog::WindowProc(msg);
    }
    void OnOK() override {}
    void OnCancel() override {}

private:
    DLGPROC m_proc;
    LPARAM m_param;
};

} // namespace

INT_PTR DialogBoxWithShellFont(std::shared_ptr<ResourceModule> module, UINT templateId, Wnd* owner, DLGPROC proc,
                               LPARAM param)
{
    if (proc == nullptr)
        return -1;
    std::optional<ResourceScope> scope;
    if (module)
        scope.emplace(std::move(module));
    ProcDialog dialog(templateId, owner, proc, param);
    return dialog.DoModal();
}

BOOL EndDialog(Hwnd dialog, INT_PTR result)
{
    auto* d = dynamic_cast<Dialog*>(Wnd::FromHandle(dialog));
    if (d == nullptr)
        return FALSE;
    d->EndDialog(static_cast<int>(result));
    return TRUE;
}

} // namespace ui
