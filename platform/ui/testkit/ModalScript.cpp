#include "platform/ui/testkit/ModalScript.h"

#include "platform/ui/dlg/Dialog.h"
#include "platform/ui/msgids.h"
#include "platform/ui/wnd/MessageQueue.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace ui::test {

INT_PTR RunModal(Dialog& dialog, std::function<void(Dialog&)> script, std::chrono::milliseconds limit)
{
    // Queued now, run by the dialog's own loop once the dialog is built.
    PostToUi([&dialog, script = std::move(script), limit] {
        if (!dialog.GetSafeHwnd())
            return;
        script(dialog);
        const Hwnd h = dialog.GetSafeHwnd();
        QTimer::singleShot(limit, [h] {
            if (auto* d = dynamic_cast<Dialog*>(Wnd::FromHandle(h)); d != nullptr && d->Widget()->isVisible()) {
                ADD_FAILURE() << "the dialog was still open after its script";
                d->EndDialog(IDABORT);
            }
        });
    });
    return dialog.DoModal();
}

bool Click(Wnd& parent, int id)
{
    Wnd* item = parent.GetDlgItem(id);
    auto* button = item ? qobject_cast<QAbstractButton*>(item->Widget()) : nullptr;
    if (button == nullptr)
        return false;
    button->click();
    return true;
}

Dialog* ActiveModal()
{
    return dynamic_cast<Dialog*>(Wnd::FromWidget(QApplication::activeModalWidget()));
}

} // namespace ui::test
