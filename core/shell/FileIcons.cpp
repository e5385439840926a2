#include "core/shell/FileIcons.h"

#include "core/shell/IniValue.h"
#include "platform/ui/shell/SystemImageList.h"

#include <QImageReader>
#include <QMimeDatabase>

namespace fs = std::filesystem;

namespace {

QImage IconFileImage(const fs::path& file, int index)
{
    QImageReader reader(QString::fromStdString(file.string()), "ico");
    if (index >= reader.imageCount() || !reader.jumpToImage(index))
        return {};
    return reader.read();
}

// Icon= names a theme icon, or an image file by its absolute path. Only a
// regular file is read: a device or a pipe named there would never end.
QImage LinkEntryImage(const fs::path& file, int index, int size)
{
    const auto name = IniValue(file, "Desktop Entry", "Icon");
    if (index != 0 || !name || name->empty())
        return {};
    const fs::path path(*name);
    std::error_code error;
    if (path.is_absolute())
        return fs::is_regular_file(path, error) ? QImageReader(QString::fromStdString(*name)).read() : QImage();
    if (path.has_parent_path())
        return {};
    const QIcon icon = QIcon::fromTheme(QString::fromStdString(*name));
    return icon.isNull() ? QImage() : icon.pixmap(QSize(size, size), 1.0).toImage();
}

// The file's own picture for the icon, in whatever size it comes.
QImage OwnIconImage(const fs::path& file, int index, int size)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QString::fromStdString(file.string()));
    if (type.inherits(QStringLiteral("image/vnd.microsoft.icon")))
        return IconFileImage(file, index);
    if (type.inherits(QStringLiteral("application/x-desktop")))
        return LinkEntryImage(file, index, size);
    return {};
}

} // namespace

int GetGenericFileIconIndex()
{
    return ui::shell::GenericIconIndex(false);
}

int GetGenericFolderIconIndex()
{
    return ui::shell::GenericIconIndex(true);
}

const ui::ImageList* GetSystemImageList(bool small) { return &ui::shell::SystemImageList(small); }

ui::Icon ExtractFileIcon(const fs::path& file, int index, bool large)
{
    const int size = large ? ui::shell::kLargeIconSize : ui::shell::kSmallIconSize;
    const QImage image = index < 0 ? QImage() : OwnIconImage(file, index, size);
    ui::Icon icon;
    if (!image.isNull())
        icon.AddImage(ui::shell::SquareIconImage(image, size));
    return icon;
}
