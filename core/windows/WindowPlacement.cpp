#include "core/windows/WindowPlacement.h"

#include "platform/registry/Registry.h"
#include "platform/ui/wnd/Styles.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <optional>

namespace {

QRect WorkArea(const QWidget& widget)
{
    const QScreen* screen = widget.screen() != nullptr ? widget.screen() : QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

bool IsMinimisedCommand(UINT cmd) { return cmd == ui::SW_SHOWMINIMIZED || cmd == ui::SW_MINIMIZE; }

std::optional<WINDOWPLACEMENT> ReadPlacement(std::u16string_view subKey, std::u16string_view valueName)
{
    return ui::LoadPlacement(HKEY_CURRENT_USER, subKey, valueName);
}

int RestoredCommand(const WINDOWPLACEMENT& placement)
{
    if (!IsMinimisedCommand(placement.showCmd))
        return static_cast<int>(placement.showCmd);
    return placement.flags & WPF_RESTORETOMAXIMIZED ? ui::SW_SHOWMAXIMIZED : ui::SW_SHOWNORMAL;
}

// Prepared maximised over the work area, but not shown.
void PrepareMaximisedHidden(QWidget& widget)
{
    const QRect work = WorkArea(widget);
    widget.setGeometry(work.left() + 1, work.top() + 1, work.width(), work.height());
    widget.setWindowState(Qt::WindowMaximized);
}

} // namespace

void SaveWindowPlacement(std::u16string_view subKey, std::u16string_view valueName, const ui::Wnd& window)
{
    WINDOWPLACEMENT placement;
    if (ui::GetWindowPlacement(window, &placement))
        ui::StorePlacement(HKEY_CURRENT_USER, subKey, valueName, placement);
}

int RestoreWindowPlacement(std::u16string_view subKey, std::u16string_view valueName, ui::Wnd& window, int showCmd)
{
    const std::optional<WINDOWPLACEMENT> stored = ReadPlacement(subKey, valueName);
    if (!stored) {
        window.ShowWindow(showCmd);
        return showCmd;
    }
    const int restored = RestoredCommand(*stored);
    WINDOWPLACEMENT applied = *stored;
    applied.showCmd = static_cast<UINT>(showCmd == SW_SHOWDEFAULT ? restored : showCmd);
    ui::SetWindowPlacement(window, applied);
    if (showCmd == ui::SW_HIDE && restored == ui::SW_SHOWMAXIMIZED && window.Widget() != nullptr)
        PrepareMaximisedHidden(*window.Widget());
    return restored;
}

int RestoreModeWindowPlacement(std::u16string_view subKey, ui::Wnd& window, int showCmd)
{
    const std::optional<WINDOWPLACEMENT> stored = ReadPlacement(subKey, kModeWindowPlacementValue);
    if (!stored) {
        window.ShowWindow(showCmd);
        return showCmd;
    }
    WINDOWPLACEMENT applied = *stored;
    if (showCmd == ui::SW_HIDE)
        applied.showCmd = ui::SW_HIDE;
    else if (IsMinimisedCommand(stored->showCmd))
        applied.showCmd = ui::SW_SHOWNORMAL;
    ui::SetWindowPlacement(window, applied);
    return static_cast<int>(stored->showCmd);
}
