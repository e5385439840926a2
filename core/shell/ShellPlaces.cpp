#include "core/shell/ShellPlaces.h"

#include "platform/text/Utf.h"
#include "platform/ui/shell/KnownFolders.h"

#include <QString>

#include <array>
#include <filesystem>
#include <mutex>

namespace {

namespace stdfs = std::filesystem;
namespace shell = ui::shell;

struct Row {
    std::u16string displayName;
    std::u16string path;
    PidlPtr pidl;
};

constexpr std::size_t kPlaces = static_cast<std::size_t>(SpecialPlace::Music) + 1;

std::mutex g_mutex;
std::array<Row, kPlaces> g_rows;

Row& RowOf(SpecialPlace place)
{
    return g_rows[static_cast<std::size_t>(place)];
}

std::u16string Wide(const stdfs::path& path)
{
    return text::ToUtf16(path.string());
}

// A folder's row: its list, its own name and its path; empty without a path.
Row FolderRow(const stdfs::path& folder)
{
    if (folder.empty())
        return {};
    const stdfs::path normal = folder.lexically_normal();
    const stdfs::path name = normal.has_filename() ? normal.filename() : normal.parent_path().filename();
    return Row{Wide(name), Wide(normal), PidlFromPath(normal)};
}

bool NamesEqual(std::u16string_view a, std::u16string_view b)
{
    const QString left = QString::fromUtf16(a.data(), static_cast<qsizetype>(a.size()));
    const QString right = QString::fromUtf16(b.data(), static_cast<qsizetype>(b.size()));
    return left.compare(right, Qt::CaseInsensitive) == 0;
}

} // namespace

void InitSpecialShellFolders()
{
    std::array<Row, kPlaces> rows;
    const auto set = [&](SpecialPlace place, Row row) { rows[static_cast<std::size_t>(place)] = std::move(row); };
    // The namespace's top is the desktop ("/"), shown under the desktop folder's name.
    Row desktop = FolderRow(shell::SpecialFolderPath(shell::CSIDL_DESKTOPDIRECTORY));
    desktop.pidl = PidlFromPath("/");
    set(SpecialPlace::Desktop, std::move(desktop));
    set(SpecialPlace::Documents, FolderRow(shell::SpecialFolderPath(shell::CSIDL_PERSONAL)));
    set(SpecialPlace::Pictures, FolderRow(shell::SpecialFolderPath(shell::CSIDL_MYPICTURES)));
    set(SpecialPlace::UserFolder, FolderRow(shell::SpecialFolderPath(shell::CSIDL_PROFILE)));
    set(SpecialPlace::Videos, FolderRow(shell::SpecialFolderPath(shell::CSIDL_MYVIDEO)));
    set(SpecialPlace::Music, FolderRow(shell::SpecialFolderPath(shell::CSIDL_MYMUSIC)));
    const stdfs::path publicShare = shell::SpecialFolderPath(shell::CSIDL_COMMON_DOCUMENTS);
    std::error_code error;
    if (stdfs::is_directory(publicShare, error))
        set(SpecialPlace::PublicDocuments, FolderRow(publicShare));
    const std::lock_guard lock(g_mutex);
    g_rows = std::move(rows);
}

bool GetSpecialFolder(SpecialPlace place, std::u16string* displayName, std::u16string* path, PidlPtr* pidl)
{
    const std::lock_guard lock(g_mutex);
    const Row& row = RowOf(place);
    if (row.displayName.empty())
        return false;
    if (displayName)
        *displayName = row.displayName;
    if (path)
        *path = row.path;
    if (pidl)
        *pidl = ClonePidl(row.pidl.get());
    return true;
}

bool ResolveSpecialFolderName(std::u16string_view name, std::u16string& path, PidlPtr* pidl)
{
    // Recent Places, the last place looked at, has no row on this system.
    constexpr SpecialPlace kByName[] = {
        SpecialPlace::Documents,     SpecialPlace::Desktop,         SpecialPlace::Computer,
        SpecialPlace::Network,       SpecialPlace::Pictures,        SpecialPlace::UserFolder,
        SpecialPlace::PublicDesktop, SpecialPlace::PublicDocuments, SpecialPlace::Libraries,
    };
    const std::lock_guard lock(g_mutex);
    for (const SpecialPlace place : kByName) {
        const Row& row = RowOf(place);
        if (row.displayName.empty() || !NamesEqual(row.displayName, name))
            continue;
        path = row.path;
        if (pidl)
            *pidl = ClonePidl(row.pidl.get());
        return true;
    }
    return false;
}
