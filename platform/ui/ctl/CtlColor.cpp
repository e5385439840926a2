#include "platform/ui/ctl/CtlColor.h"

#include "platform/ui/gfx/DC.h"
#include "platform/ui/gfx/Geometry.h"
#include "platform/ui/gfx/SystemColors.h"
#include "platform/ui/wnd/Wnd.h"

#include <QPalette>
#include <QWidget>

namespace ui {
namespace {

// Edits and lists sit on the window colour; everything else on the dialog face.
bool OnWindowColour(UINT ctlType) { return ctlType == CTLCOLOR_EDIT || ctlType == CTLCOLOR_LISTBOX; }

const Brush* Ask(Wnd& target, UINT message, DC& dc, Wnd& control)
{
    const LRESULT answer =
        target.SendMessage(message, reinterpret_cast<WPARAM>(&dc), control.GetSafeHwnd().ToLParam());
    return reinterpret_cast<const Brush*>(answer);
}

} // namespace

Brush NegotiateCtlColor(DC& dc, Wnd& control, UINT ctlType)
{
    const bool window = OnWindowColour(ctlType);
    dc.SetTextColor(GetSysColor(window ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
    dc.SetBkColor(GetSysColor(window ? COLOR_WINDOW : COLOR_BTNFACE));
    const UINT message = WM_CTLCOLORMSGBOX + ctlType;
    if (const Brush* own = Ask(control, WM_REFLECT_BASE + message, dc, control))
        return *own;
    if (Wnd* parent = control.GetParent())
        if (const Brush* chosen = Ask(*parent, message, dc, control))
            return *chosen;
    return GetSysColorBrush(window ? COLOR_WINDOW : COLOR_BTNFACE);
}

void ApplyCtlColor(Wnd& control, UINT ctlType)
{
    QWidget* widget = control.Widget();
    if (widget == nullptr)
        return;
    const auto dc = DC::Measuring();
    const Brush brush = NegotiateCtlColor(*dc, control, ctlType);
    QPalette palette = widget->palette();
    const QColor text = ToQColor(dc->GetTextColor());
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(role, text);
    // The hollow brush means "show what is behind me": the widget then fills nothing.
    if (!brush.IsNull())
        for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button})
            palette.setColor(role, ToQColor(brush.Color()));
    widget->setPalette(palette);
    widget->setAutoFillBackground(!brush.IsNull());
}

DC* CtlColorDC(WPARAM wParam) { return reinterpret_cast<DC*>(wParam); }

Wnd* CtlColorControl(LPARAM lParam) { return Wnd::FromHandle(Hwnd::FromParam(static_cast<std::uintptr_t>(lParam))); }

LRESULT CtlColorAnswer(const Brush& brush) { return reinterpret_cast<LRESULT>(&brush); }

} // namespace ui
