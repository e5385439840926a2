#include "core/shell/FolderPicker.h"

#include "core/shell/ShellFolder.h"
#include "platform/text/Utf.h"
#include "platform/ui/dlg/CommonDialogs.h"

#include <optional>

namespace fs = std::filesystem;

namespace {

// The chosen folder, or nothing when cancelled.
std::optional<fs::path> RunPicker(ui::Wnd* owner, const fs::path& start, std::u16string_view title,
                                  bool allowNewFolder)
{
    std::u16string folder = text::ToUtf16(start.string());
    if (!ui::BrowseForFolder(owner, folder, title, allowNewFolder))
        return std::nullopt;
    return fs::path(text::ToUtf8(folder));
}

} // namespace

bool BrowseForFolder(ui::Wnd* owner, fs::path& folder, std::u16string_view title, bool allowNewFolder)
{
    const auto chosen = RunPicker(owner, folder, title, allowNewFolder);
    if (!chosen)
        return false;
    folder = *chosen;
    return true;
}

PidlPtr BrowseForFolderFromPidl(ui::Wnd* owner, const BYTE* start, std::u16string_view title, bool allowNewFolder)
{
    const auto chosen = RunPicker(owner, PidlToPath(start).value_or(fs::path()), title, allowNewFolder);
    return chosen ? PathToPidl(*chosen) : nullptr;
}
