#include "core/shell/FileTypes.h"

#include "platform/text/Utf.h"

#include <QMimeDatabase>

namespace {

// By name alone; the database is safe to share between threads.
QMimeType TypeOfName(const QString& name)
{
    return QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
}

} // namespace

bool IsRegisteredFileExtension(std::u16string_view extension)
{
    if (extension.empty())
        return false;
    return !TypeOfName(QStringLiteral("x.") + text::ToQString(extension)).isDefault();
}

std::u16string GetFileTypeName(std::u16string_view fileName)
{
    return text::FromQString(TypeOfName(text::ToQString(fileName)).comment());
}
