#include "platform/ui/shell/IconRegistry.h"

#include "platform/text/Utf.h"

#include <QMimeDatabase>

namespace ui::shell {
namespace {

const QString kFolderType = QStringLiteral("inode/directory");
const QString kFileType = QStringLiteral("application/octet-stream");

} // namespace

IconRegistry& IconRegistry::Instance()
{
    static IconRegistry registry;
    return registry;
}

int IconRegistry::IndexForType(const QString& typeName)
{
    // The database answers from any thread; its answer is looked at before
    // the lock is taken, so that look-ups of the disk never hold it.
    const QMimeType type = QMimeDatabase().mimeTypeForName(typeName);
    IconSource source{type.iconName(), type.genericIconName(), type.inherits(kFolderType)};
    const std::lock_guard lock(m_mutex);
    if (const auto known = m_indexByType.constFind(typeName); known != m_indexByType.cend())
        return *known;
    const int index = static_cast<int>(m_sources.size());
    m_sources.push_back(std::move(source));
    m_indexByType.insert(typeName, index);
    return index;
}

int IconRegistry::IndexForName(std::u16string_view name)
{
    return IndexForType(QMimeDatabase().mimeTypeForFile(text::ToQString(name), QMimeDatabase::MatchExtension).name());
}

int IconRegistry::IndexForFile(const std::filesystem::path& path)
{
    return IndexForType(QMimeDatabase().mimeTypeForFile(QString::fromStdString(path.string())).name());
}

int IconRegistry::GenericFileIndex()
{
    return IndexForType(kFileType);
}

int IconRegistry::GenericFolderIndex()
{
    return IndexForType(kFolderType);
}

int IconRegistry::Count() const
{
    const std::lock_guard lock(m_mutex);
    return static_cast<int>(m_sources.size());
}

std::optional<IconSource> IconRegistry::Source(int index) const
{
    const std::lock_guard lock(m_mutex);
    if (index < 0 || index >= static_cast<int>(m_sources.size()))
        return std::nullopt;
    return m_sources[static_cast<std::size_t>(index)];
}

} // namespace ui::shell
