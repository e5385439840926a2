#pragma once
// One compiled resource file (strings, menus, dialogs, toolbars, accelerator
// tables, icons, bitmaps, help contexts) mapped into Qt's resource system
// under a root of its own, so several modules can be open side by side.

#include "platform/types/WinTypes.h"

#include <QByteArray>
#include <QString>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace ui {

class ResourceModule {
public:
    // Null when the file is missing or not a resource file.
    static std::shared_ptr<ResourceModule> Open(const std::filesystem::path& file);
    ~ResourceModule();
    ResourceModule(const ResourceModule&) = delete;
    ResourceModule& operator=(const ResourceModule&) = delete;

    std::optional<std::u16string> String(UINT id) const;
    // Contents of a file inside the module ("menus/403.json"); nothing when absent.
    std::optional<QByteArray> Data(const QString& relative) const;
    bool Contains(const QString& relative) const;
    // Resource path usable with QFile/QImage, e.g. ":/korvane/3/icons/2/16.png".
    QString PathOf(const QString& relative) const;

private:
    ResourceModule(QString file, QString root);
    void LoadStrings();

    QString m_file;
    QString m_root;
    std::map<UINT, std::u16string> m_strings;
};

// Parses the strings table: one "id<TAB>text" or "id<TAB>name<TAB>text" per
// line (the name is for the build's header of symbolic ids and may be empty),
// '#' starts a comment line, escapes \n \t \\ and \uXXXX; a tab inside a text
// is written \t. Lines that do not parse are skipped.
std::map<UINT, std::u16string> ParseStringTable(const QByteArray& tsv);

} // namespace ui
