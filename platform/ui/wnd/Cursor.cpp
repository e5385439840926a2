#include "platform/ui/wnd/Cursor.h"

#include "platform/ui/wnd/InputRouter.h"
#include "platform/ui/wnd/Wnd.h"

#include <QPointer>
#include <QWidget>

namespace ui {
namespace {

QPointer<QWidget> g_target;

QWidget* CurrentTarget()
{
    if (g_target)
        return g_target.data();
    const Wnd* capture = Wnd::FromHandle(detail::CaptureWindow());
    return capture ? capture->Widget() : nullptr;
}

} // namespace

Cursor LoadCursor(int idc)
{
    switch (idc) {
    case IDC_IBEAM: return {Qt::IBeamCursor};
    case IDC_WAIT: return {Qt::WaitCursor};
    case IDC_CROSS: return {Qt::CrossCursor};
    case IDC_SIZENWSE: return {Qt::SizeFDiagCursor};
    case IDC_SIZENESW: return {Qt::SizeBDiagCursor};
    case IDC_SIZEWE: return {Qt::SizeHorCursor};
    case IDC_SIZENS: return {Qt::SizeVerCursor};
    case IDC_SIZEALL: return {Qt::SizeAllCursor};
    case IDC_NO: return {Qt::ForbiddenCursor};
    case IDC_HAND: return {Qt::PointingHandCursor};
    case IDC_APPSTARTING: return {Qt::BusyCursor};
    default: return {Qt::ArrowCursor};
    }
}

Cursor SetCursor(Cursor cursor)
{
    QWidget* target = CurrentTarget();
    if (target == nullptr)
        return cursor;
    const Cursor previous{target->cursor().shape()};
    target->setCursor(cursor.shape);
    return previous;
}

void detail::SetCursorTarget(QWidget* w) { g_target = w; }

} // namespace ui
