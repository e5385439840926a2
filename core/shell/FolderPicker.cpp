#include "core/shell/FolderPicker.h"

#include "platform/text/Utf.h"

#include <QFileDialog>

namespace fs = std::filesystem;

fs::path NearestExistingFolder(const fs::path& folder)
{
    if (folder.empty())
        return {};
    std::error_code error;
    fs::path at = fs::absolute(folder, error).lexically_normal();
    while (!fs::is_directory(at, error) && at.has_relative_path())
        at = at.parent_path();
    return at;
}

bool BrowseForFolder(ui::Wnd* owner, fs::path& folder, std::u16string_view title, bool allowNewFolder)
{
    QFileDialog dialog(owner != nullptr ? owner->Widget() : nullptr, text::ToQString(title));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setOption(QFileDialog::ReadOnly, !allowNewFolder); // read-only hides "new folder"
    const fs::path start = NearestExistingFolder(folder);
    if (!start.empty())
        dialog.setDirectory(QString::fromStdString(start.string()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    folder = fs::path(dialog.selectedFiles().front().toStdString());
    return true;
}
