#include "core/windows/DialogFont.h"

#include "platform/ui/res/Res.h"

#include <QApplication>
#include <QFont>

namespace {

// The face name the drawing layer maps to the system's dialog font.
constexpr char16_t kSystemDialogFace[] = u"MS Shell Dlg";
constexpr int kClassicPointSize = 8;

} // namespace

void UseSystemDialogFont(ui::DialogTemplate& dialog)
{
    dialog.fontFace = kSystemDialogFace;
    if (dialog.pointSize <= 0 || dialog.pointSize == kClassicPointSize) {
        const int systemSize = QApplication::font().pointSize();
        dialog.pointSize = systemSize > 0 ? systemSize : kClassicPointSize;
    }
}

std::optional<ui::DialogTemplate> LoadDialogTemplateWithShellFont(UINT id)
{
    std::optional<ui::DialogTemplate> dialog = ui::Res::Dialog(id);
    if (dialog)
        UseSystemDialogFont(*dialog);
    return dialog;
}
