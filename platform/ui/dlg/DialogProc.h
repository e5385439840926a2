#pragma once
// Dialogs driven by a plain dialog procedure instead of a class: the
// procedure sees every message first (WM_INITDIALOG with the caller's
// parameter) and returns TRUE for what it handled. As with such dialogs, OK
// and Cancel end nothing by themselves; the procedure calls EndDialog.

#include "platform/ui/res/ResourceModule.h"
#include "platform/ui/wnd/Hwnd.h"

#include <memory>

namespace ui {

class Wnd;

using DLGPROC = INT_PTR (*)(Hwnd dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs template templateId of `module` (null: the usual lookup) modally with
// the system's dialog font; the EndDialog result, or -1 when the template is
// missing or cannot be built.
INT_PTR DialogBoxWithShellFont(std::shared_ptr<ResourceModule> module, UINT templateId, Wnd* owner, DLGPROC proc,
                               LPARAM param);
// Ends the dialog of a procedure; FALSE when the handle names no dialog.
BOOL EndDialog(Hwnd dialog, INT_PTR result);

} // namespace ui
