#include "platform/ui/dlg/DialogCodes.h"

#include "platform/ui/msgids.h"
#include "platform/ui/wnd/Styles.h"
#include "platform/ui/wnd/Wnd.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace ui {
namespace {

LRESULT StandardCode(const Wnd& control, WPARAM key)
{
    const QWidget* w = control.Widget();
    if (const auto* push = qobject_cast<const QPushButton*>(w))
        return DLGC_BUTTON | (push->isDefault() ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    if (qobject_cast<const QRadioButton*>(w))
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    if (qobject_cast<const QAbstractButton*>(w))
        return DLGC_BUTTON;
    if (qobject_cast<const QLabel*>(w))
        return DLGC_STATIC;
    const LRESULT editing = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (qobject_cast<const QPlainTextEdit*>(w))
        return editing | (key == VK_RETURN && (control.GetStyle() & ES_WANTRETURN) ? DLGC_WANTMESSAGE : 0);
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w))
        return editing;
    return DLGC_WANTARROWS;
}

} // namespace

LRESULT QueryDialogCode(Wnd& control, const Msg& key)
{
    Msg query;
    query.hwnd = control.GetSafeHwnd();
    query.message = WM_GETDLGCODE;
    query.wParam = key.wParam;
    query.lParam = reinterpret_cast<LPARAM>(&key);
    bool standard = false;
    const LRESULT own = control.Dispatch(query, &standard);
    return standard ? own | StandardCode(control, key.wParam) : own;
}

bool ControlWantsKey(Wnd& control, const Msg& key)
{
    const LRESULT code = QueryDialogCode(control, key);
    if (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE))
        return true;
    return key.wParam == VK_TAB && (code & DLGC_WANTTAB);
}

} // namespace ui
