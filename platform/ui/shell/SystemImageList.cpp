#include "platform/ui/shell/SystemImageList.h"

#include "platform/ui/shell/IconRegistry.h"

#include <QCoreApplication>
#include <QFileIconProvider>
#include <QIcon>
#include <QPainter>
#include <QThread>

namespace ui::shell {

namespace {

struct SystemIcons {
    ImageList small{kSmallIconSize, kSmallIconSize};
    ImageList large{kLargeIconSize, kLargeIconSize};
};

// Touched by the window thread only.
SystemIcons& Icons()
{
    static SystemIcons icons;
    return icons;
}

bool OnWindowThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application != nullptr && QThread::currentThread() == application->thread();
}

QIcon SourceIcon(const IconSource& source)
{
    QIcon icon = QIcon::fromTheme(source.iconName);
    if (icon.isNull())
        icon = QIcon::fromTheme(source.genericIconName);
    if (icon.isNull())
        icon = QFileIconProvider().icon(source.folder ? QFileIconProvider::Folder : QFileIconProvider::File);
    return icon;
}

// The icon drawn at size x size; transparent for a null icon.
QImage IconImage(const QIcon& icon, int size)
{
    return SquareIconImage(icon.isNull() ? QImage() : icon.pixmap(QSize(size, size), 1.0).toImage(), size);
}

// Draws the icons of the indexes handed out since the last time, in order, so
// that an image's place in the lists is its index. Both images always have
// the lists' sizes, so both lists grow together.
void DrawNewIcons()
{
    SystemIcons& icons = Icons();
    const IconRegistry& registry = IconRegistry::Instance();
    for (int index = icons.small.GetImageCount(); index < registry.Count(); ++index) {
        const QIcon icon = SourceIcon(*registry.Source(index));
        icons.small.Add(IconImage(icon, kSmallIconSize));
        icons.large.Add(IconImage(icon, kLargeIconSize));
    }
}

// The window thread's lists hold what it asked for at once; another thread's
// index is drawn when the window thread next wants the lists.
int Drawn(int index)
{
    if (OnWindowThread())
        DrawNewIcons();
    return index;
}

} // namespace

const ImageList& SystemImageList(bool small)
{
    DrawNewIcons();
    return small ? Icons().small : Icons().large;
}

int IconIndexForName(std::u16string_view name)
{
    return Drawn(IconRegistry::Instance().IndexForName(name));
}

int IconIndexForFile(const std::filesystem::path& path)
{
    return Drawn(IconRegistry::Instance().IndexForFile(path));
}

int GenericIconIndex(bool folder)
{
    IconRegistry& registry = IconRegistry::Instance();
    return Drawn(folder ? registry.GenericFolderIndex() : registry.GenericFileIndex());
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
