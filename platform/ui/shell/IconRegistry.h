#pragma once
// Stable icon indexes for file types, from any thread. Folder lists and
// entries work out their icons on worker threads, while Qt draws icons on the
// window thread only: the registry hands out indexes and keeps what each
// stands for (the theme's icon names of a MIME type); the system image lists
// draw the icons of new indexes when the window thread next asks for them.
// An index stays the same for the life of the process.

#include <QHash>
#include <QString>

#include <filesystem>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

namespace ui::shell {

struct IconSource {
    QString iconName;        // the freedesktop name of the type's own icon
    QString genericIconName; // the name of its family's icon, tried next
    bool folder = false;     // drawn as a folder when the theme has neither
};

class IconRegistry {
public:
    static IconRegistry& Instance();

    // By the name alone, through its extension: the disk is not read, so the
    // name need not exist. A name no type matches gives the generic file index.
    int IndexForName(std::u16string_view name);
    // By the file itself: a folder gives the folder index, a file the index of
    // the type its content shows where its name does not tell.
    int IndexForFile(const std::filesystem::path& path);
    int GenericFileIndex();
    int GenericFolderIndex();

    int Count() const;
    // What index stands for; nothing for an index never handed out.
    std::optional<IconSource> Source(int index) const;

private:
    IconRegistry() = default;
    int IndexForType(const QString& typeName);

    mutable std::mutex m_mutex;
    QHash<QString, int> m_indexByType;
    std::vector<IconSource> m_sources;
};

} // namespace ui::shell
