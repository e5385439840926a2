#include "core/shell/FileTypes.h"

#include "platform/text/Utf.h"

#include <QMimeDatabase>

bool IsRegisteredFileExtension(std::u16string_view extension)
{
    if (extension.empty())
        return false;
    const QString name = QStringLiteral("x.") + text::ToQString(extension);
    // The database is safe to share between threads.
    return !QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).isDefault();
}
