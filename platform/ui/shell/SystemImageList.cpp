#include "platform/ui/shell/SystemImageList.h"

#include "platform/text/Utf.h"

#include <QFileIconProvider>
#include <QHash>
#include <QIcon>
#include <QMimeDatabase>
#include <QPainter>

namespace ui::shell {

namespace {

struct SystemIcons {
    ImageList small{kSmallIconSize, kSmallIconSize};
    ImageList large{kLargeIconSize, kLargeIconSize};
    QHash<QString, int> indexByType;
};

SystemIcons& Icons()
{
    static SystemIcons icons;
    return icons;
}

QIcon TypeIcon(const QMimeType& type)
{
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    if (icon.isNull()) {
        const bool folder = type.inherits(QStringLiteral("inode/directory"));
        icon = QFileIconProvider().icon(folder ? QFileIconProvider::Folder : QFileIconProvider::File);
    }
    return icon;
}

// The icon drawn at size x size; transparent for a null icon.
QImage IconImage(const QIcon& icon, int size)
{
    return SquareIconImage(icon.isNull() ? QImage() : icon.pixmap(QSize(size, size), 1.0).toImage(), size);
}

} // namespace

const ImageList& SystemImageList(bool small) { return small ? Icons().small : Icons().large; }

int IconIndexForName(std::u16string_view name)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(text::ToQString(name), QMimeDatabase::MatchExtension);
    SystemIcons& icons = Icons();
    if (const auto known = icons.indexByType.constFind(type.name()); known != icons.indexByType.cend())
        return *known;
    // Both images always have the lists' sizes, so both lists grow together.
    const QIcon icon = TypeIcon(type);
    const int index = icons.small.Add(IconImage(icon, kSmallIconSize));
    icons.large.Add(IconImage(icon, kLargeIconSize));
    icons.indexByType.insert(type.name(), index);
    return index;
}

QImage SquareIconImage(const QImage& image, int size)
{
    QImage square(size, size, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    if (image.isNull())
        return square;
    const QImage fitted = image.width() > size || image.height() > size
                              ? image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                              : image;
    QPainter painter(&square);
    painter.drawImage((size - fitted.width()) / 2, (size - fitted.height()) / 2, fitted);
    return square;
}

} // namespace ui::shell
